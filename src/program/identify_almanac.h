// SPDX-License-Identifier: GPL-3.0-or-later
// The identify line's rise, transit and set: for the object picked on the chart, its events in
// the local day (of the setup's time zone) in which the chart's instant falls, at the chart's
// place, from the almanac (src/astro/almanac.h, on the precise sky also under --classic): the
// Sun, the Moon and the planets as the almanac has them, the asteroids by their own motion,
// stars and Messier objects as points at their place of date.
#pragma once

#include <string>
#include <vector>

#include "chart/drawn_objects.h"

namespace zq {

// The phrases for the identify line: "today: rise 07:58", "transit 12:04", "set 16:09" (a
// missing event as "--:--"), or one of "today: up all day, transit 12:04" and "today: down all
// day"; none for an object without a place. The last
// object's result is kept until the object, the place, the zone or the day changes, so a chart
// redrawn every second does not search again.
std::vector<std::string> IdentifyAlmanacFacts(const DrawnObject& object);

}  // namespace zq
