// SPDX-License-Identifier: GPL-3.0-or-later
// Clipped pixels, lines, circles and rotated ellipse arcs in chart coordinates.
#pragma once

#include <cstdint>

namespace zq {

int16_t WrapValue(int16_t a, int16_t m);
// Coordinates are taken wide so that a shape partly beyond the 16-bit range still ends and
// never wraps onto the screen.
void PlotPixel(int page, int32_t x, int32_t y, int value);
void DrawLine(int page, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int value);
void DrawCircle(int page, int32_t cx, int32_t cy, int32_t r, int value);
void DrawEllipseArc(int page, int32_t xc, int32_t yc, int16_t a, int16_t b, int16_t rotation,
                    int16_t start, int16_t end, int value);

}  // namespace zq
