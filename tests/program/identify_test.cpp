// SPDX-License-Identifier: GPL-3.0-or-later
// What identify says of the bodies, and how its phrases are put on the rows.
#include "program/identify.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "chart/drawn_objects.h"
#include "chart/projection.h"
#include "christmas_chart.h"
#include "core/catalogues.h"
#include "core/program_state.h"
#include "program/main_cycle.h"

namespace zq {
namespace {

bool Has(const std::vector<std::string>& facts, const std::string& start) {
  for (const std::string& fact : facts)
    if (fact.rfind(start, 0) == 0) return true;
  return false;
}

std::string Joined(const std::vector<std::string>& facts) {
  std::string text;
  for (const std::string& fact : facts) text += fact + " | ";
  return text;
}

// The first EGA chart of 2026-12-25 22 h UT at 51 N from the shipped catalogues, on the
// precise or the classic sky.
void FirstChristmasChart(bool precise) {
  test_chart::DrawChristmasChart({.precise = precise});
}

// On the precise sky: the Sun at its distance of late December (0.9835 AU, a week before
// perihelion), the Moon with its distance and phase, M31 with its name, designation, kind and
// magnitude from the Messier file.
TEST(IdentifyTest, BodiesGiveTheirDistanceAndTheMoonItsPhase) {
  FirstChristmasChart(true);
  const std::vector<std::string> sun = IdentifyFacts({DrawnKind::kBody, 0, 1, 0, 0});
  EXPECT_EQ(sun.at(0), "Sun");
  EXPECT_TRUE(Has(sun, "in Sagittarius")) << Joined(sun);
  EXPECT_TRUE(Has(sun, "dist 0.98")) << Joined(sun);
  const std::vector<std::string> mars = IdentifyFacts({DrawnKind::kBody, 0, 4, 0, 0});
  EXPECT_EQ(mars.at(0), "Mars");
  EXPECT_TRUE(Has(mars, "planet")) << Joined(mars);
  EXPECT_TRUE(Has(mars, "dist ")) << Joined(mars);
  // The planets and minor planets at their distances: Mars 0.37 to 2.7 AU, Ceres 1.5 to 3.0.
  const struct {
    DrawnKind kind;
    int16_t number;
    const char* name;
    double nearest, farthest;
  } bodies[] = {{DrawnKind::kBody, 4, "Mars", 0.37, 2.7},
                {DrawnKind::kAsteroid, 1, "Ceres", 1.5, 3.0}};
  for (const auto& body : bodies) {
    double au = 0;
    for (const std::string& fact : IdentifyFacts({body.kind, 0, body.number, 0, 0})) {
      if (fact.rfind("dist ", 0) == 0) au = std::stod(fact.substr(5));
    }
    EXPECT_GT(au, body.nearest) << body.name;
    EXPECT_LT(au, body.farthest) << body.name;
  }
  const std::vector<std::string> moon = IdentifyFacts({DrawnKind::kMoon, 0, 0, 0, 0});
  EXPECT_TRUE(Has(moon, "phase ")) << Joined(moon);
  EXPECT_TRUE(Has(moon, "dist ")) << Joined(moon);
  EXPECT_TRUE(Has(moon, "alt ")) << Joined(moon);
  const std::vector<std::string> m31 = IdentifyFacts({DrawnKind::kMessier, 0, 31, 0, 0});
  EXPECT_EQ(m31.at(0), "M31 Andromeda");
  EXPECT_TRUE(Has(m31, "NGC 224")) << Joined(m31);
  EXPECT_TRUE(Has(m31, "Messier object, spiral galaxy")) << Joined(m31);
  EXPECT_TRUE(Has(m31, "mag 3.4")) << Joined(m31);
  EXPECT_TRUE(Has(m31, "in Andromeda")) << Joined(m31);
  EXPECT_TRUE(Has(m31, "J2000 RA 0h42.7m Dec +41d16'")) << Joined(m31);
}

// On either sky: the Moon's distance, from the precise theory or from the classic theory's
// horizontal parallax, both within the Moon's range and within 0.5 % of each other; the Sun
// in its constellation, its J2000 place its place of date turned back by the precession (on
// the classic sky the IAU 1976 one, which needs no library of the precise sky).
TEST(IdentifyTest, TheSunAndTheMoonOnEitherSky) {
  double km[2] = {};
  std::vector<std::string> sun[2];
  for (int precise : {1, 0}) {
    SCOPED_TRACE(precise);
    FirstChristmasChart(precise == 1);
    sun[precise] = IdentifyFacts({DrawnKind::kBody, 0, 1, 0, 0});
    EXPECT_TRUE(Has(sun[precise], "in Sagittarius")) << Joined(sun[precise]);
    for (const std::string& fact : IdentifyFacts({DrawnKind::kMoon, 0, 0, 0, 0})) {
      if (fact.rfind("dist ", 0) == 0) km[precise] = std::stod(fact.substr(5));
    }
    EXPECT_GT(km[precise], 356000);
    EXPECT_LT(km[precise], 407000);
  }
  EXPECT_NEAR(km[0], km[1], km[1] * 0.005);
  // 27 years of precession, 1.7 minutes of right ascension at the Sun's place of December.
  for (int precise : {1, 0}) {
    double ra[2] = {};
    for (const std::string& fact : sun[precise]) {
      int h = 0;
      double m = 0;
      if (std::sscanf(fact.c_str(), "J2000 RA %dh%lfm", &h, &m) == 2) ra[0] = h * 60 + m;
      if (std::sscanf(fact.c_str(), "date RA %dh%lfm", &h, &m) == 2) ra[1] = h * 60 + m;
    }
    EXPECT_NEAR(ra[1] - ra[0], 1.65, 0.15) << Joined(sun[precise]);
  }
}

TEST(IdentifyTest, PhrasesFlowIntoRowsWithoutBeingSplit) {
  struct Case {
    std::vector<std::string> facts;
    int columns;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {{"Vega", "in Lyra", "mag 0.03"}, 80, {"Vega  in Lyra  mag 0.03"}},
      {{"Vega", "in Lyra", "mag 0.03"}, 13, {"Vega  in Lyra", "mag 0.03"}},
      {{"Vega", "in Lyra"}, 12, {"Vega", "in Lyra"}},
      {{"a phrase longer than the row"}, 8, {"a phrase"}},
      {{}, 80, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FlowFacts(c.facts, c.columns), c.lines);
}

}  // namespace
}  // namespace zq
