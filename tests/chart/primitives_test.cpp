// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/primitives.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "chart_fixture.h"
#include "core/program_state.h"
#include "pc/video.h"

namespace zq {
namespace {

using chart_test::Figure;
using chart_test::Offsets;
using chart_test::Points;
using chart_test::PointSet;
using chart_test::ScreenPixels;
using chart_test::StartScreen;

TEST(WrapValue, BringsValuesIntoTheRange) {
  struct Case {
    int16_t a, m, expected;
  };
  const Case cases[] = {{-30, 360, 330}, {720, 360, 0},      {359, 360, 359}, {360, 360, 0},
                        {-360, 360, 0},  {-32768, 360, 352}, {32767, 360, 7}, {5, 1, 0}};
  for (const Case& c : cases) EXPECT_EQ(WrapValue(c.a, c.m), c.expected) << c.a << " " << c.m;
}

TEST(PlotPixel, ClipsToTheScreenAndTurnsYIntoARow) {
  StartScreen(16);
  for (auto [x, y] : {std::pair{-1, 100},
                      {640, 100},
                      {100, -1},
                      {100, 0},
                      {100, 350},
                      {-40000, 70000},
                      {2000000000, 5}})
    PlotPixel(0, x, y, 15);
  EXPECT_TRUE(ScreenPixels().empty());
  PlotPixel(0, 5, 349, 9);
  PlotPixel(0, 639, 1, 10);
  EXPECT_EQ(ReadPixel(0, 5, 1), 9);
  EXPECT_EQ(ReadPixel(0, 639, 349), 10);
  EXPECT_EQ(ScreenPixels().size(), 2u);
  // Other pages are left alone.
  PlotPixel(1, 6, 349, 4);
  EXPECT_EQ(ReadPixel(1, 6, 1), 4);
  EXPECT_EQ(ReadPixel(0, 6, 1), 0);
}

TEST(DrawLine, StepsAcrossOrUpAndDownWithBothEnds) {
  struct Case {
    int x1, y1, x2, y2;
    PointSet expected;  // offsets from the first point
  };
  const Case cases[] = {
      {0, 0, 3, 1, {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {3, 1}}},
      {10,
       10,
       7,
       15,
       {{0, 0}, {0, 1}, {-1, 1}, {-1, 2}, {-1, 3}, {-2, 3}, {-2, 4}, {-3, 4}, {-3, 5}}},
      {5, 5, 5, 8, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
      {5, 5, 5, 2, {{0, 0}, {0, -1}, {0, -2}, {0, -3}}},
      {5, 5, 2, 5, {{0, 0}, {-1, 0}, {-2, 0}, {-3, 0}}},
      {7, 7, 7, 7, {{0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
    StartScreen(16);
    // Drawn away from the screen's lower edge, where y = 0 is not shown.
    const int ox = 100, oy = 100;
    DrawLine(0, ox + c.x1, oy + c.y1, ox + c.x2, oy + c.y2, 12);
    const auto pixels = ScreenPixels();
    EXPECT_EQ(Offsets(pixels, ox + c.x1, oy + c.y1), c.expected);
    for (const auto& [p, v] : pixels) EXPECT_EQ(v, 12);
  }
}

TEST(DrawLine, LongLinesPartlyBeyondSixteenBitsStayInPlace) {
  StartScreen(16);
  // A vertical line whose upper end lies beyond y = 32767 covers column 300 from y = 10 up.
  DrawLine(0, 300, 10, 300, 40000, 15);
  PointSet expected;
  for (int y = 10; y < 350; ++y) expected.insert({300, y});
  EXPECT_EQ(Points(ScreenPixels()), expected);
  // A line wholly above the screen, that 16-bit arithmetic would wrap across it, leaves
  // nothing.
  StartScreen(16);
  DrawLine(0, 320, 34675, 320, 19342, 15);
  DrawLine(0, 100, 33000, 500, 40000, 15);
  EXPECT_TRUE(ScreenPixels().empty());
}

TEST(DrawCircle, SmallCirclesOnTheEgaScreen) {
  struct Case {
    int r;
    PointSet expected;
  };
  const Case cases[] = {
      {1, {{0, 1}, {-1, 0}, {0, -1}, {1, 0}}},
      {2,
       {{2, 0},
        {2, 1},
        {1, 2},
        {0, 2},
        {-1, 2},
        {-2, 1},
        {-2, 0},
        {-2, -1},
        {-1, -2},
        {0, -2},
        {1, -2},
        {2, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    StartScreen(16);
    DrawCircle(0, 200, 100, c.r, 14);
    EXPECT_EQ(Offsets(ScreenPixels(), 200, 100), c.expected);
  }
}

TEST(DrawCircle, RadiusEightIsSquashedByTheAspect) {
  StartScreen(16);
  DrawCircle(0, 200, 100, 8, 14);
  const PointSet got = Offsets(ScreenPixels(), 200, 100);
  EXPECT_EQ(got.size(), 44u);
  int min_x = 0, max_x = 0, min_y = 0, max_y = 0;
  for (auto [x, y] : got) {
    min_x = std::min(min_x, x), max_x = std::max(max_x, x);
    min_y = std::min(min_y, y), max_y = std::max(max_y, y);
    // The walk is symmetric about both axes.
    EXPECT_TRUE(got.count({-x, y}) && got.count({x, -y})) << x << "," << y;
  }
  EXPECT_EQ(min_x, -8);
  EXPECT_EQ(max_x, 8);
  EXPECT_EQ(min_y, -6);
  EXPECT_EQ(max_y, 6);
  EXPECT_FALSE(got.count({0, 0}));
}

TEST(DrawCircle, ExtendedAspectRoundsTheHalfUp) {
  // 0.46 x 75 = 34.5 would round to the even 34; the stored aspect is a little larger.
  StartScreen(6);
  DrawCircle(0, 320, 100, 75, 1);
  int top = 0, bottom = 1000;
  for (auto [p, v] : ScreenPixels())
    top = std::max(top, p.second), bottom = std::min(bottom, p.second);
  EXPECT_EQ(top, 135);
  EXPECT_EQ(bottom, 65);
}

TEST(DrawCircle, HugeAndDegenerateRadiiEnd) {
  StartScreen(16);
  DrawCircle(0, 320, 175, 0, 15);
  DrawCircle(0, 320, 175, -5, 15);
  EXPECT_TRUE(ScreenPixels().empty());
  // The horizon at magnification 100 with the window centre on the horizon: the bottom of
  // the circle crosses the chart centre, the rest is far off the screen.
  DrawCircle(0, 320, 17425, 23000, 15);
  const auto pixels = ScreenPixels();
  ASSERT_FALSE(pixels.empty());
  EXPECT_TRUE(pixels.count({320, 175}));
  for (const auto& [p, v] : pixels) {
    EXPECT_GE(p.second, 175);
    EXPECT_LE(p.second, 177);
  }
}

// Offsets of the arc drawn about (200, 100) in mode 16.
PointSet Arc(int16_t a, int16_t b, int16_t rotation, int16_t start, int16_t end) {
  StartScreen(16);
  DrawEllipseArc(0, 200, 100, a, b, rotation, start, end, 15);
  return Offsets(ScreenPixels(), 200, 100);
}

TEST(DrawEllipseArc, HalfArcsFromZeroToOneHundredEighty) {
  EXPECT_EQ(Arc(8, 0, 0, 0, 180), Figure("0: -8..8"));
  EXPECT_EQ(Arc(8, 8, 0, 0, 180),
            Figure("0: -8, 8; 3: -7, 7; 4: -6, 6; 5: -5..-4, 4..5; 6: -3..3"));
  // Rotated a quarter turn anticlockwise the bulge points left. The cosine of 90 degrees is
  // not exactly 0 in double precision, which tips the halfway rows -1.5 (X = -2) upwards.
  EXPECT_EQ(Arc(8, 8, 90, 0, 180),
            Figure("6: 0; 5: -4; 4: -6..-5; 3: -7; 2: -8..-7; 1: -8; 0: -8; -1: -8; -2: -7; "
                   "-3: -7; -4: -6..-5; -5: -4; -6: 0"));
}

TEST(DrawEllipseArc, ArcsAcrossZeroDegreesAndNegativeAngles) {
  // From 270 to 90 degrees (through 0): the right half of the circle.
  const PointSet right = Arc(8, 8, 0, 270, 90);
  EXPECT_TRUE(right.count({8, 0}));
  for (auto [x, y] : right) EXPECT_GE(x, 0) << x << "," << y;
  EXPECT_TRUE(right.count({0, 6}));
  EXPECT_TRUE(right.count({0, -6}));
  // Angles are brought into 0..359 first.
  EXPECT_EQ(Arc(8, 8, 0, -90, 450), right);
  // A whole turn from 0 back to 0.
  const PointSet whole = Arc(8, 8, 0, 0, 0);
  EXPECT_TRUE(whole.count({0, -6}) && whole.count({0, 6}) && whole.count({-8, 0}));
}

TEST(DrawEllipseArc, DegenerateSemiAxesEnd) {
  EXPECT_TRUE(Arc(0, 5, 0, 0, 180).empty());
  EXPECT_TRUE(Arc(-3, 5, 0, 0, 180).empty());
  EXPECT_FALSE(Arc(1, 1, 0, 0, 360).empty());
  // Beyond the 16-bit square of the semi-axis the arc is still drawn and ends.
  StartScreen(16);
  DrawEllipseArc(0, 320, 175, 300, 300, 0, 0, 180, 15);
  EXPECT_EQ(ReadPixel(0, 320 + 300, 350 - 175), 15);
  EXPECT_EQ(ReadPixel(0, 320 - 300, 350 - 175), 15);
}

}  // namespace
}  // namespace zq
