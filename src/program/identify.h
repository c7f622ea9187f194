// SPDX-License-Identifier: GPL-3.0-or-later
// What the chart says of an object picked on it (a click, a tap, the keyboard cursor): its
// name and designation, kind, magnitude, constellation, places (J2000 and of date), altitude
// and azimuth, distance and, for the Moon, its phase, as lines for the bottom text rows.
#pragma once

#include <string>
#include <vector>

#include "chart/drawn_objects.h"

namespace zq {

// The facts of `object` at the chart's instant, each a short phrase ("Betelgeuse", "star,
// red (M)", "mag 0.45", "J2000 RA 5h55.2m Dec +7d24'", ...), the name first.
std::vector<std::string> IdentifyFacts(const DrawnObject& object);

// The phrases flowed into lines of at most `columns` characters, two blanks between phrases;
// a phrase is never split (one longer than a line is cut).
std::vector<std::string> FlowFacts(const std::vector<std::string>& facts, int columns);

// Further facts for the same object (the almanac's rise, transit and set once it is there);
// null by default. Its phrases follow those above.
using IdentifyFactsHook = std::vector<std::string> (*)(const DrawnObject& object);
void SetIdentifyFactsHook(IdentifyFactsHook hook);

}  // namespace zq
