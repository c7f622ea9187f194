// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/folder_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <utility>

namespace zq {

namespace {

// Redirects relative paths into one folder and leaves the file work to the host's service. Each
// operation passes its path through Resolve, forwards the call and hands back the host's result.
// Only Replace creates the folder, with direct system calls, so reading or listing never leaves an
// empty folder behind. List turns the host's not-found answer into success for that folder alone;
// a missing subfolder is still an error.
bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes `folder` and every missing folder above it, each with mode 0700. 0 or an errno value.
int MakeFolders(const std::string& folder) {
  if (folder.empty() || IsFolder(folder)) return 0;
  const std::size_t slash = folder.find_last_of('/');
  if (slash != std::string::npos && slash > 0) {
    // Parents come first because mkdir makes a single level: a/b/c makes a, then a/b, then a/b/c.
    // A slash at position 0 ends the climb at the root.
    if (const int error = MakeFolders(folder.substr(0, slash))) return error;
  }
  if (::mkdir(folder.c_str(), 0700) == 0) return 0;
  const int error = errno;
  if (error != EEXIST) return error;
  return IsFolder(folder) ? 0 : ENOTDIR;  // made meanwhile, or a file in the way
}

}  // namespace

// Trailing slashes go, so that List can compare resolved paths with folder_ as text; a lone /
// stays.
FolderFileService::FolderFileService(FileService& host_files, std::string folder)
    : host_files_(host_files), folder_(std::move(folder)) {
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

std::string FolderFileService::Resolve(const std::string& path) const {
  if (!path.empty() && path.front() == '/') return path;
  if (path.empty() || path == ".") return folder_;
  // Keeps the slash of the prefix: with folder /home/z, ./a.cga becomes /home/z/a.cga.
  if (path.rfind("./", 0) == 0) return folder_ + path.substr(1);
  return folder_ + "/" + path;
}

FileResult FolderFileService::Read(const std::string& path, std::string& contents) {
  return host_files_.Read(Resolve(path), contents);
}

FileResult FolderFileService::Replace(const std::string& path, std::string_view contents) {
  if (path.empty() || path.front() != '/') {
    if (const int error = MakeFolders(folder_)) {
      FileResult result = FileResultFromErrno(error);
      result.cause = "cannot make the folder " + folder_ + ": " + result.cause;
      return result;
    }
  }
  return host_files_.Replace(Resolve(path), contents);
}

FileResult FolderFileService::List(const std::string& folder, std::vector<FolderEntry>& entries) {
  const std::string resolved = Resolve(folder);
  FileResult result = host_files_.List(resolved, entries);
  // The folder is made on the first save; until then it holds nothing.
  if (result.error == FileError::kNotFound && resolved == folder_) return FileResult{};
  return result;
}

FileResult FolderFileService::MakeFolder(const std::string& path) {
  return host_files_.MakeFolder(Resolve(path));
}

FileResult FolderFileService::Remove(const std::string& path) {
  return host_files_.Remove(Resolve(path));
}

}  // namespace zq
