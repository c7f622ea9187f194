// The Moon's disc with its lit part turned towards the Sun.
#pragma once

#include <cstdint>

namespace zq {

void DrawMoon();
void DrawMoonDisc(int16_t x, int16_t y, int16_t bright_limb_angle, double phase);

}  // namespace zq
