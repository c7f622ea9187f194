// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/setup_folder.h"

#include <cstdlib>
#include <ctime>

#include "pc/folder_files.h"

namespace zq {

namespace {

// The files whose presence makes a folder the program's own.
constexpr const char* kOwnFiles[] = {"setup.zdq", "stars.cat", "messier.cat", "planets.elm",
                                     "asteroid.osc"};

// An unset variable arrives as null and an empty one starts with its terminator, so both count as
// not absolute.
bool IsAbsolute(const char* path) {
  return path != nullptr && path[0] == '/';
}

}  // namespace

std::string ChooseSetupFolder(const std::vector<FolderEntry>& current_files,
                              const char* xdg_config_home, const char* home) {
  for (const FolderEntry& entry : current_files) {
    for (const char* own : kOwnFiles) {
      if (MatchesDosPattern(own, entry.name)) return "";
    }
  }
  // A trailing slash needs no care here: "/cfg/" gives "/cfg//zodique", which POSIX resolves like
  // "/cfg/zodique".
  if (IsAbsolute(xdg_config_home)) return std::string(xdg_config_home) + "/zodique";
  if (IsAbsolute(home)) {
    std::string folder = home;
    // back() needs a non-empty string, which IsAbsolute has ensured; a home of "/" gives
    // "/.config/zodique".
    if (folder.back() != '/') folder += '/';
    return folder + ".config/zodique";
  }
  return "";
}

std::string UseSetupFolder() {
  std::vector<FolderEntry> current_files;
  // Listed before the service is replaced below, while "." still means the process's current
  // folder.
  ListFolder(".", current_files);
  const std::string folder =
      ChooseSetupFolder(current_files, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  if (!folder.empty()) {
    // Static because SetFileService gets its address, which must stay valid after this function
    // returns.
    static FolderFileService setup_files(CurrentFileService(), folder);
    SetFileService(&setup_files);
  }
  // What saves killed on the way left behind.
  RemoveStaleSaveTemporaries(static_cast<int64_t>(std::time(nullptr)));
  return folder;
}

}  // namespace zq
