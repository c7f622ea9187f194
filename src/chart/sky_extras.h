// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's extras in their places among the classic drawing: what lies below the stars
// (constellation figures and boundaries) right after the frame, what lies over everything
// (compass points, labels, constellation names) after the Moon. Both draw on draw_page and do
// nothing beyond starting the page's object table while chart_extras asks for nothing.
#pragma once

namespace zq {

// After the frame: a new object table for draw_page, the figures and the boundaries.
void DrawExtrasBelowStars();
// After the Moon: the compass points, the labels and the constellation names.
void DrawExtrasOverChart();

}  // namespace zq
