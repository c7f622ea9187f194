// SPDX-License-Identifier: GPL-3.0-or-later
// The folder the program keeps its own files in, as DOS kept them in the current directory.
//
// FolderFileService sits in front of the host's files: every relative path (setup.zdq, a
// named setup, the directory search's ".", a catalogue looked for beside them) is looked up in
// one folder chosen by the front-end at start-up; absolute paths pass unchanged. A folder that
// does not exist yet lists as empty, reads find nothing in it, and the first save makes it
// (with its missing parents, mode 0700). When it cannot be made, the save fails with the cause
// like any other failed save, and nothing is written anywhere else.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pc/files.h"

namespace zq {

class FolderFileService : public FileService {
 public:
  // `folder` is an absolute path or one relative to the process's current folder.
  FolderFileService(FileService& host_files, std::string folder);

  FileResult Read(const std::string& path, std::string& contents) override;
  FileResult Replace(const std::string& path, std::string_view contents) override;
  FileResult List(const std::string& folder, std::vector<FolderEntry>& entries) override;
  FileResult MakeFolder(const std::string& path) override;
  FileResult Remove(const std::string& path) override;

 private:
  std::string Resolve(const std::string& path) const;

  FileService& host_files_;
  std::string folder_;
};

}  // namespace zq
