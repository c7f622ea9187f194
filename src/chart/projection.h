// SPDX-License-Identifier: GPL-3.0-or-later
// The chart geometry of the screen type in use (from the table in pc/screen_types.h) and the
// projection of a sky position onto the chart.
//
// Chart coordinates are 16-bit: x to the right from the left edge, y upwards from the bottom.
#pragma once

#include <cstdint>

namespace zq {

// Sets the chart geometry, colour_map, scale_colour, sin_latitude and cos_latitude for
// screen_mode (other modes leave the geometry as it was).
void SetScreenGeometry();
// Projects object_ra, object_dec into x, y and leaves the projection results. Returns false
// when the point does not fit 16-bit chart coordinates; such a point must not be drawn.
bool ProjectObject(int16_t& x, int16_t& y);

}  // namespace zq
