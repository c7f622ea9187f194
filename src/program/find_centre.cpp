// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/find_centre.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>

#include "astro/object_place.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "pc/host.h"

namespace zq {

namespace {

// Keeps at most one pending centring request and, when a chart's time is set, turns the object's
// sighting into the chart's centre and found mark.
constexpr double kPi = std::numbers::pi;

struct Request {
  NameMatch match;
  bool tell = false;
};
std::optional<Request> requested;

int16_t WholeDegrees(double radians) {
  return static_cast<int16_t>(std::lround(radians * 180 / kPi));
}

}  // namespace

void RequestCentreOn(const NameMatch& match, bool tell) {
  // A newer request replaces one not yet used.
  requested = Request{match, tell};
}

void CentreOnRequestedObject() {
  if (!requested) return;
  const Request request = *requested;
  // Cleared before the sighting, so a failed request is not tried again on the next chart.
  requested.reset();
  const NameMatch& match = request.match;
  Sighting sighting;
  if (!SightObject(match.object, sighting)) {
    WriteErrorOutput("zodique: " + NoPlaceLine(match));
    return;
  }
  // The chart looks at the object, or at the horizon below it.
  const int16_t centre_alt = std::max<int16_t>(0, WholeDegrees(sighting.altitude));
  const int16_t centre_az = std::clamp<int16_t>(WholeDegrees(sighting.azimuth), -180, 180);
  setup_values.centre_altitude = centre_alt;
  setup_values.centre_azimuth = centre_az;
  // The working centre is derived from the rounded degrees, so it agrees with the settings block.
  centre_altitude = Radians(centre_alt);
  centre_azimuth = Radians(centre_az);
  found_object = match;
  if (!request.tell) return;
  std::string line = SightingLine(match, sighting);
  // The unrounded altitude decides: -0.3 degrees rounds to 0 but still counts as below the
  // horizon.
  if (sighting.altitude < 0) line += ", so the chart looks at the horizon below it";
  WriteErrorOutput("zodique: " + line);
}

}  // namespace zq
