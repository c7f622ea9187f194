// SPDX-License-Identifier: GPL-3.0-or-later
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "core/catalogues.h"
#include "frontend/commands.h"

namespace zq {

namespace {

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string ExecutableDirectory() {
  char buffer[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "";
  const std::string path(buffer, static_cast<std::size_t>(n));
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string DefaultDataDirectory() {
  // An installed program finds its catalogues beside it (bin/../share/zodique), wherever the
  // installation was moved; a program run from its build tree uses the source tree's data/.
  const std::string exe_dir = ExecutableDirectory();
  if (!exe_dir.empty()) {
    const std::string installed = exe_dir + "/" + ZODIQUE_DATA_FROM_BIN;
    if (IsDirectory(installed)) {
      char resolved[PATH_MAX];
      return ::realpath(installed.c_str(), resolved) != nullptr ? std::string(resolved) : installed;
    }
  }
  // (Empty in the Debian package, which names no folder of the machine it was built on.)
  if (IsDirectory(ZODIQUE_SOURCE_DATA_DIR)) return ZODIQUE_SOURCE_DATA_DIR;
  if (IsDirectory(ZODIQUE_INSTALL_DATA_DIR)) return ZODIQUE_INSTALL_DATA_DIR;
  return "";
}

void ApplyDataDirectoryOption(const Options& options) {
  std::string folder = options.data_dir.value_or(DefaultDataDirectory());
  // Relative names in the virtual PC are in the setup folder; --data DIR is meant from the
  // folder the program was started in.
  if (!folder.empty() && folder.front() != '/') {
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, ignored);
    if (!absolute.empty()) folder = absolute.string();
  }
  SetCatalogueDirectory(folder);
}

}  // namespace zq
