// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/window_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include "frontend/commands.h"

namespace zq {

namespace {

constexpr char kModuleName[] = "zodique-window.so";

bool Exists(const std::string& path) {
  return ::access(path.c_str(), R_OK) == 0;
}

}  // namespace

std::unique_ptr<Host> OpenWindowHost(std::string& error) {
  const std::string exe_dir = ExecutableDirectory();
  std::string path;
  for (const std::string& candidate :
       {exe_dir + "/" + kModuleName, exe_dir + "/" + ZODIQUE_WINDOW_FROM_BIN + "/" + kModuleName})
    if (!exe_dir.empty() && Exists(candidate)) {
      path = candidate;
      break;
    }
  if (path.empty()) {
    error = std::string("this installation has no window (") + kModuleName + " is missing)";
    return nullptr;
  }
  // Kept loaded to the end: the host's code lives there.
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* cause = ::dlerror();
    error = std::string("cannot load the window: ") + (cause ? cause : path);
    return nullptr;
  }
  const auto open = reinterpret_cast<OpenWindowEntry>(::dlsym(module, kOpenWindowEntryName));
  if (!open) {
    error = "cannot load the window: " + path + " has no " + kOpenWindowEntryName;
    return nullptr;
  }
  return std::unique_ptr<Host>(open(error));
}

}  // namespace zq
