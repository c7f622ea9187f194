// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/output_file.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "pc/files.h"

namespace zq {

namespace {

// The path from the current folder, so that the setup folder's service passes it unchanged.
std::string FromCurrentFolder(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  std::error_code ec;
  // From /tmp, "a.png" becomes "/tmp/a.png"; the overload taking `ec` reports a failed lookup of
  // the current folder without throwing.
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.string();
}

}  // namespace

bool WriteOutputFile(const std::string& path, std::string_view bytes, std::string& error) {
  FileResult result;
  if (path.empty()) {
    // FromCurrentFolder returns an empty path as it is, so it is turned down here, with the cause
    // of a missing file.
    result = FileResultFromErrno(ENOENT);
  } else {
    result = CurrentFileService().Replace(FromCurrentFolder(path), bytes);
  }
  if (result.ok()) return true;
  // The message gives the path as the caller spelled it, not the absolute form; on success `error`
  // keeps its old text.
  error = "cannot write " + path + ": " + result.cause;
  return false;
}

bool MakeOutputFolder(const std::string& path, std::string& error) {
  FileResult result;
  if (path.empty()) {
    result = FileResultFromErrno(ENOENT);
  } else {
    result = CurrentFileService().MakeFolder(FromCurrentFolder(path));
  }
  if (result.ok()) return true;
  error = "cannot make the folder " + path + ": " + result.cause;
  return false;
}

}  // namespace zq
