// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/object_place.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <numbers>
#include <string>

#include "astro/constellation_of_place.h"
#include "astro/precise_sky.h"
#include "astro/star_places.h"
#include "core/catalogues.h"
#include "core/constellations.h"
#include "core/program_state.h"

namespace zq {

namespace {

constexpr double kPi = std::numbers::pi;

// Collects the result that the body, Moon and asteroid routines leave in the program state. ra and
// dec stay untouched when object_valid is 0, but receive the values even if these are not finite,
// so callers must go by the return value.
bool TakeObjectPlace(double& ra, double& dec) {
  if (!object_valid) return false;
  ra = object_ra;
  dec = object_dec;
  return std::isfinite(ra) && std::isfinite(dec);
}

}  // namespace

// Bodies, the Moon and asteroids are computed through the shared object_ra, object_dec and
// object_valid, so a call for one of them overwrites what was there. Catalogue objects are written
// straight to ra and dec. Body, asteroid and Messier numbers start at 1, constellation numbers at
// 0.
bool PlaceOfObject(const NamedObject& object, double& ra, double& dec) {
  switch (object.kind) {
    case ObjectKind::kBody:
      if (object.index < 1 || object.index > kBodyCount) return false;
      PrepareEarth();
      PlaceBody(static_cast<int16_t>(object.index));
      return TakeObjectPlace(ra, dec);
    case ObjectKind::kMoon:
      PrepareEarth();
      PlaceMoon();
      return TakeObjectPlace(ra, dec);
    case ObjectKind::kAsteroid:
      // The range test comes first because the number then indexes the table.
      if (object.index < 1 || object.index > kAsteroidCount ||
          !asteroid_table[static_cast<std::size_t>(object.index)].present) {
        return false;
      }
      PrepareEarth();
      PlaceAsteroid(static_cast<int16_t>(object.index));
      return TakeObjectPlace(ra, dec);
    case ObjectKind::kStar: {
      const StarRecord* star = StarOfOrder(object.index);
      if (star == nullptr) return false;
      PlaceStar(StarCarryOfChart(), *star, ra, dec);
      return true;
    }
    case ObjectKind::kMessier:
      if (object.index < 1 || object.index > kMessierCount ||
          !messier_table[static_cast<std::size_t>(object.index)].present) {
        return false;
      }
      PlaceMessier(MessierCarryOfChart(), messier_table[static_cast<std::size_t>(object.index)], ra,
                   dec);
      return true;
    case ObjectKind::kConstellation: {
      if (object.index < 0 ||
          static_cast<std::size_t>(object.index) >= constellation_table.size()) {
        return false;
      }
      PlaceSkyPoint(StarCarryOfChart(),
                    constellation_table[static_cast<std::size_t>(object.index)].centre, ra, dec);
      return true;
    }
    case ObjectKind::kNone:
      break;
  }
  return false;
}

bool SightObject(const NamedObject& object, Sighting& sighting) {
  if (!PlaceOfObject(object, sighting.ra, sighting.dec)) return false;
  HorizonOfPlace(sighting.ra, sighting.dec, sighting.altitude, sighting.azimuth);
  // A constellation gets its own abbreviation without a search by place. The range of its index
  // was already checked by PlaceOfObject.
  if (object.kind == ObjectKind::kConstellation) {
    sighting.constellation =
        constellation_table[static_cast<std::size_t>(object.index)].abbreviation;
    return true;
  }
  const bool catalogue = object.kind == ObjectKind::kStar || object.kind == ObjectKind::kMessier;
  // The equinox has to be that of ra and dec, since the constellation is looked up from the place
  // together with its equinox.
  const double equinox = catalogue ? CatalogueEquinoxYear(object) : ChartEquinoxYear();
  sighting.constellation =
      ConstellationAbbreviation(ConstellationOfPlace(sighting.ra, sighting.dec, equinox));
  return true;
}

std::string SightingLine(const NameMatch& match, const Sighting& sighting) {
  // "Mars (planet, in Gem)", "Moon (in Psc)", "Orion (constellation, Ori)".
  const NamedObject& object = match.object;
  // The Moon and body 1, the Sun, get no kind word, so the text in brackets can begin with "in
  // Psc". That is why the comma below depends on what being empty.
  const bool named_by_kind =
      object.kind == ObjectKind::kMoon || (object.kind == ObjectKind::kBody && object.index == 1);
  std::string what = named_by_kind ? "" : KindName(object);
  if (object.kind == ObjectKind::kStar) {
    if (const StarRecord* star = StarOfOrder(object.index)) {
      const std::string designations = DesignationText(*star);
      char magnitude[32];
      std::snprintf(magnitude, sizeof magnitude, "magnitude %.2f", star->magnitude);
      if (!designations.empty()) what += ", " + designations;
      what += std::string(", ") + magnitude;
    }
  }
  if (object.kind == ObjectKind::kMessier && object.index >= 1 && object.index <= kMessierCount) {
    const MessierRecord& m = messier_table[static_cast<std::size_t>(object.index)];
    for (const std::string* part : {&m.name, &m.designation, &m.kind}) {
      if (!part->empty()) what += ", " + *part;
    }
  }
  if (!sighting.constellation.empty()) {
    const bool own = object.kind == ObjectKind::kConstellation;
    what += (what.empty() ? "" : ", ") + std::string(own ? "" : "in ") + sighting.constellation;
  }
  // Turns an azimuth from the south towards the west, -180 to 180 degrees, into one from the north
  // through east. Due west is 90 and becomes 270; due north at 180 becomes 360 and is brought back
  // to 0.
  double north_east = sighting.azimuth * 180 / kPi + 180;
  if (north_east >= 360) north_east -= 360;
  char place[96];
  std::snprintf(place, sizeof place, "altitude %.1f, azimuth %.1f degrees",
                sighting.altitude * 180 / kPi, north_east);
  std::string line = match.name + (what.empty() ? "" : " (" + what + ")") + ": " + place;
  // Tests the unrounded altitude, so -0.02 degrees prints as "-0.0" and still counts as below the
  // horizon.
  if (sighting.altitude < 0) line += "; below the horizon";
  return line;
}

std::string NoPlaceLine(const NameMatch& match) {
  return match.name + " (" + KindName(match.object) + ") has no place at this time";
}

// Wraps the point in a temporary star record with its motion set to zero, so that it goes through
// the same PlaceStar as the real stars.
void PlaceSkyPoint(const CatalogueCarry& carry, const SkyPoint& point, double& ra, double& dec) {
  StarRecord place;
  place.ra = point.ra;
  place.dec = point.dec;
  SetStarMotion(place, 0, 0, 0, 0);
  PlaceStar(carry, place, ra, dec);
}

void PlaceFigureEnd(const CatalogueCarry& carry, const SkyPoint& point, const StarLink& star,
                    double& ra, double& dec) {
  // Classes count from 1 and indices from 0. The class is checked before it indexes class_count,
  // and a link outside either range falls through to the figure's own point.
  if (star.star_class >= 1 && star.star_class <= kStarClasses && star.index >= 0 &&
      star.index < class_count[star.star_class]) {
    PlaceStar(
        carry,
        star_block[static_cast<std::size_t>(star.star_class)][static_cast<std::size_t>(star.index)],
        ra, dec);
    return;
  }
  PlaceSkyPoint(carry, point, ra, dec);
}

// The hour angle needs no reduction to one turn, as only its sine and cosine are used. Example:
// sidereal time 6 h with ra = 0 and dec = 0 gives an hour angle of pi / 2, hence x = 0, y = 1, z =
// 0: on the horizon, due west, azimuth pi / 2.
void HorizonOfPlace(double ra, double dec, double& altitude, double& azimuth) {
  // The place in the horizon's axes: x to the south, y to the west, z to the zenith.
  const double hour_angle = local_sidereal_time * kPi / 12 - ra;
  const double sin_lat = std::sin(latitude), cos_lat = std::cos(latitude);
  const double x = std::cos(hour_angle) * std::cos(dec) * sin_lat - std::sin(dec) * cos_lat;
  const double y = std::sin(hour_angle) * std::cos(dec);
  const double z = std::cos(hour_angle) * std::cos(dec) * cos_lat + std::sin(dec) * sin_lat;
  const double r = std::hypot(x, y);
  // The arctangent of z over r stays accurate near the zenith, where an arcsine of z would lose
  // digits.
  altitude = std::atan2(z, r);
  // Straight up or down there is no direction along the horizon, so 0 is given.
  azimuth = r == 0 ? 0 : std::atan2(y, x);
}

double ChartEquinoxYear() {
  // JD 2451545.0 gives 2000.0, and 3652.5 days later gives 2010.0.
  return 2000.0 + (instant_tt_jd - 2451545.0) / 365.25;
}

// Whatever is not a Messier object is treated with the carry and epoch of the stars.
double CatalogueEquinoxYear(const NamedObject& object) {
  const bool messier = object.kind == ObjectKind::kMessier;
  const CatalogueCarry carry = messier ? MessierCarryOfChart() : StarCarryOfChart();
  const bool stated = messier ? messier_epoch_stated != 0 : star_epoch_stated != 0;
  if (carry.carried || !stated) return ChartEquinoxYear();
  return messier ? messier_epoch : star_epoch;
}

}  // namespace zq
