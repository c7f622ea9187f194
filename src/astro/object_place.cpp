// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/object_place.h"

#include <erfa.h>

#include <cmath>
#include <cstddef>
#include <numbers>

#include "astro/precise_sky.h"
#include "astro/star_places.h"
#include "core/catalogues.h"
#include "core/constellations.h"
#include "core/program_state.h"

namespace zq {

namespace {

constexpr double kPi = std::numbers::pi;

bool TakeObjectPlace(double& ra, double& dec) {
  if (!object_valid) return false;
  ra = object_ra;
  dec = object_dec;
  return std::isfinite(ra) && std::isfinite(dec);
}

}  // namespace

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
                    constellation_table[static_cast<std::size_t>(object.index)].labels[0].place, ra,
                    dec);
      return true;
    }
    case ObjectKind::kNone:
      break;
  }
  return false;
}

void PlaceSkyPoint(const CatalogueCarry& carry, const SkyPoint& point, double& ra, double& dec) {
  StarRecord place;
  place.ra = point.ra;
  place.dec = point.dec;
  SetStarMotion(place, 0, 0, 0, 0);
  PlaceStar(carry, place, ra, dec);
}

void PlaceFigureEnd(const CatalogueCarry& carry, const SkyPoint& point, const StarLink& star,
                    double& ra, double& dec) {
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

void HorizonOfPlace(double ra, double dec, double& altitude, double& azimuth) {
  const double hour_angle = local_sidereal_time * kPi / 12 - ra;
  double north_east = 0;
  eraHd2ae(hour_angle, dec, latitude, &north_east, &altitude);
  azimuth = eraAnpm(north_east - kPi);
}

double ChartEquinoxYear() {
  return 2000.0 + (instant_tt_jd - 2451545.0) / 365.25;
}

double CatalogueEquinoxYear(const NamedObject& object) {
  const bool messier = object.kind == ObjectKind::kMessier;
  const CatalogueCarry carry = messier ? MessierCarryOfChart() : StarCarryOfChart();
  const bool stated = messier ? messier_epoch_stated != 0 : star_epoch_stated != 0;
  if (carry.carried || !stated) return ChartEquinoxYear();
  return messier ? messier_epoch : star_epoch;
}

}  // namespace zq
