// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/identify_almanac.h"

#include <cmath>
#include <optional>

#include "astro/almanac.h"
#include "astro/star_places.h"
#include "core/catalogues.h"
#include "core/program_state.h"
#include "program/almanac_rows.h"

namespace zq {

namespace {

// A star's or Messier object's place of date moves by an arcsecond or so in a day; within this
// (radians, about a second of time) the events kept stand.
constexpr double kSamePlace = 1e-4;

struct Kept {
  DrawnObject object;
  AlmanacPlace place;
  double day_start = 0;
  double ra = 0, dec = 0;  // a fixed point's place of date
  std::vector<std::string> facts;
};
std::optional<Kept> kept;

std::vector<std::string> Phrases(const BodyDay& day, double day_start) {
  if (!day.available) return {};
  auto clock = [&](const std::vector<double>& list) {
    return list.empty() ? std::string("--:--") : AlmanacClock(list[0], day_start);
  };
  const std::string transit = day.transits.empty() ? "" : "transit " + clock(day.transits);
  switch (day.all_day) {
    case AllDay::kUp:
      return {transit.empty() ? "today: up all day" : "today: up all day, " + transit};
    case AllDay::kDown:
      return {"today: down all day"};
    case AllDay::kNo:
      break;
  }
  // Three phrases, so that the line flows on 40 columns without cutting one.
  return {"today: rise " + clock(day.rises), "transit " + clock(day.transits),
          "set " + clock(day.sets)};
}

// A star's or Messier object's place of date; false for the other kinds.
bool FixedPlace(const DrawnObject& object, double& ra, double& dec) {
  if (object.kind == DrawnKind::kStar) {
    PlaceStar(StarCarryOfChart(), star_block[object.group][object.number], ra, dec);
    return true;
  }
  if (object.kind == DrawnKind::kMessier) {
    PlaceMessier(MessierCarryOfChart(), messier_table[object.number], ra, dec);
    return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> IdentifyAlmanacFacts(const DrawnObject& object) {
  const AlmanacPlace place = ChartAlmanacPlace();
  const double day_start = ChartLocalDayStart();
  double ra = 0, dec = 0;
  const bool fixed = FixedPlace(object, ra, dec);
  if (kept && SameObject(kept->object, object) && kept->day_start == day_start &&
      kept->place.latitude_degrees == place.latitude_degrees &&
      kept->place.longitude_east_degrees == place.longitude_east_degrees &&
      std::fabs(kept->ra - ra) < kSamePlace && std::fabs(kept->dec - dec) < kSamePlace) {
    return kept->facts;
  }
  const int16_t body = object.kind == DrawnKind::kMoon ? 10 : object.number;
  const BodyDay day = fixed ? FixedPointRiseTransitSet(ra, dec, place, day_start)
                      : object.kind == DrawnKind::kAsteroid
                          ? AsteroidRiseTransitSet(object.number, place, day_start)
                          : BodyRiseTransitSet(body, place, day_start);
  kept = Kept{object, place, day_start, ra, dec, Phrases(day, day_start)};
  return kept->facts;
}

}  // namespace zq
