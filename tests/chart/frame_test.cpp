// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

#include "chart/primitives.h"
#include "chart_fixture.h"
#include "core/program_state.h"
#include "pc/video.h"

namespace zq {
namespace {

using chart_test::Points;
using chart_test::PointSet;
using chart_test::ScreenPixels;
using chart_test::StartScreen;
constexpr double kPi = std::numbers::pi;

// The pixels a circle of its own would set, drawn on a cleared screen (what was drawn before
// must have been read already).
PointSet CirclePoints(int cx, int cy, int r) {
  SetVideoMode(screen_mode);
  DrawCircle(0, cx, cy, r, 15);
  return Points(ScreenPixels());
}

bool Contains(const PointSet& all, const PointSet& part) {
  return std::includes(all.begin(), all.end(), part.begin(), part.end());
}

void StartEgaChart(double centre_altitude_degrees, double mag) {
  StartScreen(16, 2);
  centre_altitude = centre_altitude_degrees * kPi / 180;
  magnification = mag;
}

TEST(DrawHorizon, CircleOfTheHorizonAboutTheZenith) {
  StartEgaChart(90, 1);
  DrawHorizon();
  const auto pixels = ScreenPixels();
  const PointSet expected = CirclePoints(320, 175, 230);
  EXPECT_EQ(Points(pixels), expected);
  EXPECT_TRUE(expected.count({550, 175}) && expected.count({90, 175}));
  EXPECT_TRUE(expected.count({320, 347}) && expected.count({320, 3}));
  for (const auto& [p, v] : pixels) EXPECT_EQ(v, 7);

  StartEgaChart(30, 1);
  DrawHorizon();
  const PointSet lower = Points(ScreenPixels());
  EXPECT_EQ(lower, CirclePoints(320, 290, 230));
}

TEST(DrawHorizon, StartUpWindowOnTheCgaScreenLeavesTopAndBottomOff) {
  StartScreen(6, 2);
  DrawHorizon();
  const auto pixels = ScreenPixels();
  EXPECT_EQ(Points(pixels), CirclePoints(320, 100, 240));
  EXPECT_TRUE(pixels.count({80, 100}) && pixels.count({560, 100}));
  for (const auto& [p, v] : pixels) EXPECT_NE(p.first, 320);
  // Dark scales are background on the two-colour screen.
  StartScreen(6, 1);
  DrawHorizon();
  EXPECT_TRUE(ScreenPixels().empty());
}

TEST(DrawScales, CirclesAndSpokesWithTheZenithAtTheCentre) {
  StartEgaChart(90, 1);
  DrawScales();
  const PointSet scales = Points(ScreenPixels());
  for (int r : {26, 51, 77, 102, 128, 153, 179, 204, 230}) {
    SCOPED_TRACE(r);
    EXPECT_TRUE(Contains(scales, CirclePoints(320, 175, r)));
    if (r != 26) {
      EXPECT_FALSE(Contains(scales, CirclePoints(320, 175, r - 1)));
    }
    if (r != 230) {
      EXPECT_FALSE(Contains(scales, CirclePoints(320, 175, r + 1)));
    }
  }
  // Spoke 1 from the horizon at (360, 345) to (324, 194).
  SetVideoMode(16);
  DrawLine(0, 360, 345, 324, 194, 15);
  EXPECT_TRUE(Contains(scales, Points(ScreenPixels())));
  // Spoke 18 runs down the screen from (320, 3) to (320, 156), spoke 36 up from (320, 347) to
  // (320, 194); inside the first circle nothing is drawn.
  for (int y = 3; y <= 156; ++y) EXPECT_TRUE(scales.count({320, y})) << y;
  for (int y = 194; y <= 347; ++y) EXPECT_TRUE(scales.count({320, y})) << y;
  for (int y : {2, 157, 175, 193, 348}) EXPECT_FALSE(scales.count({320, y})) << y;
}

TEST(DrawScales, WindowCentreAtThirtyDegrees) {
  StartEgaChart(30, 1);
  DrawScales();
  const PointSet scales = Points(ScreenPixels());
  for (int r : {26, 51, 77, 102, 128, 153})
    EXPECT_TRUE(Contains(scales, CirclePoints(320, 290, r)));
  // Spoke 18 from the southern horizon (320, 118) to (320, 271).
  for (int y = 118; y <= 271; ++y) EXPECT_TRUE(scales.count({320, y})) << y;
  for (int y : {117, 272}) EXPECT_FALSE(scales.count({320, y})) << y;
}

TEST(DrawScales, ObjectsOnTheGridFallOnItsLines) {
  // With the centre azimuth at 15 degrees the spokes lie at azimuths 15 + 10 k degrees, and an
  // object at such an azimuth, or at a zenith distance of 10 i degrees, falls on the grid.
  StartEgaChart(60, 1);
  latitude = 0;
  local_sidereal_time = 0;
  SetScreenGeometry();
  centre_azimuth = 15 * kPi / 180;
  DrawScales();
  const PointSet scales = Points(ScreenPixels());
  struct Case {
    double z, a;
  };
  for (const Case& c : {Case{45, 25}, Case{33, -35}, Case{70, 165}, Case{50, 7}, Case{30, 101}}) {
    SCOPED_TRACE(testing::Message() << c.z << " " << c.a);
    chart_test::PlaceAt(c.z * kPi / 180, c.a * kPi / 180);
    int16_t x = 0, y = 0;
    ASSERT_TRUE(ProjectObject(x, y));
    bool near = false;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) near = near || scales.count({x + dx, y + dy});
    EXPECT_TRUE(near) << x << "," << y;
  }
}

TEST(DrawScales, MagnificationMovesTheHorizonOffTheScreen) {
  StartEgaChart(90, 1.2);
  DrawScales();
  const PointSet scales = Points(ScreenPixels());
  // Spoke 18 starts at y = -32; its pixels from y = 1 up to 152 are drawn.
  for (int y = 1; y <= 152; ++y) EXPECT_TRUE(scales.count({320, y})) << y;
  EXPECT_FALSE(scales.count({320, 153}));
}

TEST(DrawScales, LargestMagnificationOnTheHorizonDrawsNothingWrapped) {
  // Magnification 100, window centre on the southern horizon: the zenith is at y = 17425,
  // the tops of the outer circles and the upper spoke ends lie beyond y = 32767. On the
  // screen there is only the bottom of the horizon circle and, with the scales, spoke 18 on
  // its way up from the horizon to the zenith.
  for (bool scales_drawn : {false, true}) {
    SCOPED_TRACE(scales_drawn);
    StartEgaChart(0, 100);
    if (scales_drawn) {
      DrawScales();
    } else {
      DrawHorizon();
    }
    const auto pixels = ScreenPixels();
    EXPECT_TRUE(pixels.count({320, 175}));
    EXPECT_TRUE(pixels.count({0, 177}) || pixels.count({0, 176}));
    for (const auto& [p, v] : pixels) {
      if (scales_drawn && p.first == 320) continue;
      EXPECT_GE(p.second, 175) << p.first;
      EXPECT_LE(p.second, 177) << p.first;
    }
    for (int y = 178; y < 350; ++y) EXPECT_EQ(pixels.count({320, y}), scales_drawn ? 1u : 0u) << y;
    for (int y = 1; y < 175; ++y) EXPECT_FALSE(pixels.count({320, y})) << y;
  }
}

}  // namespace
}  // namespace zq
