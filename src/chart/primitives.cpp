// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/primitives.h"

#include <cmath>
#include <cstdlib>

#include "chart/chart_rounding.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "pc/video.h"

namespace zq {

namespace {

// A point walking along the circle of a given radius about the origin: integer offsets X, Y
// and the error E = X^2 + Y^2 - radius^2.
struct CircleWalk {
  int64_t x = 0, y = 0, e = 0;

  // One pixel along the circle in the direction (sx, sy), each +1 or -1: moves X, Y or both,
  // whichever leaves the smallest error.
  void Step(int sx, int sy) {
    const int64_t dx = sx > 0 ? 2 * x + 1 : 1 - 2 * x;
    const int64_t dy = sy > 0 ? 2 * y + 1 : 1 - 2 * y;
    const int64_t e1 = e + dx, e2 = e + dy, e3 = e + dx + dy;
    if (std::llabs(e1) < std::llabs(e2)) {
      if (std::llabs(e1) < std::llabs(e3)) {
        x += sx;
        e = e1;
      } else {
        x += sx;
        y += sy;
        e = e3;
      }
    } else if (std::llabs(e2) < std::llabs(e3)) {
      y += sy;
      e = e2;
    } else {
      x += sx;
      y += sy;
      e = e3;
    }
  }
};

// Walking direction of each quarter of the circle, counter-clockwise (index 1..4).
constexpr int kQuarterDx[5] = {0, -1, -1, 1, 1};
constexpr int kQuarterDy[5] = {0, 1, -1, -1, 1};

// Upper bound on the steps of one quarter of a walk of radius r: a quarter needs at most 2r
// steps; the bound only guarantees that a walk ends whatever its arguments.
int64_t QuarterStepLimit(int64_t r) {
  return 4 * std::llabs(r) + 16;
}

// Shapes whose points would lie beyond this distance from the origin are far off every screen
// (the chart reaches about 50000 pixels at the largest magnification); they are not drawn, so
// that a nonsensical size cannot hold the program in a walk of billions of steps.
constexpr int64_t kShapeLimit = int64_t{1} << 20;

bool WithinShapeLimit(int64_t v) {
  return v >= -kShapeLimit && v <= kShapeLimit;
}

int Quarter(int16_t angle) {
  if (angle < 90) return 1;
  if (angle < 180) return 2;
  if (angle < 270) return 3;
  return 4;
}

}  // namespace

int16_t WrapValue(int16_t a, int16_t m) {
  if (m <= 0) return a;
  int r = a % m;
  if (r < 0) r += m;
  return static_cast<int16_t>(r);
}

void PlotPixel(int page, int32_t x, int32_t y, int value) {
  // y = 0 would be the row below the last one and is dropped like every point off the screen.
  if (x < 0 || x >= screen_width || y < 1 || y >= screen_height) return;
  WritePixel(page, static_cast<int>(x), static_cast<int>(screen_height - y), value);
}

void DrawLine(int page, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int value) {
  if (!WithinShapeLimit(x1) || !WithinShapeLimit(y1) || !WithinShapeLimit(x2) ||
      !WithinShapeLimit(y2))
    return;
  const int64_t dx = std::llabs(int64_t{x2} - x1);
  const int64_t dy = std::llabs(int64_t{y2} - y1);
  const int32_t sx = x2 > x1 ? 1 : (x2 < x1 ? -1 : 0);
  const int32_t sy = y2 > y1 ? 1 : (y2 < y1 ? -1 : 0);
  int64_t e = 0;
  int32_t x = x1, y = y1;
  PlotPixel(page, x, y, value);
  while (x != x2) {
    if (std::llabs(e + dy) < std::llabs(e - dx)) {
      e += dy;
      x += sx;
    } else {
      e -= dx;
      y += sy;
    }
    PlotPixel(page, x, y, value);
  }
  while (y != y2) {
    y += sy;
    PlotPixel(page, x, y, value);
  }
}

void DrawCircle(int page, int32_t cx, int32_t cy, int32_t r, int value) {
  if (r < 1 || r > kShapeLimit || !WithinShapeLimit(cx) || !WithinShapeLimit(cy)) return;
  CircleWalk walk;
  walk.x = r;
  const int64_t limit = QuarterStepLimit(r);
  for (int q = 1; q <= 4; ++q) {
    const bool ends_on_x = q == 1 || q == 3;
    for (int64_t steps = 0; steps < limit; ++steps) {
      walk.Step(kQuarterDx[q], kQuarterDy[q]);
      const int64_t px = cx + walk.x;
      const int64_t py =
          cy + int64_t{NearestWideOfProduct(pixel_aspect, static_cast<double>(walk.y))};
      PlotPixel(page, static_cast<int32_t>(px), static_cast<int32_t>(py), value);
      if ((ends_on_x ? walk.x : walk.y) == 0) break;
    }
  }
}

void DrawEllipseArc(int page, int32_t xc, int32_t yc, int16_t a, int16_t b, int16_t rotation,
                    int16_t start, int16_t end, int value) {
  if (a < 1 || !WithinShapeLimit(xc) || !WithinShapeLimit(yc)) return;
  const double cr = std::cos(Radians(rotation));
  const double sr = std::sin(Radians(rotation));
  const double kc = (static_cast<double>(b) / a) * cr;
  const double ks = (static_cast<double>(b) / a) * sr;
  start = WrapValue(start, 360);
  end = WrapValue(end, 360);
  const int qs = Quarter(start);
  int qe = Quarter(end);
  const int64_t xs = NearestWide(a * std::cos(Radians(start)));
  const int64_t ys = NearestWide(a * std::sin(Radians(start)));
  const int64_t xe = NearestWide(a * std::cos(Radians(end)));
  const int64_t ye = NearestWide(a * std::sin(Radians(end)));

  CircleWalk walk;
  switch (qs) {
    case 1:
      walk.x = a;
      break;
    case 2:
      walk.y = a;
      break;
    case 3:
      walk.x = -a;
      break;
    default:
      walk.y = -a;
      break;
  }
  if (qs > qe || (qs == qe && start >= end)) qe += 4;

  auto plot = [&]() {
    // The vertical position comes from X alone; the walk's Y gives only its sign.
    const int64_t p = (a + walk.x) * (a - walk.x);
    double yc_value = p > 0 ? std::sqrt(static_cast<double>(p)) : 0.0;
    if (walk.y < 0) yc_value = -yc_value;
    const double wx = static_cast<double>(walk.x);
    const int64_t px = xc + int64_t{NearestWide(wx * cr - yc_value * ks)};
    const int64_t py = yc + int64_t{NearestWideOfProduct(pixel_aspect, wx * sr + yc_value * kc)};
    if (WithinShapeLimit(px) && WithinShapeLimit(py))
      PlotPixel(page, static_cast<int32_t>(px), static_cast<int32_t>(py), value);
  };
  const int64_t limit = QuarterStepLimit(a);
  auto walk_to_target = [&](int q, int64_t xt, int64_t yt, bool drawing) {
    const int rq = q > 4 ? q - 4 : q;
    for (int64_t steps = 0; steps < limit; ++steps) {
      bool go;
      switch (rq) {
        case 1:
          go = walk.x > xt || walk.y < yt;
          break;
        case 2:
          go = walk.x > xt || walk.y > yt;
          break;
        case 3:
          go = walk.x < xt || walk.y > yt;
          break;
        default:
          go = walk.x < xt || walk.y < yt;
          break;
      }
      if (!go) return;
      if (drawing) plot();
      walk.Step(kQuarterDx[rq], kQuarterDy[rq]);
    }
  };
  auto walk_to_end = [&](int q) {
    const int rq = q > 4 ? q - 4 : q;
    for (int64_t steps = 0; steps < limit; ++steps) {
      if ((rq == 1 || rq == 3 ? walk.x : walk.y) == 0) return;
      plot();
      walk.Step(kQuarterDx[rq], kQuarterDy[rq]);
    }
  };

  walk_to_target(qs, xs, ys, false);
  for (int q = qs; q != qe; ++q) walk_to_end(q);
  walk_to_target(qe, xe, ye, true);
  plot();
}

}  // namespace zq
