// The program's commands, each run from main() with the parsed options.
#pragma once

#include "frontend/command_line.h"

namespace zq {

int RunEphemerisCommand(const Options& options);
int RunSnapshotCommand(const Options& options);
int RunInteractiveCommand(const Options& options);

// The shipped data directory found next to the executable or installed; empty when none.
std::string DefaultDataDirectory();

}  // namespace zq
