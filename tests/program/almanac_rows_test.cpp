// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/almanac_rows.h"

#include <gtest/gtest.h>

#include <string>

#include "astro/almanac.h"
#include "pc/keyboard.h"

namespace zq {
namespace {

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// London at Christmas 2026: the rows say what the almanac has, in both forms of the menu rows.
TEST(AlmanacRows, ShowTheDaysSunMoonTwilightAndPlanetsInBothForms) {
  const Almanac almanac = ComputeAlmanac({51.48, -0.01}, 2026, 12, 25, 2, 0);
  const AlmanacDay& day = almanac.days[0];
  const BodyDay& sun = day.bodies[0];
  const BodyDay& moon = day.bodies[1];
  ASSERT_EQ(moon.body, 10);
  auto at = [&](double t) { return AlmanacClock(t, day); };
  const auto wide = AlmanacRowTexts(almanac, 0, 80);
  for (const std::string& row : wide) EXPECT_EQ(row.size(), 80u) << row;
  const std::string sun_row = "Sun rise " + at(sun.rises[0]) + " transit " + at(sun.transits[0]) +
                              " set " + at(sun.sets[0]);
  EXPECT_EQ(wide[0].rfind(sun_row, 0), 0u) << wide[0];
  EXPECT_TRUE(Contains(wide[0], "Moon rise " + at(moon.rises[0]))) << wide[0];
  EXPECT_TRUE(Contains(wide[1], "civil " + at(*day.civil.begin) + "-" + at(*day.civil.end)));
  EXPECT_TRUE(Contains(wide[1], "astronomical " + at(*day.astronomical.begin)));
  // Jupiter near opposition is up all night; Mercury, near the Sun, rises only in the dawn.
  EXPECT_TRUE(Contains(wide[2], "Up tonight:")) << wide[2];
  EXPECT_TRUE(Contains(wide[2], "Jupiter")) << wide[2];
  EXPECT_FALSE(Contains(wide[2], "Mercury")) << wide[2];
  EXPECT_TRUE(Contains(wide[2], "2026-12-25 UT")) << wide[2];

  const auto narrow = AlmanacRowTexts(almanac, 0, 40);
  for (const std::string& row : narrow) EXPECT_EQ(row.size(), 40u) << row;
  EXPECT_EQ(narrow[0].rfind("Sun " + at(sun.rises[0]) + "-" + at(sun.sets[0]), 0), 0u) << narrow[0];
  EXPECT_TRUE(Contains(narrow[2], "Jup")) << narrow[2];
}

// Tromso at midsummer has no night to list planets in.
TEST(AlmanacRows, SayWhenTheSunStaysUp) {
  const Almanac almanac = ComputeAlmanac({69.65, 18.96}, 2026, 6, 21, 2, 120);
  const auto rows = AlmanacRowTexts(almanac, 120, 80);
  EXPECT_EQ(rows[0].rfind("Sun up all day, transit ", 0), 0u) << rows[0];
  EXPECT_TRUE(Contains(rows[1], "civil none  nautical none")) << rows[1];
  EXPECT_EQ(rows[2].rfind("No night", 0), 0u) << rows[2];
  EXPECT_TRUE(Contains(rows[2], "UT+02:00")) << rows[2];
}

}  // namespace
}  // namespace zq

namespace zq {
namespace {

// Turned off (the page without the precise sky), A is left for the classic program to ignore.
TEST(AlmanacRows, TheKeyCanBeTurnedOff) {
  ClearKeys();
  PushKey(KeyForCharacter('A'));
  EnableAlmanacKey(false);
  EXPECT_FALSE(TakeAlmanacKey());
  EXPECT_EQ(PeekKey().character, 'A');
  EnableAlmanacKey(true);
  ClearKeys();
  PushKey(KeyForCharacter('x'));
  EXPECT_FALSE(TakeAlmanacKey());  // another key stays waiting too
  EXPECT_EQ(PeekKey().character, 'x');
  ClearKeys();
}

}  // namespace
}  // namespace zq
