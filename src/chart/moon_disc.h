// SPDX-License-Identifier: GPL-3.0-or-later
// The Moon's disc with its lit part turned towards the Sun.
#pragma once

#include <cstdint>

namespace zq {

void DrawMoon();
// The bright-limb angle in whole degrees, clockwise from straight up: the direction from the
// Moon towards the Sun (sun_ra, sun_dec) on the chart, from the projection results that
// ProjectObject has just left for the Moon (object_ra, object_dec). A Moon at the zenith, or a
// step towards the Sun with no radial part, takes the limit value; the result is always finite.
int16_t BrightLimbAngle();
void DrawMoonDisc(int16_t x, int16_t y, int16_t bright_limb_angle, double phase);

}  // namespace zq
