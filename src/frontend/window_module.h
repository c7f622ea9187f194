// SPDX-License-Identifier: GPL-3.0-or-later
// The window's module: zodique-window.so holds the SDL window (sdl_host.cpp) and is loaded only
// when the program opens the window, so the other commands never load SDL.
#pragma once

#include <memory>
#include <string>

#include "pc/host.h"

namespace zq {

// The module's entry, found by this name: opens the window and gives its host, or nullptr with
// a one-line cause in `error`.
using OpenWindowEntry = Host* (*)(std::string& error);
inline constexpr char kOpenWindowEntryName[] = "zodique_open_window";

// Loads the module (beside the program in its build tree, LIBDIR/zodique when installed) and
// opens the window. Nullptr with a one-line cause in `error` when either fails.
std::unique_ptr<Host> OpenWindowHost(std::string& error);

}  // namespace zq
