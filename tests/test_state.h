// SPDX-License-Identifier: GPL-3.0-or-later
// The start of a test that drives the program: its state and the virtual PC as the program
// finds them when it starts.
#pragma once

#include "core/program_state.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/video.h"

namespace test_state {

// Every program variable at its start-up value, the display as the PC starts, no key waiting
// and no shutdown asked for.
inline void ResetProgramAndPc() {
  zq::ResetProgramState();
  zq::ResetVideo();
  zq::ClearKeys();
  zq::ClearShutdownRequest();
}

}  // namespace test_state
