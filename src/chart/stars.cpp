// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/stars.h"

#include <algorithm>
#include <cmath>

#include "astro/angles.h"
#include "astro/star_places.h"
#include "chart/chart_rounding.h"
#include "chart/drawn_objects.h"
#include "chart/primitives.h"
#include "chart/projection.h"
#include "core/program_state.h"
#include "pc/keyboard.h"
#include "pc/screen_types.h"

namespace zq {

namespace {

// A symbol as runs of pixels: on row dy (upwards), the columns from dx_first to dx_last.
struct Run {
  int dy, dx_first, dx_last;
};

struct Pattern {
  const Run* runs;
  int count;
};

// The classic program's star symbols, pixel for pixel.
constexpr Run kSize1[] = {{2, -1, 2}, {1, -2, 3}, {0, -2, 3}, {-1, -1, 2}};
constexpr Run kSize2[] = {{1, -1, 1}, {0, -2, 2}, {-1, -1, 1}};
constexpr Run kSize3[] = {{1, 0, 1}, {0, -1, 2}, {-1, 0, 1}};
constexpr Run kPlus[] = {{1, 0, 0}, {0, -1, 1}, {-1, 0, 0}};
constexpr Run kSquare[] = {{1, 0, 1}, {0, 0, 1}};
constexpr Run kDot[] = {{0, 0, 0}};

// Sizes 1, 2, ... on the 640-pixel screens, and on the 320-pixel screen; the last pattern of
// each list stands for every larger size.
constexpr Pattern kWidePatterns[] = {{kSize1, 4}, {kSize2, 3},  {kSize3, 3},
                                     {kPlus, 3},  {kSquare, 2}, {kDot, 1}};
constexpr Pattern kNarrowPatterns[] = {{kPlus, 3}, {kSquare, 2}, {kDot, 1}};

void DrawRuns(int32_t x, int32_t y, const Pattern& pattern, int value) {
  for (int i = 0; i < pattern.count; ++i) {
    const Run& run = pattern.runs[i];
    for (int dx = run.dx_first; dx <= run.dx_last; ++dx)
      PlotPixel(draw_page, x + dx, y + run.dy, value);
  }
}

}  // namespace

void DrawStarSymbol(int16_t x, int16_t y, int16_t size, int16_t colour) {
  int value;
  if (no_star_colours) {
    value = 15;
  } else {
    value = colour >= 0 && colour <= 15 ? colour_map[colour] : colour_map[15];
  }
  const int index = std::max<int>(size, 1) - 1;
  if (screen_mode == 4) {
    DrawRuns(x, y, kNarrowPatterns[std::min(index, 2)], value);
  } else {
    DrawRuns(x, y, kWidePatterns[std::min(index, 5)], value);
  }
}

void DrawStars() {
  const int16_t last = MinInteger(dimmest_class, kStarClasses);
  // On the precise sky a catalogue that states its epoch is carried to the chart's instant;
  // otherwise its places are those of the chart date.
  const CatalogueCarry carry = StarCarryOfChart();
  for (int c = 1; c <= last; ++c) {
    if (KeyAvailable()) return;
    const std::vector<StarRecord>& block = star_block[c];
    const int count = std::min<int>(class_count[c], static_cast<int>(block.size()));
    for (int i = 0; i < count; ++i) {
      const StarRecord& star = block[i];
      PlaceStar(carry, star, object_ra, object_dec);
      int16_t x = 0, y = 0;
      if (!ProjectObject(x, y)) continue;
      int16_t m = static_cast<int16_t>(c);
      if (c == 1 || c == kStarClasses) {
        // A magnitude that does not round into 16 bits gives no symbol.
        if (!NearestInt16(star.magnitude, m)) continue;
      }
      int size;
      if (m <= brightest_class) {
        size = 1;
      } else if (m <= dimmest_class) {
        size = m - brightest_class + 1;
      } else {
        continue;
      }
      NoteDrawnObject(DrawnKind::kStar, static_cast<int16_t>(c), static_cast<int16_t>(i), x, y);
      DrawStarSymbol(x, y, static_cast<int16_t>(std::min(size, 32767)), star.colour);
    }
  }
}

void DrawMessierSymbol(int16_t x, int16_t y) {
  if (!IsEgaScreen(screen_mode)) return;
  // The classic program's Messier symbol: a checkerboard diamond, its centre dark.
  static constexpr int kDiamond[][2] = {{-1, 2}, {1, 2},  {-2, 1},  {0, 1}, {2, 1},
                                        {-3, 0}, {-1, 0}, {1, 0},   {3, 0}, {-2, -1},
                                        {0, -1}, {2, -1}, {-1, -2}, {1, -2}};
  for (const auto& p : kDiamond) PlotPixel(draw_page, x + p[0], y + p[1], colour_map[8]);
}

void DrawMessierObjects() {
  const CatalogueCarry carry = MessierCarryOfChart();
  for (int i = 1; i <= kMessierCount; ++i) {
    const MessierRecord& m = messier_table[i];
    if (!m.present) continue;
    PlaceMessier(carry, m, object_ra, object_dec);
    int16_t x = 0, y = 0;
    if (!ProjectObject(x, y)) continue;
    NoteDrawnObject(DrawnKind::kMessier, 0, static_cast<int16_t>(i), x, y);
    DrawMessierSymbol(x, y);
  }
}

}  // namespace zq
