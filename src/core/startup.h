// Start-up and shutdown of the interactive program.
#pragma once

namespace zq {

// The adapter question on a monochrome-only PC, then the title screen in colour text mode.
// Returns false when the user declined to go on at the adapter question (nothing has been
// changed on the display then).
bool CheckAdapterAndShowTitle();
// The whole program: start-up, main cycle, shutdown. Returns the exit code: 0, or 1 when the
// setup file could not be written at the end.
int RunProgram();

}  // namespace zq
