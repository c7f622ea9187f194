// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's extras, drawn on draw_page once the classic chart is there (after the Moon): the
// constellation boundaries and figures below everything (on the chart's black pixels only),
// then over everything the compass points, the labels and the constellation names. Nothing is
// drawn while chart_extras asks for nothing.
#pragma once

namespace zq {

// After the frame: a new table of drawn objects for draw_page, and no labels placed.
void StartChartExtras();
// After the Moon: boundaries, figures, compass points, labels, constellation names.
void DrawChartExtras();

}  // namespace zq
