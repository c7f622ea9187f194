// SPDX-License-Identifier: GPL-3.0-or-later
// Labels beside the symbols of the chart being drawn, and the compass points.
#pragma once

#include <string>

#include "chart/drawn_objects.h"

namespace zq {

// The short name a label gives an object: "Mars", "Moon", "Ceres", "Sirius", "M31".
std::string LabelText(const DrawnObject& object);

// Labels beside the objects of draw_page's table: the Sun, the Moon, the planets, the
// asteroids, the stars of magnitude chart_extras.label_limit or brighter, the Messier objects,
// in that order. Each label goes to the right of its symbol, else to the left, above or below,
// wherever it meets no label placed before (ChartLabelSpace); where none is free it is left out.
void DrawLabels();

// N, E, S and W just inside the horizon circle at their azimuths.
void DrawCompassPoints();

// Pixel values of the extras on the screen type in use; every one shows on every type.
int LabelValue();
int CompassValue();

}  // namespace zq
