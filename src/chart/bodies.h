// SPDX-License-Identifier: GPL-3.0-or-later
// The Sun, the planets and the asteroids on the chart.
#pragma once

#include <cstdint>

namespace zq {

void DrawPlanets();
void DrawPlanetSymbol(int16_t x, int16_t y, int16_t body);
void DrawAsteroids();
void DrawAsteroidSymbol(int16_t x, int16_t y, int16_t n);

}  // namespace zq
