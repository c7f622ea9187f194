// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/bodies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "astro/asteroids.h"
#include "astro/calendar.h"
#include "astro/planets.h"
#include "astro/precise_sky.h"
#include "astro/sun.h"
#include "astro/time_scales.h"
#include "chart/primitives.h"
#include "chart/projection.h"
#include "chart_fixture.h"
#include "core/program_state.h"
#include "pc/video.h"

namespace zq {
namespace {

using chart_test::Figure;
using chart_test::Offsets;
using chart_test::PixelMap;
using chart_test::Points;
using chart_test::PointSet;
using chart_test::ScreenPixels;
using chart_test::StartScreen;

// Checks the signs drawn for planets and asteroids pixel by pixel, then the loops that place them
// on a chart. The sign tests draw at (100, 100) on a fresh screen and compare what ScreenPixels
// reads back with figures written as rows of offsets. The chart tests draw through DrawPlanets or
// DrawAsteroids first, then compute the expected place again, clear the screen and draw the
// expected signs by hand for comparison. Position, projection and drawing share global program
// state, so a position has to be computed before Projected reads it.
struct Sign {
  int body;
  int logical_colour;
  const char* rows;
};

// Rows count upwards from the centre of the sign: "4: -2, 2" gives offsets (-2, 4) and (2, 4),
// which is (98, 104) and (102, 104) on the chart. Body 1 is compared with a drawn circle in a test
// of its own.
const Sign kSigns[] = {
    {2, 15, "4: -2, 2; 3: -2, 2; 2: -1..1; 1: -2, 2; 0: -2, 2; -1: -1..1; -2: 0; -3: -2..2; -4: 0"},
    {3, 15, "4: -1..1; 3: -2, 2; 2: -2, 2; 1: -1..1; 0: 0; -1: -2..2; -2: 0; -3: 0"},
    {4, 14, "2: 0..3; 1: 2..3; 0: -2..1, 3; -1: -3, 1; -2: -3, 1; -3: -2..0"},
    {5, 14, "3: -1; 2: -2, 0; 1: 0, 2; 0: -1, 1; -1: -2, 1, 3; -2: -3..2; -3: 0"},
    {6, 14, "3: -1; 2: -2..-1; 1: -1; 0: -1..1; -1: -1, 2; -2: -1, 2; -3: 2; -4: 3"},
    {7, 10, "3: -2, 2; 2: -2, 2; 1: -2..2; 0: -2, 0, 2; -1: -2, 0, 2; -2: 0; -3: -1, 1; -4: 0"},
    {8, 10, "3: -2, 0, 2; 2: -2, 0, 2; 1: -2, 0, 2; 0: -1..1; -1: 0; -2: -1..1; -3: 0"},
    {9, 10, "3: -1..1; 2: -1, 2; 1: -1, 2; 0: -1..1; -1: -1; -2: -1; -3: -1..2"},
};

TEST(DrawPlanetSymbol, SignsOfThePlanets) {
  for (const Sign& s : kSigns) {
    SCOPED_TRACE(s.body);
    StartScreen(16);
    DrawPlanetSymbol(100, 100, static_cast<int16_t>(s.body));
    const PixelMap pixels = ScreenPixels();
    EXPECT_EQ(Offsets(pixels, 100, 100), Figure(s.rows));
    for (const auto& [p, v] : pixels) EXPECT_EQ(v, s.logical_colour);
  }
}

TEST(DrawPlanetSymbol, ColoursOnEachScreen) {
  // White for the Sun, Mercury and Venus; yellow for Mars to Saturn; light green beyond.
  struct Case {
    int mode;
    int white, yellow, green;
  };
  for (const Case& c : {Case{4, 3, 3, 3}, Case{6, 1, 1, 1}, Case{14, 15, 14, 10}, Case{15, 5, 5, 5},
                        Case{16, 15, 14, 10}}) {
    SCOPED_TRACE(c.mode);
    for (int body = 1; body <= 9; ++body) {
      StartScreen(c.mode);
      DrawPlanetSymbol(100, 100, static_cast<int16_t>(body));
      // Bodies 3 and 6 are the last of their groups, so in mode 16 body 3 expects 15, body 4
      // expects 14 and body 7 expects 10.
      const int expected = body <= 3 ? c.white : (body <= 6 ? c.yellow : c.green);
      const PixelMap pixels = ScreenPixels();
      // With no pixels at all the loop below would pass without checking anything.
      EXPECT_FALSE(pixels.empty()) << body;
      for (const auto& [p, v] : pixels) EXPECT_EQ(v, expected) << body;
    }
  }
}

TEST(DrawPlanetSymbol, SunIsACircleWithADot) {
  for (int mode : {4, 16}) {
    SCOPED_TRACE(mode);
    StartScreen(mode);
    DrawPlanetSymbol(100, 100, 1);
    // The points are copied before the next StartScreen clears the screen. Colours are dropped
    // here, since the reference is drawn with value 15 in both modes.
    const PointSet sun = Points(ScreenPixels());
    StartScreen(mode);
    PlotPixel(0, 100, 100, 15);
    DrawCircle(0, 100, 100, mode == 4 ? 6 : 8, 15);
    EXPECT_EQ(sun, Points(ScreenPixels()));
  }
}

TEST(DrawPlanetSymbol, OtherNumbersDrawNothing) {
  // 0 and 10 lie just outside the valid range 1 to 9.
  for (int body : {0, 10, -1}) {
    StartScreen(16);
    DrawPlanetSymbol(100, 100, static_cast<int16_t>(body));
    EXPECT_TRUE(ScreenPixels().empty()) << body;
  }
}

const char* const kRing = "3: -1..1; 2: -2, 2; 1: -3, 3; 0: -3, 3; -1: -3, 3; -2: -2, 2; -3: -1..1";

// The null entry fills index 0, so that kNumbers[n] is the figure of number n.
const char* const kNumbers[] = {
    nullptr,
    "2: 0; 1: -1..0; 0: 0; -1: 0; -2: -1..1",
    "2: 0; 1: -1, 1; 0: 1; -1: 0; -2: -1..1",
    "2: -1..0; 1: 1; 0: -1..0; -1: 1; -2: -1..0",
    "2: 1; 1: 0..1; 0: -1, 1; -1: -2..2; -2: 1",
    "2: -1..1; 1: -1; 0: -1..0; -1: 1; -2: -1..0",
    "2: 0..1; 1: -1; 0: -1..1; -1: -1, 2; -2: 0..1",
    "1: -1..2; 0: 1; -1: 0; -2: -1",
    "2: 0..1; 1: -1, 2; 0: 0..1; -1: -1, 2; -2: 0..1",
    "2: 0..1; 1: -1, 1; 0: 0..1; -1: 1; -2: 1",
    "2: -1, 1; 1: -1..0, 2; 0: -1..0, 2; -1: -1..0, 2; -2: -1, 1",
};

TEST(DrawAsteroidSymbol, RingAndNumber) {
  const PointSet ring = Figure(kRing);
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    StartScreen(16);
    DrawAsteroidSymbol(100, 100, static_cast<int16_t>(n));
    // Ring and number are told apart by their pixel values in mode 16, 8 and 2.
    PointSet ring_got, number_got;
    for (const auto& [p, v] : ScreenPixels()) {
      const chart_test::Point offset{p.first - 100, p.second - 100};
      if (v == 8) ring_got.insert(offset);
      if (v == 2) number_got.insert(offset);
    }
    EXPECT_EQ(ring_got, ring);
    EXPECT_EQ(number_got, Figure(kNumbers[n]));
  }
  // Numbers just outside 1 to 10 still give the ring, with nothing inside it.
  for (int n : {0, 11}) {
    StartScreen(16);
    DrawAsteroidSymbol(100, 100, static_cast<int16_t>(n));
    EXPECT_EQ(Offsets(ScreenPixels(), 100, 100), ring) << n;
  }
}

TEST(DrawAsteroidSymbol, RingAndNumberColoursOnEachScreen) {
  struct Case {
    int mode, ring, number;  // ring 0: not shown
  };
  for (const Case& c :
       {Case{4, 2, 3}, Case{6, 0, 1}, Case{14, 8, 2}, Case{15, 1, 5}, Case{16, 8, 2}}) {
    SCOPED_TRACE(c.mode);
    StartScreen(c.mode);
    DrawAsteroidSymbol(100, 100, 7);
    // Pixels are read directly because ScreenPixels leaves out zeros, and mode 6 expects a ring of
    // value 0. Rows count downwards: on the 350-row screen, offset y = 3 is row 350 - 100 - 3 =
    // 247.
    for (const auto& p : Figure(kRing))
      EXPECT_EQ(ReadPixel(0, 100 + p.first, screen_height - 100 - p.second), c.ring);
    for (const auto& p : Figure(kNumbers[7]))
      EXPECT_EQ(ReadPixel(0, 100 + p.first, screen_height - 100 - p.second), c.number);
  }
}

// A chart of 2026 December 22, 20:00 UT at latitude 51.5 degrees, at a magnification that
// puts the whole sky, the part below the horizon included, on the EGA screen.
void StartWholeSkyChart() {
  StartScreen(16);
  latitude = 51.5 * std::numbers::pi / 180;
  SetScreenGeometry();
  magnification = 0.3;
  julian_day = JulianDay(2026, 12, 22);
  ut_hours = 20;
  // No longitude is taken off, so this serves as the local time too.
  local_sidereal_time = SiderealTime(julian_day, ut_hours);
  ComputeSolarElements();
}

// Where the position just computed lands, or nothing.
bool Projected(int16_t& x, int16_t& y) {
  // An invalid position is not projected, and x and y then keep their old values.
  return object_valid && ProjectObject(x, y);
}

TEST(DrawPlanets, BodiesWithoutAPositionAreLeftOut) {
  StartWholeSkyChart();
  // Orbits that the elements cannot give for every planet: only the Sun remains.
  for (int n = 2; n <= 9; ++n) planet_table[n].eccentricity[1] = 1.5;
  DrawPlanets();
  const PointSet drawn = Points(ScreenPixels());
  // Computed again so that object_ra and object_dec hold the Sun's place, whatever DrawPlanets
  // left in them.
  PlanetPosition(1);
  EXPECT_DOUBLE_EQ(sun_ra, object_ra);
  EXPECT_DOUBLE_EQ(sun_dec, object_dec);
  // Used to redraw the Sun, then to measure its distance from (320, 175) against a horizon radius
  // of 230 * 0.3 = 69 pixels.
  int16_t x = 0, y = 0;
  ASSERT_TRUE(Projected(x, y));
  // Clears the screen but keeps the chart's state, which StartScreen would reset.
  SetVideoMode(16);
  DrawPlanetSymbol(x, y, 1);
  EXPECT_EQ(drawn, Points(ScreenPixels()));
  // The Sun of a December evening lies below the horizon, outside its circle.
  EXPECT_GT(std::hypot(x - 320.0, (y - 175.0) / 0.75), 230 * 0.3);
}

// The precise sky draws the same symbols at the precise places of the chart's instant, and
// the chart differs from the classic one (the Sun alone has moved 3.7' by 20 h UT).
TEST(DrawPlanets, PreciseSkyDrawsTheSymbolsAtThePrecisePlaces) {
  StartWholeSkyChart();
  const PixelMap classic = (DrawPlanets(), ScreenPixels());
  SetVideoMode(16);
  precise_sky = 1;
  // The instant and the Earth are prepared before drawing, and the PrecisePlanetPosition calls
  // below rely on the same preparation.
  ComputeChartInstant();
  PrepareEarth();
  DrawPlanets();
  const PixelMap precise = ScreenPixels();
  EXPECT_NE(precise, classic);
  SetVideoMode(16);
  for (int16_t n = 1; n <= 9; ++n) {
    PrecisePlanetPosition(n);
    int16_t x = 0, y = 0;
    if (Projected(x, y)) DrawPlanetSymbol(x, y, n);
  }
  // Pixel values are compared as well as points, so the order of drawing matters where signs of
  // different colours overlap.
  EXPECT_EQ(precise, ScreenPixels());
}

TEST(DrawAsteroids, PresentAsteroidsWithAnOrbitAreDrawn) {
  StartWholeSkyChart();
  AsteroidRecord ceres;
  ceres.present = 1;
  ceres.epoch_year = 2026;
  ceres.epoch_month = 11;
  ceres.epoch_day = 21;
  ceres.mean_anomaly = 2.0;
  ceres.perihelion_argument = 1.3;
  ceres.node_longitude = 1.4;
  // Radians per day, in step with the semi-major axis: 0.0172 / 2.77^1.5 is about 0.0037.
  ceres.daily_motion = 0.0037;
  ceres.semi_major_axis = 2.77;
  ceres.eccentricity = 0.08;
  ceres.inclination = 0.18;
  // Slots 5 and 7 differ from slot 3 in one field each. If 7 were drawn, its number would land on
  // that of 3 and the comparison would fail.
  asteroid_table[3] = ceres;
  asteroid_table[5] = ceres;
  asteroid_table[5].eccentricity = 1.0;  // no orbit: left out
  asteroid_table[7] = ceres;
  asteroid_table[7].present = 0;  // not in the file
  DrawAsteroids();
  const auto drawn = ScreenPixels();
  AsteroidPosition(3);
  int16_t x = 0, y = 0;
  ASSERT_TRUE(Projected(x, y));
  SetVideoMode(16);
  DrawAsteroidSymbol(x, y, 3);
  EXPECT_EQ(drawn, ScreenPixels());
}

}  // namespace
}  // namespace zq
