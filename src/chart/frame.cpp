// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/frame.h"

#include <cmath>
#include <numbers>

#include "chart/chart_rounding.h"
#include "chart/primitives.h"
#include "core/program_state.h"

namespace zq {

namespace {

constexpr double kPi = std::numbers::pi;

// The zenith's chart position and the horizon's radius H in pixels. The coordinates are kept
// wide: at the largest magnifications they leave the 16-bit range, and the shapes drawn about
// them simply fall off the screen. Every sum is pinned (AddWide), so no magnification, however
// large, overflows.
struct Frame {
  int32_t zx, zy;
  double horizon;
};

Frame ZenithAndHorizon() {
  const double o = chart_radius * (2 * centre_altitude / kPi - 1) * magnification;
  Frame f;
  f.zx = chart_centre_x;
  f.zy = AddWide(chart_centre_y, -NearestWide(pixel_aspect * o));
  f.horizon = chart_radius * magnification;
  return f;
}

}  // namespace

void DrawHorizon() {
  const Frame f = ZenithAndHorizon();
  DrawCircle(draw_page, f.zx, f.zy, NearestWide(f.horizon), scale_colour);
}

void DrawScales() {
  const Frame f = ZenithAndHorizon();
  const double h = f.horizon;
  for (int i = 1; i <= 36; ++i) {
    const double phi = i / 18.0 * kPi;
    const double s = std::sin(phi), c = std::cos(phi);
    const int32_t x1 = AddWide(f.zx, NearestWide(h * s));
    const int32_t y1 = AddWide(f.zy, NearestWide(pixel_aspect * h * c));
    const int32_t x2 = AddWide(f.zx, NearestWide(h / 9 * s));
    const int32_t y2 = AddWide(f.zy, NearestWide(pixel_aspect * (h / 9) * c));
    DrawLine(draw_page, x1, y1, x2, y2, scale_colour);
  }
  for (int i = 1; i <= 9; ++i) {
    DrawCircle(draw_page, f.zx, f.zy, NearestWide(h / 9 * i), scale_colour);
  }
}

}  // namespace zq
