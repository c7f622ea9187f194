// SPDX-License-Identifier: GPL-3.0-or-later
// What identify says of the bodies, and how its phrases are put on the rows.
#include "program/identify.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/drawn_objects.h"
#include "chart/projection.h"
#include "christmas_chart.h"
#include "core/catalogues.h"
#include "core/program_state.h"
#include "program/main_cycle.h"
#include "test_files.h"
#include "test_state.h"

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

// 2026-12-25 22 h UT at 51.5 N on the precise sky: the Sun at its distance of late December
// (0.9835 AU, a week before perihelion), the Moon with its distance and phase, M31 with its
// name, designation, kind and magnitude from the Messier file.
TEST(IdentifyTest, BodiesGiveTheirDistanceAndTheMoonItsPhase) {
  test_chart::DrawChristmasChart({});
  const std::vector<std::string> sun = IdentifyFacts({DrawnKind::kBody, 0, 1, 0, 0});
  EXPECT_EQ(sun.at(0), "Sun");
  EXPECT_TRUE(Has(sun, "in Sagittarius")) << Joined(sun);
  EXPECT_TRUE(Has(sun, "dist 0.98")) << Joined(sun);
  const std::vector<std::string> mars = IdentifyFacts({DrawnKind::kBody, 0, 4, 0, 0});
  EXPECT_EQ(mars.at(0), "Mars");
  EXPECT_TRUE(Has(mars, "planet")) << Joined(mars);
  EXPECT_TRUE(Has(mars, "dist ")) << Joined(mars);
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
