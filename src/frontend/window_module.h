// SPDX-License-Identifier: GPL-3.0-or-later
// The window's module: zodique-window.so holds the SDL window (sdl_host.cpp) and is loaded only
// when the program opens the window, so the other commands never load SDL.
#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "pc/host.h"

namespace zq {

// The module's entry, found by this name: opens the window and gives its host, or nullptr with
// a one-line cause in `error`.
using OpenWindowEntry = Host* (*)(std::string& error);
inline constexpr char kOpenWindowEntryName[] = "zodique_open_window";

// An environment variable that is set and not empty (how the display libraries read theirs).
inline bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Starts opening the window and gives its host at once, or nullptr with a one-line cause in
// `error` when no window can be had (no display named, the module missing).
//
// Loading the module with SDL and its libraries and starting SDL's video take most of the
// time to the first picture, so they run on a thread of their own while the program reads its
// setup and catalogues. Until the window is open the host shows nothing (as the window shows
// nothing before the program's first wait); its first input check or wait waits for the window
// and from then on it is the window's own host. Should the window fail to open after all,
// `failed` is called with the cause there (it does not return).
std::unique_ptr<Host> StartWindowHost(std::string& error,
                                      std::function<void(const std::string&)> failed);

}  // namespace zq
