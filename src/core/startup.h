// Start-up and shutdown of the interactive program.
#pragma once

namespace zq {

void CheckAdapterAndShowTitle();
// The whole program: start-up, main cycle, shutdown. Returns the exit code.
int RunProgram();

}  // namespace zq
