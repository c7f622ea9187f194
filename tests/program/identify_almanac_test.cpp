// SPDX-License-Identifier: GPL-3.0-or-later
// The identify line's rise, transit and set: the almanac's events of the chart's local day for
// the object picked, kept while nothing they depend on changes.
#include "program/identify_almanac.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "astro/almanac.h"
#include "chart/projection.h"
#include "christmas_chart.h"
#include "core/catalogues.h"
#include "core/program_state.h"
#include "program/almanac_rows.h"
#include "program/identify.h"
#include "program/main_cycle.h"

namespace zq {
namespace {

std::string Clock(const std::vector<double>& list, double start) {
  return list.empty() ? "--:--" : AlmanacClock(list[0], start);
}

class IdentifyAlmanacTest : public testing::Test {
 protected:
  // 2026-12-25 22 h UT at 51 N, 0 E, in a zone of +5 (so the local day is the 26th, from
  // 2026-12-25 19 h UT).
  void SetUp() override {
    test_chart::DrawChristmasChart({.zone_hours = 5});
    SetIdentifyFactsHook(IdentifyAlmanacFacts);
  }
  void TearDown() override { SetIdentifyFactsHook(nullptr); }
};

// The Sun, the Moon (the almanac's body 10) and Mars say the events of the local day, not of
// the UT one; the line is the almanac's own.
TEST_F(IdentifyAlmanacTest, BodiesSayTheLocalDaysEvents) {
  const double start = ChartLocalDayStart();
  EXPECT_DOUBLE_EQ(start, 2461399.5 + 1 - 5.0 / 24);  // 2026-12-26 0 h at +5
  const struct {
    DrawnObject object;
    int16_t body;
  } cases[] = {{{DrawnKind::kBody, 0, 1, 0, 0}, 1},
               {{DrawnKind::kMoon, 0, 0, 0, 0}, 10},
               {{DrawnKind::kBody, 0, 4, 0, 0}, 4}};
  for (const auto& c : cases) {
    const BodyDay day = BodyRiseTransitSet(c.body, {51, 0}, start);
    ASSERT_EQ(day.all_day, AllDay::kNo) << c.body;
    const std::vector<std::string> want = {"today: rise " + Clock(day.rises, start),
                                           "transit " + Clock(day.transits, start),
                                           "set " + Clock(day.sets, start)};
    const std::vector<std::string> facts = IdentifyFacts(c.object);
    ASSERT_GE(facts.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(facts.end() - 3, facts.end()), want) << c.body;
    // On 40 columns the last row ends with the set, none of it cut.
    EXPECT_EQ(FlowFacts(facts, 40).back().substr(FlowFacts(facts, 40).back().size() - 9), want[2])
        << c.body;
  }
}

// A star that never sets at 51 N is up all day with its transit, one that never rises is down
// all day; an asteroid's events are those of its own motion; one without elements has none.
TEST_F(IdentifyAlmanacTest, StarsAreUpOrDownAllDayAndAsteroidsMoveOnTheirOrbits) {
  const StarRecord* north = nullptr;
  const StarRecord* south = nullptr;
  DrawnObject north_object, south_object;
  for (int16_t group = 1; group <= kStarClasses; ++group) {
    for (int16_t i = 0; i < static_cast<int16_t>(class_count[group]); ++i) {
      const StarRecord& star = star_block[group][i];
      if (!north && star.dec > 60 * 3.14159265358979323846 / 180) {
        north = &star;
        north_object = {DrawnKind::kStar, group, i, 0, 0};
      }
      if (!south && star.dec < -60 * 3.14159265358979323846 / 180) {
        south = &star;
        south_object = {DrawnKind::kStar, group, i, 0, 0};
      }
    }
  }
  ASSERT_TRUE(north && south);
  EXPECT_EQ(IdentifyAlmanacFacts(north_object).at(0).rfind("today: up all day, transit ", 0), 0u);
  EXPECT_EQ(IdentifyAlmanacFacts(south_object), std::vector<std::string>{"today: down all day"});
  const double start = ChartLocalDayStart();
  const BodyDay ceres = AsteroidRiseTransitSet(1, {51, 0}, start);
  ASSERT_TRUE(ceres.available);
  ASSERT_EQ(ceres.all_day, AllDay::kNo);
  EXPECT_EQ(IdentifyAlmanacFacts({DrawnKind::kAsteroid, 0, 1, 0, 0}),
            (std::vector<std::string>{"today: rise " + Clock(ceres.rises, start),
                                      "transit " + Clock(ceres.transits, start),
                                      "set " + Clock(ceres.sets, start)}));
  asteroid_table[2].eccentricity = 1.5;  // no orbit
  EXPECT_TRUE(IdentifyAlmanacFacts({DrawnKind::kAsteroid, 0, 2, 0, 0}).empty());
}

// The phrase kept for an object is made again when the place moves.
TEST_F(IdentifyAlmanacTest, AnotherPlaceGivesOtherTimes) {
  const DrawnObject sun{DrawnKind::kBody, 0, 1, 0, 0};
  const std::vector<std::string> here = IdentifyAlmanacFacts(sun);
  EXPECT_EQ(IdentifyAlmanacFacts(sun), here);
  longitude = -30 * 3.14159265358979323846 / 180;  // 30 degrees east
  const std::vector<std::string> east = IdentifyAlmanacFacts(sun);
  ASSERT_EQ(east.size(), 3u);
  EXPECT_NE(east, here);
  const BodyDay day = BodyRiseTransitSet(1, {51, 30}, ChartLocalDayStart());
  EXPECT_EQ(east[1], "transit " + Clock(day.transits, ChartLocalDayStart()));
}

}  // namespace
}  // namespace zq
