// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/chart_extras.h"

namespace zq {

// Keeps the current chart extras and compares a set with the defaults field by field, so a new
// field needs its own term.
ChartExtras chart_extras = kDefaultChartExtras;

bool ChartExtrasAreDefault(const ChartExtras& extras) {
  const ChartExtras& d = kDefaultChartExtras;
  return extras.figures == d.figures && extras.names == d.names &&
         extras.boundaries == d.boundaries && extras.labels == d.labels &&
         extras.label_limit == d.label_limit && extras.compass == d.compass;
}

}  // namespace zq
