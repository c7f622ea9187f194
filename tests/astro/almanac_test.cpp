// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/almanac.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "astro/precise_sky.h"
#include "astro/time_scales.h"
#include "core/program_state.h"
#include "shipped_catalogues.h"

namespace zq {
namespace {

// Reference times made by tools/make_almanac_reference.py (DE431 through the Swiss Ephemeris,
// its own minute-by-minute search).
struct Ref {
  enum What {
    kRise,
    kSet,
    kTransit,
    kUp,
    kDown,
    kGrazing,
    kCivilBegin,
    kCivilEnd,
    kCivilGrazing,
    kNauticalBegin,
    kNauticalEnd,
    kNauticalGrazing,
    kAstronomicalBegin,
    kAstronomicalEnd,
    kAstronomicalGrazing,
    kNewMoon,
    kFirstQuarter,
    kFullMoon,
    kLastQuarter,
    kMarchEquinox,
    kJuneSolstice,
    kSeptemberEquinox,
    kDecemberSolstice,
  };
};
struct RefCase {
  const char* name;
  double latitude, longitude;
  int zone;
  int year, month, day, days;
};
struct RefEvent {
  int which, day, body;
  Ref::What what;
  double time;
};

#include "astro/almanac_reference.inc"

constexpr RefCase kCases[] = {ALMANAC_CASES};
constexpr RefEvent kEvents[] = {ALMANAC_EVENTS};

constexpr double kTolerance = 30.0 / 86400;  // days

std::vector<double> Times(int which, int day, int body, Ref::What what) {
  std::vector<double> out;
  for (const RefEvent& e : kEvents) {
    if (e.which == which && e.day == day && e.body == body && e.what == what) out.push_back(e.time);
  }
  return out;
}

bool Marked(int which, int day, int body, Ref::What what) {
  return !Times(which, day, body, what).empty();
}

// The same events within the tolerance, none missing and none more; the largest difference,
// seconds, into `worst`.
void ExpectSameTimes(const std::vector<double>& want, const std::vector<double>& got,
                     const std::string& where, double& worst) {
  ASSERT_EQ(got.size(), want.size()) << where;
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i], want[i], kTolerance) << where << " #" << i;
    worst = std::max(worst, std::fabs(got[i] - want[i]) * 86400);
  }
}

std::vector<double> Optional(const std::optional<double>& t) {
  return t ? std::vector<double>{*t} : std::vector<double>{};
}

TEST(AlmanacTest, MatchesTheReferenceTimesAtEveryPlace) {
  std::map<std::string, double> worst;  // seconds, by kind of event
  for (int which = 0; which < static_cast<int>(std::size(kCases)); ++which) {
    const RefCase& c = kCases[which];
    const Almanac almanac =
        ComputeAlmanac({c.latitude, c.longitude}, c.year, c.month, c.day, c.days, c.zone);
    ASSERT_EQ(almanac.days.size(), static_cast<std::size_t>(c.days)) << c.name;
    for (int k = 0; k < c.days; ++k) {
      const AlmanacDay& d = almanac.days[static_cast<std::size_t>(k)];
      for (int16_t body : kAlmanacBodies) {
        const std::string where =
            std::string(c.name) + " day " + std::to_string(k) + " " + AlmanacBodyName(body);
        const auto found = std::find_if(d.bodies.begin(), d.bodies.end(),
                                        [&](const BodyDay& b) { return b.body == body; });
        const std::vector<double> transits = Times(which, k, body, Ref::kTransit);
        const bool listed =
            !transits.empty() || Marked(which, k, body, Ref::kGrazing) ||
            Marked(which, k, body, Ref::kUp) || Marked(which, k, body, Ref::kDown) ||
            !Times(which, k, body, Ref::kRise).empty() || !Times(which, k, body, Ref::kSet).empty();
        if (!listed) {
          EXPECT_TRUE(found == d.bodies.end()) << where << " has no reference";
          continue;
        }
        ASSERT_TRUE(found != d.bodies.end()) << where;
        const BodyDay& b = *found;
        ExpectSameTimes(transits, b.transits, where + " transit", worst["transit"]);
        if (Marked(which, k, body, Ref::kGrazing)) continue;
        ExpectSameTimes(Times(which, k, body, Ref::kRise), b.rises, where + " rise",
                        worst[body == 10 ? "Moon rise/set" : "rise/set"]);
        ExpectSameTimes(Times(which, k, body, Ref::kSet), b.sets, where + " set",
                        worst[body == 10 ? "Moon rise/set" : "rise/set"]);
        const AllDay all_day = Marked(which, k, body, Ref::kUp)     ? AllDay::kUp
                               : Marked(which, k, body, Ref::kDown) ? AllDay::kDown
                                                                    : AllDay::kNo;
        EXPECT_EQ(b.all_day, all_day) << where;
      }
      const struct {
        const char* name;
        const Twilight& got;
        Ref::What begin, end, grazing;
      } twilights[] = {
          {"civil", d.civil, Ref::kCivilBegin, Ref::kCivilEnd, Ref::kCivilGrazing},
          {"nautical", d.nautical, Ref::kNauticalBegin, Ref::kNauticalEnd, Ref::kNauticalGrazing},
          {"astronomical", d.astronomical, Ref::kAstronomicalBegin, Ref::kAstronomicalEnd,
           Ref::kAstronomicalGrazing},
      };
      for (const auto& t : twilights) {
        if (Marked(which, k, 0, t.grazing)) continue;
        const std::string where = std::string(c.name) + " day " + std::to_string(k) + " " + t.name;
        ExpectSameTimes(Times(which, k, 0, t.begin), Optional(t.got.begin), where + " begin",
                        worst["twilight"]);
        ExpectSameTimes(Times(which, k, 0, t.end), Optional(t.got.end), where + " end",
                        worst["twilight"]);
      }
    }
    // The quarters and seasons of the span, in order.
    std::vector<std::pair<double, Ref::What>> want;
    for (const RefEvent& e : kEvents) {
      if (e.which == which && e.day == -1) want.push_back({e.time, e.what});
    }
    std::sort(want.begin(), want.end());
    ASSERT_EQ(almanac.events.size(), want.size()) << c.name;
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(static_cast<int>(almanac.events[i].kind),
                static_cast<int>(want[i].second) - static_cast<int>(Ref::kNewMoon))
          << c.name;
      EXPECT_NEAR(almanac.events[i].time, want[i].first, kTolerance) << c.name;
      worst["quarters and seasons"] = std::max(
          worst["quarters and seasons"], std::fabs(almanac.events[i].time - want[i].first) * 86400);
    }
  }
  for (const auto& [kind, seconds] : worst)
    std::printf("  largest %s difference %.1f s\n", kind.c_str(), seconds);
}

// The reference table spans whole months of quarters and a season only in its long cases; a
// year at one place has every kind, each once a year or about twelve times.
TEST(AlmanacTest, AYearHasTwelveOrThirteenOfEachQuarterAndFourSeasons) {
  const Almanac almanac = ComputeAlmanac({48.85, 2.35}, 2024, 1, 1, 366, 60);
  std::map<AlmanacEventKind, int> count;
  for (std::size_t i = 0; i < almanac.events.size(); ++i) {
    ++count[almanac.events[i].kind];
    if (i > 0) {
      EXPECT_LT(almanac.events[i - 1].time, almanac.events[i].time);
    }
  }
  for (AlmanacEventKind kind : {AlmanacEventKind::kNewMoon, AlmanacEventKind::kFirstQuarter,
                                AlmanacEventKind::kFullMoon, AlmanacEventKind::kLastQuarter}) {
    EXPECT_GE(count[kind], 12) << AlmanacEventName(kind);
    EXPECT_LE(count[kind], 13) << AlmanacEventName(kind);
  }
  for (AlmanacEventKind kind :
       {AlmanacEventKind::kMarchEquinox, AlmanacEventKind::kJuneSolstice,
        AlmanacEventKind::kSeptemberEquinox, AlmanacEventKind::kDecemberSolstice}) {
    EXPECT_EQ(count[kind], 1) << AlmanacEventName(kind);
  }
  // Every day of a year in Paris has one sunrise, one transit and one sunset.
  for (const AlmanacDay& d : almanac.days) {
    const BodyDay& sun = d.bodies[0];
    ASSERT_EQ(sun.body, 1);
    EXPECT_EQ(sun.rises.size(), 1u);
    EXPECT_EQ(sun.transits.size(), 1u);
    EXPECT_EQ(sun.sets.size(), 1u);
  }
}

// Days follow each other in the zone: the first begins at local midnight, each 24 hours later,
// with its local date; a day at the edge of a zone of +5:45 starts 5 h 45 min before 0 h UT.
TEST(AlmanacTest, DaysAreLocalCivilDaysOfTheZone) {
  const Almanac almanac = ComputeAlmanac({27.7, 85.3}, 2026, 2, 28, 2, 345);
  ASSERT_EQ(almanac.days.size(), 2u);
  EXPECT_DOUBLE_EQ(almanac.days[0].start, JulianDay(2026, 2, 28) - 345.0 / 1440);
  EXPECT_DOUBLE_EQ(almanac.days[1].start, almanac.days[0].start + 1);
  EXPECT_EQ(almanac.days[1].month, 3);
  EXPECT_EQ(almanac.days[1].day, 1);
  for (const AlmanacDay& d : almanac.days) {
    for (const BodyDay& b : d.bodies) {
      for (const auto* list : {&b.rises, &b.transits, &b.sets}) {
        for (double t : *list) {
          EXPECT_GE(t, d.start);
          EXPECT_LT(t, d.start + 1);
        }
      }
    }
  }
}

// A zone whose clocks go on an hour at 01:00 UT on 2026-03-29 (as Paris's do): that day has 23
// hours, the change in it, and local clocks after it an hour on; every event of the run with
// the fixed zone is there, at the same instant, in the day that holds it; none is doubled.
TEST(AlmanacTest, ADayOnWhichTheClocksChangeHas23Hours) {
  const double change = JulianDay(2026, 3, 29) + 1.0 / 24;
  const auto paris = [change](double ut) { return ut < change ? 60 : 120; };
  const Almanac changing = ComputeAlmanac({48.85, 2.35}, 2026, 3, 28, 3, paris);
  const Almanac winter = ComputeAlmanac({48.85, 2.35}, 2026, 3, 28, 3, 60);
  ASSERT_EQ(changing.days.size(), 3u);
  const AlmanacDay& d = changing.days[1];
  EXPECT_NEAR((d.end - d.start) * 24, 23, 1e-6);
  EXPECT_NEAR((changing.days[0].end - changing.days[0].start) * 24, 24, 1e-6);
  EXPECT_NEAR(changing.days[2].start, JulianDay(2026, 3, 30) - 2.0 / 24, 1e-9);
  EXPECT_NEAR(d.zone_change, change, 1.0 / 86400);
  EXPECT_EQ(d.zone_minutes, 60);
  EXPECT_EQ(d.zone_minutes_after, 120);
  EXPECT_EQ(AlmanacClock(change + 1.0 / 1440, d), "03:01");
  EXPECT_EQ(AlmanacClock(change - 1.0 / 1440, d), "01:59");
  // The events of the first two fixed-zone days (up to 2026-03-30 0 h at +1) are those of the
  // changing days 0 and 1 and the first hour of day 2.
  std::vector<double> want, got;
  for (std::size_t k = 0; k < 2; ++k) {
    for (const BodyDay& b : winter.days[k].bodies)
      for (const auto* list : {&b.rises, &b.transits, &b.sets})
        want.insert(want.end(), list->begin(), list->end());
  }
  for (const AlmanacDay& day : changing.days) {
    for (const BodyDay& b : day.bodies) {
      for (const auto* list : {&b.rises, &b.transits, &b.sets}) {
        for (double t : *list) {
          EXPECT_TRUE(t >= day.start && t < day.end);
          if (t < winter.days[1].end) got.push_back(t);
        }
      }
    }
  }
  std::sort(want.begin(), want.end());
  std::sort(got.begin(), got.end());
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6);
}

// The Sun that sets at 23:59:50 local time (the reference's own case) sets in that day, not in
// the next.
TEST(AlmanacTest, AnEventTenSecondsBeforeMidnightStaysInItsDay) {
  const RefCase* c = nullptr;
  for (const RefCase& r : kCases)
    if (std::string(r.name) == "Sunset at 23:59:50") c = &r;
  ASSERT_NE(c, nullptr);
  const Almanac almanac =
      ComputeAlmanac({c->latitude, c->longitude}, c->year, c->month, c->day, 2, c->zone);
  const BodyDay& first = almanac.days[0].bodies[0];
  ASSERT_EQ(first.sets.size(), 1u);
  EXPECT_NEAR((almanac.days[1].start - first.sets[0]) * 86400, 10, 5);
  for (double t : almanac.days[1].bodies[0].sets) EXPECT_GT(t - almanac.days[1].start, 0.5);
}

// What the window and the identify line ask for one body is what the almanac has for it.
TEST(AlmanacTest, OneBodyForOneDayIsTheAlmanacsDay) {
  const Almanac almanac = ComputeAlmanac({-33.87, 151.21}, 2025, 9, 1, 1, 600);
  for (const BodyDay& b : almanac.days[0].bodies) {
    const BodyDay one = BodyRiseTransitSet(b.body, {-33.87, 151.21}, almanac.days[0].start);
    ASSERT_TRUE(one.available) << AlmanacBodyName(b.body);
    ASSERT_EQ(one.rises.size(), b.rises.size());
    ASSERT_EQ(one.sets.size(), b.sets.size());
    ASSERT_EQ(one.transits.size(), b.transits.size());
    for (std::size_t i = 0; i < b.rises.size(); ++i) EXPECT_NEAR(one.rises[i], b.rises[i], 1e-6);
    for (std::size_t i = 0; i < b.sets.size(); ++i) EXPECT_NEAR(one.sets[i], b.sets[i], 1e-6);
  }
  EXPECT_FALSE(BodyRiseTransitSet(9, {0, 0}, JulianDay(1700, 1, 1)).available);  // no Pluto
  EXPECT_FALSE(BodyRiseTransitSet(11, {0, 0}, JulianDay(2000, 1, 1)).available);
}

// A star's rise, transit and set against the closed form for a fixed place: the hour angle
// from the mean sidereal time of the chart (good to a second over 1900-2100), cos H0 from the
// altitude -34'; circumpolar and never-rising stars are up or down all day.
TEST(AlmanacTest, AFixedPointRisesWhereItsHourAngleSaysSo) {
  constexpr double kDeg = 3.14159265358979323846 / 180;
  const struct {
    const char* name;
    double ra_hours, dec_degrees, latitude, longitude;
    AllDay all_day;
  } cases[] = {
      {"Sirius from London", 6.7525, -16.716, 51.48, -0.01, AllDay::kNo},
      {"Vega from Sydney", 18.6156, 38.78, -33.87, 151.21, AllDay::kNo},
      {"on the equator from the equator", 3.0, 0.0, 0.0, 0.0, AllDay::kNo},
      {"Polaris from London", 2.53, 89.26, 51.48, -0.01, AllDay::kUp},
      {"Achernar from London", 1.6286, -57.24, 51.48, -0.01, AllDay::kDown},
  };
  const double start = JulianDay(2026, 3, 1);
  for (const auto& c : cases) {
    const double ra = c.ra_hours * 15 * kDeg, dec = c.dec_degrees * kDeg;
    const BodyDay day = FixedPointRiseTransitSet(ra, dec, {c.latitude, c.longitude}, start);
    ASSERT_TRUE(day.available) << c.name;
    EXPECT_EQ(day.all_day, c.all_day) << c.name;
    // The time in the day at which the hour angle is h (radians), by the mean sidereal time.
    auto when = [&](double h) {
      double t = start + 0.5;
      for (int i = 0; i < 6; ++i) {
        const double jd0 = std::floor(t + 0.5) - 0.5;
        const double lst = SiderealTime(jd0, (t - jd0) * 24) * 15 * kDeg + c.longitude * kDeg;
        const double off = std::remainder(lst - ra - h, 2 * 3.14159265358979323846);
        t -= off / (2 * 3.14159265358979323846 * 1.00273790935);
      }
      return t;
    };
    ASSERT_EQ(day.transits.size(), 1u) << c.name;
    EXPECT_NEAR(day.transits[0], when(0), 3.0 / 86400) << c.name;
    EXPECT_NEAR(day.transit_altitude, 90 - std::fabs(c.latitude - c.dec_degrees), 0.01) << c.name;
    const double cos_h0 =
        (std::sin(-34.0 / 60 * kDeg) - std::sin(c.latitude * kDeg) * std::sin(dec)) /
        (std::cos(c.latitude * kDeg) * std::cos(dec));
    if (c.all_day != AllDay::kNo) {
      EXPECT_TRUE(day.rises.empty() && day.sets.empty()) << c.name;
      EXPECT_GT(std::fabs(cos_h0), 1) << c.name;
      continue;
    }
    const double h0 = std::acos(cos_h0);
    ASSERT_EQ(day.rises.size(), 1u) << c.name;
    ASSERT_EQ(day.sets.size(), 1u) << c.name;
    EXPECT_NEAR(day.rises[0], when(-h0), 3.0 / 86400) << c.name;
    EXPECT_NEAR(day.sets[0], when(h0), 3.0 / 86400) << c.name;
  }
  EXPECT_FALSE(FixedPointRiseTransitSet(NAN, 0, {0, 0}, start).available);
}

// An asteroid's transit is where the place it has then culminates (its own motion followed, not
// its place at one instant); one without elements has no day.
TEST(AlmanacTest, AnAsteroidCulminatesWhereItsOwnPlaceDoes) {
  test_catalogues::LoadShippedCatalogues();
  const AlmanacPlace paris{48.85, 2.35};
  const double start = JulianDay(2026, 6, 1) - 2.0 / 24;
  int checked = 0;
  for (int16_t k = 1; k <= kAsteroidCount; ++k) {
    const BodyDay day = AsteroidRiseTransitSet(k, paris, start);
    if (!day.available) continue;
    ASSERT_EQ(day.transits.size(), 1u) << k;
    const double t = day.transits[0];
    julian_day = std::floor(t + 0.5) - 0.5;
    ut_hours = (t - julian_day) * 24;
    ComputeChartInstant();
    ComputePreciseEarth();
    PreciseAsteroidPosition(k);
    const BodyDay fixed = FixedPointRiseTransitSet(object_ra, object_dec, paris, start);
    ASSERT_EQ(fixed.transits.size(), 1u) << k;
    EXPECT_NEAR(fixed.transits[0], t, 1.0 / 86400) << k;
    ++checked;
  }
  EXPECT_GT(checked, 0);
  EXPECT_FALSE(AsteroidRiseTransitSet(0, paris, start).available);
  EXPECT_FALSE(AsteroidRiseTransitSet(kAsteroidCount + 1, paris, start).available);
}

// Pluto is listed only on the days its theory covers; the other bodies on every day, also far
// from the present.
TEST(AlmanacTest, PlutoOnlyWhereItsTheoryHolds) {
  const Almanac edge = ComputeAlmanac({40, -74}, 2099, 12, 28, 8, -300);
  EXPECT_EQ(edge.days.front().bodies.size(), 10u);
  EXPECT_EQ(edge.days.back().bodies.size(), 9u);
  for (int year : {-4000, 1000, 4000}) {
    const Almanac far = ComputeAlmanac({40, -74}, year, 6, 1, 1, 0);
    ASSERT_EQ(far.days[0].bodies.size(), 9u) << year;
    EXPECT_EQ(far.days[0].bodies[0].transits.size(), 1u) << year;
  }
}

// The almanac leaves the chart's values and the sources of its places as it found them.
TEST(AlmanacTest, LeavesTheProgramStateAlone) {
  latitude = 0.5;
  longitude = -0.2;
  julian_day = 2451544.5;
  ut_hours = 3;
  object_ra = 1.25;
  precise_sky = 0;
  ComputeAlmanac({60, 10}, 2020, 1, 1, 1, 0);
  BodyRiseTransitSet(10, {60, 10}, 2459000.5);
  EXPECT_EQ(latitude, 0.5);
  EXPECT_EQ(longitude, -0.2);
  EXPECT_EQ(julian_day, 2451544.5);
  EXPECT_EQ(ut_hours, 3);
  EXPECT_EQ(object_ra, 1.25);
  EXPECT_EQ(precise_sky, 0);
  precise_sky = 1;
  // The chart's own series and nutation nodes are the sources again.
  EXPECT_EQ(UseTheorySource(nullptr), nullptr);
  EXPECT_EQ(UseNutationSource(nullptr), nullptr);
}

}  // namespace
}  // namespace zq
