// SPDX-License-Identifier: GPL-3.0-or-later
// The menu state machine over the main bar and the eight sub-bars.
#pragma once

#include "menu/key_input.h"

namespace zq {

enum class SetupGroup { All, Time, Repeat, Window, Location, Stars, Screen, Scales };

void MenuDispatch(KeyClass key_class);
void ApplyEntry();
void CaptureSetupValues(SetupGroup group);

}  // namespace zq
