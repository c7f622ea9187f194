// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/find_centre.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <string>

#include "astro/constellation_of_place.h"
#include "astro/object_place.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "pc/host.h"

namespace zq {

namespace {

constexpr double kPi = std::numbers::pi;

std::optional<NameMatch> requested;

int16_t WholeDegrees(double radians) {
  return static_cast<int16_t>(std::lround(radians * 180 / kPi));
}

}  // namespace

void RequestCentreOn(const NameMatch& match) {
  requested = match;
}

std::string FoundObjectLine(const NameMatch& match, const std::string& constellation,
                            double altitude_degrees, double azimuth_degrees) {
  // "Mars (planet, in Gem)", "Moon (in Psc)", "Orion (constellation)".
  std::string what;
  if (match.object.kind != ObjectKind::kMoon &&
      !(match.object.kind == ObjectKind::kBody && match.object.index == 1)) {
    what = KindName(match.object);
  }
  if (match.object.kind == ObjectKind::kStar) {
    if (const StarRecord* star = StarOfOrder(match.object.index)) {
      const std::string designations = DesignationText(*star);
      char magnitude[32];
      std::snprintf(magnitude, sizeof magnitude, "magnitude %.2f", star->magnitude);
      if (!designations.empty()) what += ", " + designations;
      what += std::string(", ") + magnitude;
    }
  }
  if (!constellation.empty() && match.object.kind != ObjectKind::kConstellation) {
    what += (what.empty() ? "in " : ", in ") + constellation;
  }
  char place[96];
  std::snprintf(place, sizeof place, "altitude %.1f, azimuth %.1f degrees", altitude_degrees,
                azimuth_degrees);
  std::string line = match.name + (what.empty() ? "" : " (" + what + ")") + ": " + place;
  if (altitude_degrees < 0) line += "; below the horizon";
  return line;
}

void CentreOnRequestedObject() {
  if (!requested) return;
  const NameMatch match = *requested;
  requested.reset();
  double ra = 0, dec = 0;
  if (!PlaceOfObject(match.object, ra, dec)) {
    WriteErrorOutput("zodique: " + match.name + " (" + KindName(match.object) +
                     ") has no place at this time");
    return;
  }
  double altitude = 0, azimuth = 0;
  HorizonOfPlace(ra, dec, altitude, azimuth);
  const bool catalogue = match.object.kind == ObjectKind::kStar ||
                         match.object.kind == ObjectKind::kMessier ||
                         match.object.kind == ObjectKind::kConstellation;
  const double equinox = catalogue ? CatalogueEquinoxYear(match.object) : ChartEquinoxYear();
  const std::string constellation =
      ConstellationAbbreviation(ConstellationOfPlace(ra, dec, equinox));

  // The chart looks at the object, or at the horizon below it.
  const int16_t centre_alt = std::max<int16_t>(0, WholeDegrees(altitude));
  int16_t centre_az = WholeDegrees(azimuth);
  if (centre_az < -180) centre_az = -180;
  if (centre_az > 180) centre_az = 180;
  setup_values.centre_altitude = centre_alt;
  setup_values.centre_azimuth = centre_az;
  centre_altitude = Radians(centre_alt);
  centre_azimuth = Radians(centre_az);
  found_object = match.object;

  double north_east = azimuth * 180 / kPi + 180;
  if (north_east >= 360) north_east -= 360;
  std::string line = FoundObjectLine(match, constellation, altitude * 180 / kPi, north_east);
  if (altitude < 0) line += ": the chart looks at the horizon below it";
  WriteErrorOutput("zodique: " + line);
}

}  // namespace zq
