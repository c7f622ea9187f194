// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/moon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "astro/calendar.h"
#include "astro/planets.h"
#include "astro/sun.h"
#include "chart/moon_disc.h"
#include "chart_fixture.h"
#include "core/program_state.h"
#include "pc/video.h"

namespace zq {
namespace {

using chart_test::Figure;
using chart_test::PixelMap;
using chart_test::PointSet;
using chart_test::ScreenPixels;
using chart_test::StartScreen;
constexpr double kPi = std::numbers::pi;

// The disc about (100, 100): lit and dark pixels as offsets.
struct Disc {
  PointSet lit, dark, other;
};

Disc DrawDisc(int mode, int16_t angle, double phase) {
  StartScreen(mode);
  DrawMoonDisc(100, 100, angle, phase);
  Disc d;
  for (const auto& [p, v] : ScreenPixels()) {
    const chart_test::Point offset{p.first - 100, p.second - 100};
    if (v == colour_map[15]) {
      d.lit.insert(offset);
    } else if (v == colour_map[8]) {
      d.dark.insert(offset);
    } else {
      d.other.insert(offset);
    }
  }
  return d;
}

// The whole disc of radius 8 at aspect 0.75, as the arcs of a half Moon cover it.
const char* const kUpperHalf =
    "6: -3..3; 5: -5..5; 4: -6..6; 3: -7..7; 2: -7..7; 1: -7..7; 0: -8..8";
const char* const kLowerHalf = "-1: -7..7; -2: -7..7; -3: -7..7; -4: -6..6; -5: -5..5; -6: -3..3";

TEST(DrawMoonDisc, HalfMoonOnTheEgaScreen) {
  const Disc d = DrawDisc(16, 0, 0.5);
  EXPECT_EQ(d.lit, Figure(kUpperHalf));
  EXPECT_EQ(d.dark, Figure(kLowerHalf));
  EXPECT_TRUE(d.other.empty());
  EXPECT_EQ(d.lit.size() + d.dark.size(), 169u);
  // A waning Moon of the same size looks the same.
  const Disc waning = DrawDisc(16, 0, -0.5);
  EXPECT_EQ(waning.lit, d.lit);
  EXPECT_EQ(waning.dark, d.dark);
}

TEST(DrawMoonDisc, PhasesFromNewToFull) {
  PointSet disc = Figure(kUpperHalf);
  disc.merge(Figure(kLowerHalf));
  // A crescent of a quarter of the disc, turned upwards.
  const Disc crescent = DrawDisc(16, 0, 0.25);
  EXPECT_EQ(crescent.lit,
            Figure("6: -3..3; 5: -5..5; 4: -6..6; 3: -7..7; 2: -7..-5, 5..7; 1: -7, 7; 0: -8, 8"));
  PointSet rest = disc;
  for (const auto& p : crescent.lit) rest.erase(p);
  EXPECT_EQ(crescent.dark, rest);

  const Disc full = DrawDisc(16, 0, 1.0);
  EXPECT_EQ(full.lit, disc);
  EXPECT_TRUE(full.dark.empty());
  for (double k : {0.0, 0.01, -0.005}) {
    const Disc dark = DrawDisc(16, 0, k);
    EXPECT_TRUE(dark.lit.empty()) << k;
    EXPECT_EQ(dark.dark, disc) << k;
  }
}

TEST(DrawMoonDisc, LitSideTurnsWithTheAngle) {
  struct Case {
    int16_t angle;
    int dx, dy;  // direction in which every lit pixel lies
  };
  for (const Case& c : {Case{90, 1, 0}, Case{-90, -1, 0}, Case{270, -1, 0}, Case{180, 0, -1}}) {
    SCOPED_TRACE(c.angle);
    const Disc d = DrawDisc(16, c.angle, 0.5);
    ASSERT_FALSE(d.lit.empty());
    for (auto [x, y] : d.lit) EXPECT_GE(x * c.dx + y * c.dy, 0) << x << "," << y;
    for (auto [x, y] : d.dark) EXPECT_LE(x * c.dx + y * c.dy, 0) << x << "," << y;
    EXPECT_TRUE(d.lit.count({6 * c.dx, 6 * c.dy}) || d.lit.count({8 * c.dx, 6 * c.dy}));
  }
}

TEST(DrawMoonDisc, CgaScreensHaveNoDarkDisc) {
  // Mode 4, a new Moon: only the limb half circle on the Sun's side.
  const Disc d = DrawDisc(4, 0, 0.0);
  EXPECT_TRUE(d.dark.empty() || colour_map[8] == colour_map[15]);
  ASSERT_FALSE(d.lit.empty());
  for (auto [x, y] : d.lit) EXPECT_GE(y, 0);
  EXPECT_TRUE(d.lit.count({-6, 0}) && d.lit.count({6, 0}) && d.lit.count({0, 6}));
  EXPECT_FALSE(d.lit.count({0, 0}));
  // Mode 6, full Moon: the whole disc in the foreground colour.
  StartScreen(6);
  DrawMoonDisc(100, 100, 0, 1.0);
  EXPECT_TRUE(ScreenPixels().count({100, 100}));
}

// Sets up a Moon on the meridian due south at zenith distance 0.5 rad for an observer at
// latitude 0.5 rad, and the Sun at the same declination, `ra_offset` radians of right
// ascension to the west (positive) or east.
void MoonOnTheMeridian(double ra_offset) {
  ResetProgramState();
  screen_mode = 16;
  latitude = 0.5;
  SetScreenGeometry();
  local_sidereal_time = 0;
  magnification = 1;
  object_ra = 0;
  object_dec = 0;
  sun_ra = -ra_offset;
  sun_dec = 0;
  int16_t x = 0, y = 0;
  ASSERT_TRUE(ProjectObject(x, y));
}

TEST(BrightLimbAngle, StepWithNoRadialPartTakesTheLimit) {
  // Sun and Moon on the celestial equator with the Moon on the meridian: the step towards the
  // Sun has no part along the chart's radius (w = 0), and the limit gives the side exactly.
  MoonOnTheMeridian(0.5);
  EXPECT_EQ(BrightLimbAngle(), 90);  // the Sun to the west, drawn on the right
  MoonOnTheMeridian(-0.5);
  EXPECT_EQ(BrightLimbAngle(), 270);  // to the east, on the left
}

TEST(BrightLimbAngle, PointsTowardsTheSunOnTheChart) {
  // The direction to a Sun a degree away, measured on the chart from the two projected points
  // (unsquashed), agrees with the bright-limb angle.
  struct Case {
    double moon_ra, moon_dec, sun_ra_offset, sun_dec_offset, centre_azimuth;
  };
  const Case cases[] = {
      {0.3, 0.2, 0.01, 0.0, 0},      {0.3, 0.2, -0.01, 0.0, 0},     {0.3, 0.2, 0.0, 0.01, 0},
      {1.2, -0.3, 0.007, -0.007, 0}, {-0.8, 0.5, 0.0, -0.015, 0.7}, {2.0, 0.4, -0.01, 0.005, -2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.moon_ra << " " << c.moon_dec << " " << c.sun_ra_offset
                                    << " " << c.sun_dec_offset);
    ResetProgramState();
    screen_mode = 16;
    latitude = 0.9;
    SetScreenGeometry();
    pixel_aspect = 1;
    local_sidereal_time = 1;
    magnification = 40;
    centre_azimuth = c.centre_azimuth;
    // The window centre near the Moon keeps both points in 16 bits at this magnification.
    object_ra = c.moon_ra;
    object_dec = c.moon_dec;
    int16_t mx = 0, my = 0;
    ASSERT_TRUE(ProjectObject(mx, my));
    centre_altitude = kPi / 2 - zenith_distance;
    centre_azimuth = object_azimuth;
    ASSERT_TRUE(ProjectObject(mx, my));
    object_ra = c.moon_ra + c.sun_ra_offset;
    object_dec = c.moon_dec + c.sun_dec_offset;
    int16_t sx = 0, sy = 0;
    ASSERT_TRUE(ProjectObject(sx, sy));
    const double expected = std::atan2(sx - mx, sy - my) * 180 / kPi;
    object_ra = c.moon_ra;
    object_dec = c.moon_dec;
    ASSERT_TRUE(ProjectObject(mx, my));
    sun_ra = c.moon_ra + c.sun_ra_offset;
    sun_dec = c.moon_dec + c.sun_dec_offset;
    const double got = BrightLimbAngle();
    const double difference = std::remainder(got - expected, 360.0);
    EXPECT_NEAR(difference, 0, 2.0) << got << " vs " << expected;
  }
}

TEST(BrightLimbAngle, MoonAtTheZenithGivesAFiniteAngle) {
  ResetProgramState();
  screen_mode = 16;
  latitude = 0.4;
  SetScreenGeometry();
  local_sidereal_time = 2;
  object_ra = kPi * 2 / 12;
  object_dec = 0.4;
  int16_t x = 0, y = 0;
  ASSERT_TRUE(ProjectObject(x, y));
  sun_ra = object_ra + 0.3;
  sun_dec = 0.1;
  const int angle = BrightLimbAngle();
  EXPECT_GE(angle, -720);
  EXPECT_LE(angle, 720);
  // Sun and Moon in the same place: no direction at all, still an angle.
  sun_ra = object_ra;
  sun_dec = object_dec;
  object_ra = 0.3;
  object_dec = 0.2;
  ASSERT_TRUE(ProjectObject(x, y));
  sun_ra = 0.3;
  sun_dec = 0.2;
  const int same = BrightLimbAngle();
  EXPECT_GE(same, -720);
  EXPECT_LE(same, 720);
}

TEST(DrawMoon, LitSideOfARealMoonFacesTheSun) {
  // 2026 December 17, 17:00 UT, latitude 51.5 degrees north: the Moon at first quarter, low in
  // the south-east, the Sun just set in the south-west.
  StartScreen(16);
  latitude = 51.5 * kPi / 180;
  SetScreenGeometry();
  julian_day = JulianDay(2026, 12, 17);
  ut_hours = 17;
  local_sidereal_time = SiderealTime(julian_day, ut_hours);
  ComputeSolarElements();
  PlanetPosition(1);
  sun_ra = object_ra;
  sun_dec = object_dec;
  DrawMoon();
  const PixelMap pixels = ScreenPixels();

  MoonPosition(ut_hours);
  ASSERT_TRUE(object_valid);
  EXPECT_GT(moon_phase, 0.4);
  EXPECT_LT(moon_phase, 0.7);
  int16_t x = 0, y = 0;
  ASSERT_TRUE(ProjectObject(x, y));
  const int angle = BrightLimbAngle();
  // The Sun is to the right of the Moon and below it.
  EXPECT_GT(angle, 90);
  EXPECT_LT(angle, 180);
  double sx = 0, sy = 0;
  int lit = 0, dark = 0;
  for (const auto& [p, v] : pixels) {
    ASSERT_LE(std::abs(p.first - x), 8);
    ASSERT_LE(std::abs(p.second - y), 6);
    if (v == 15) {
      ++lit;
    } else if (v == 8) {
      sx += p.first - x, sy += p.second - y, ++dark;
    }
  }
  ASSERT_GT(lit, 0);
  ASSERT_GT(dark, 0);
  // What stays dark is the rim away from the bright limb.
  const double lean = std::atan2(sx, sy) * 180 / kPi;
  EXPECT_NEAR(std::remainder(lean - angle - 180, 360.0), 0, 30.0) << lean << " " << angle;
}

}  // namespace
}  // namespace zq
