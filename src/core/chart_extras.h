// SPDX-License-Identifier: GPL-3.0-or-later
// What the chart draws besides the classic picture: constellation figures, names and
// boundaries, labels and the compass points. Each is asked for (an option, a key on the shown
// chart, a setup line); all are off by default, so the classic picture stays as it is.
#pragma once

#include <cstdint>

namespace zq {

struct ChartExtras {
  uint8_t figures = 0;       // constellation figures
  uint8_t names = 0;         // constellation names
  uint8_t boundaries = 0;    // constellation boundaries, dotted
  uint8_t labels = 0;        // names of the Sun, Moon, planets, asteroids, bright stars, Messier
  double label_limit = 1.5;  // stars brighter than this magnitude (or as bright) are labelled
  uint8_t compass = 0;       // N, E, S, W on the horizon circle
};

inline constexpr ChartExtras kDefaultChartExtras{};

extern ChartExtras chart_extras;

// True when the chart draws nothing beyond the classic picture.
bool ChartExtrasAreDefault(const ChartExtras& extras);

}  // namespace zq
