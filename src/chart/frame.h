// SPDX-License-Identifier: GPL-3.0-or-later
// The chart frame: the horizon, or the altitude circles and azimuth spokes.
#pragma once

namespace zq {

void DrawHorizon();
void DrawScales();

}  // namespace zq
