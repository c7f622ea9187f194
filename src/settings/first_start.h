// SPDX-License-Identifier: GPL-3.0-or-later
// The first start of the window and the page: when no setup.zdq exists yet, the chart opens on
// the EGA screen with the horizon, at the place of the computer's time zone, and the bottom
// row says how to reach the menu until the first key.
#pragma once

#include <string>

namespace zq {

// The place of a tz database zone (its principal city in zone1970.tab) into the settings
// block's latitude and longitude; 0 N 0 E when the zone has none. False when it had none.
bool TakeZonePlace(const std::string& zone_name);

// The settings block of a first start: the EGA screen, scales off (the horizon), the place of
// `zone_name` (the computer's zone when empty); then applied, and the menu hint shown.
void ApplyFirstStartSetup(const std::string& zone_name);

}  // namespace zq
