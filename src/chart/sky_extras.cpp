// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/sky_extras.h"

#include "chart/chart_text.h"
#include "chart/constellation_drawing.h"
#include "chart/drawn_objects.h"
#include "chart/labels.h"
#include "core/chart_extras.h"
#include "core/program_state.h"

namespace zq {

// Clears the drawn object table and label space before symbols are noted, then layers the
// requested extras. Compass letters precede labels, which must find those boxes already taken;
// labels also need the filled table.
void StartChartExtras() {
  ClearDrawnObjects(draw_page);
  ChartLabelSpace().Clear();
}

void DrawChartExtras() {
  if (chart_extras.boundaries) DrawConstellationBoundaries();
  if (chart_extras.figures) DrawConstellationFigures();
  if (chart_extras.compass) DrawCompassPoints();
  if (chart_extras.labels) DrawLabels();
  if (chart_extras.names) DrawConstellationNames();
}

}  // namespace zq
