// SPDX-License-Identifier: GPL-3.0-or-later
// The program's commands, each run from main() with the parsed options.
#pragma once

#include "frontend/command_line.h"

namespace zq {

int RunEphemerisCommand(const Options& options);
int RunSnapshotCommand(const Options& options);
int RunInteractiveCommand(const Options& options);
int RunAlmanacCommand(const Options& options);

// The shipped data directory (the build tree's data/ when run from the build, the installed
// share directory after installing); empty when none is found.
std::string DefaultDataDirectory();
// The directory that holds the running program; empty when it cannot be found.
std::string ExecutableDirectory();
// Sets the catalogue fallback directory from --data (empty turns it off) or the default.
void ApplyDataDirectoryOption(const Options& options);

}  // namespace zq
