// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/first_start.h"

#include "core/numeric.h"
#include "core/program_state.h"
#include "pc/screen_types.h"
#include "pc/time_zone.h"

namespace zq {

namespace {

// Puts a place and a screen type into the shared setup_values, then passes them on with one
// ApplySetupValues call at the end.
constexpr int16_t kFirstStartScreen = 16;  // EGA

}  // namespace

bool TakeZonePlace(const std::string& zone_name) {
  double north = 0, east = 0;
  const bool found = ZonePlace(zone_name, north, east);
  // Clears anything a failed lookup left, so all six angle fields are still overwritten, with a
  // zero place.
  if (!found) north = east = 0;
  SetupValues& v = setup_values;
  SplitDegrees(north, v.latitude_degrees, v.latitude_minutes, v.latitude_seconds);
  // The settings count longitude positive towards the west.
  SplitDegrees(-east, v.longitude_degrees, v.longitude_minutes, v.longitude_seconds);
  return found;
}

void ApplyFirstStartSetup(const std::string& zone_name) {
  // The result is ignored: an unknown zone still gets a complete setup, at 0, 0.
  TakeZonePlace(zone_name.empty() ? SystemZoneName() : zone_name);
  setup_values.scales = 0;
  // Without a match, mode, size and aspect all keep their earlier values, so they stay consistent.
  if (const ScreenType* type = FindScreenType(kFirstStartScreen)) {
    setup_values.screen_type = type->mode;
    screen_width = type->width;
    screen_height = type->height;
    pixel_aspect = type->pixel_aspect;
  }
  ApplySetupValues();
  menu_hint = 1;
}

}  // namespace zq
