// SPDX-License-Identifier: GPL-3.0-or-later
// Stars by magnitude class and the Messier objects.
#pragma once

#include <cstdint>

namespace zq {

void DrawStars();
void DrawStarSymbol(int16_t x, int16_t y, int16_t size, int16_t colour);
void DrawMessierObjects();
void DrawMessierSymbol(int16_t x, int16_t y);

}  // namespace zq
