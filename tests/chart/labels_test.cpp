// SPDX-License-Identifier: GPL-3.0-or-later
// Labels beside the symbols, never over one another, and the compass points on the horizon.
#include "chart/labels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chart/chart_text.h"
#include "chart/drawn_objects.h"
#include "chart/sky_extras.h"
#include "chart/stars.h"
#include "chart_fixture.h"
#include "core/chart_extras.h"

namespace zq {
namespace {

using chart_test::PixelMap;
using chart_test::PlaceAt;
using chart_test::ScreenPixels;
using chart_test::StartScreen;

constexpr int kModes[] = {4, 6, 14, 15, 16};
constexpr double kDegree = std::numbers::pi / 180;

// A crowd of 60 bright stars within a few degrees of the zenith, named S0 .. S59, so that most
// labels must give way to others.
void CrowdOfStars() {
  AllocateStarBlocks();
  for (int i = 0; i < 60; ++i) {
    PlaceAt((1 + (i % 6)) * kDegree, i * 37 * kDegree);
    StarRecord& star = star_block[1][class_count[1]++];
    star.ra = object_ra;
    star.dec = object_dec;
    star.magnitude = 0;
    star.colour = 15;
    star.name = "S" + std::to_string(i);
  }
}

bool Inside(const ChartBox& box, int x, int y) {
  return x >= box.left && x <= box.right && y >= box.bottom && y <= box.top;
}

// On every screen: no two label boxes meet, every pixel the labels change lies in a box, and
// where the crowd leaves no room a label is left out rather than written over another.
TEST(LabelsTest, LabelsNeverOverlapAndStayInTheirBoxes) {
  for (int mode : kModes) {
    SCOPED_TRACE(mode);
    StartScreen(mode);
    CrowdOfStars();
    StartChartExtras();
    DrawStars();
    const PixelMap before = ScreenPixels();
    chart_extras.labels = 1;
    chart_extras.label_limit = 6;
    DrawChartExtras();
    const std::vector<ChartBox>& boxes = ChartLabelSpace().Boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_FALSE(BoxesOverlap(boxes[i], boxes[j])) << i << " and " << j;
    // The status lines' box and fewer labels than stars: the crowd was thinned.
    EXPECT_GT(boxes.size(), 2u);
    EXPECT_LT(boxes.size(), 61u);
    const PixelMap after = ScreenPixels();
    for (const auto& [point, value] : after) {
      const auto was = before.find(point);
      if (was != before.end() && was->second == value) continue;
      bool in_box = false;
      for (const ChartBox& box : boxes) in_box = in_box || Inside(box, point.first, point.second);
      EXPECT_TRUE(in_box) << point.first << "," << point.second;
    }
  }
}

// Each label stands beside its own symbol: its box begins a few pixels from the star.
TEST(LabelsTest, ALabelStandsBesideItsSymbol) {
  StartScreen(16);
  AllocateStarBlocks();
  PlaceAt(20 * kDegree, 30 * kDegree);
  StarRecord& star = star_block[1][class_count[1]++];
  star.ra = object_ra;
  star.dec = object_dec;
  star.name = "Rigil_Kentaurus";
  StartChartExtras();
  DrawStars();
  ASSERT_EQ(DrawnObjects(0).size(), 1u);
  const DrawnObject drawn = DrawnObjects(0)[0];
  EXPECT_EQ(LabelText(drawn), "Rigil Kentaurus");
  chart_extras.labels = 1;
  DrawChartExtras();
  const ChartBox& box = ChartLabelSpace().Boxes().back();
  EXPECT_EQ(box.left, drawn.x + 5);
  EXPECT_EQ(box.right - box.left + 1, 15 * 8);
  EXPECT_TRUE(drawn.y >= box.bottom && drawn.y <= box.top);
}

// A star fainter than the limit gets no label.
TEST(LabelsTest, OnlyStarsAsBrightAsTheLimitAreLabelled) {
  StartScreen(16);
  AllocateStarBlocks();
  for (double magnitude : {0.5, 1.5, 1.6}) {
    PlaceAt((10 + 20 * magnitude) * kDegree, 0);
    StarRecord& star = star_block[1][class_count[1]++];
    star.ra = object_ra;
    star.dec = object_dec;
    star.magnitude = magnitude;
    star.name = "X";
  }
  StartChartExtras();
  DrawStars();
  chart_extras.labels = 1;
  chart_extras.label_limit = 1.5;
  DrawChartExtras();
  EXPECT_EQ(ChartLabelSpace().Boxes().size(), 1u + 2u);  // the status lines and two stars
}

// N, E, S and W stand just inside the horizon circle, the azimuth of each from the zenith as the
// projection has it, with the centre of the chart turned or tilted.
TEST(LabelsTest, CompassPointsStandInsideTheHorizonAtTheirAzimuths) {
  struct Case {
    int mode;
    double altitude, azimuth;  // window centre, degrees
  };
  for (const Case& c : {Case{16, 90, 0}, Case{4, 90, 40}, Case{6, 60, -90}, Case{15, 30, 180}}) {
    SCOPED_TRACE(c.mode);
    StartScreen(c.mode);
    centre_altitude = c.altitude * kDegree;
    centre_azimuth = c.azimuth * kDegree;
    magnification = 0.5;
    StartChartExtras();
    chart_extras.compass = 1;
    DrawChartExtras();
    const std::vector<ChartBox>& boxes = ChartLabelSpace().Boxes();
    ASSERT_EQ(boxes.size(), 4u);
    const double horizon = chart_radius * magnification;
    const double zy = chart_centre_y - pixel_aspect * chart_radius *
                                           (2 * centre_altitude / std::numbers::pi - 1) *
                                           magnification;
    const double azimuths[] = {180, -90, 0, 90};
    for (int k = 0; k < 4; ++k) {
      const double cx = (boxes[k].left + boxes[k].right) / 2.0;
      const double cy = (boxes[k].bottom + boxes[k].top) / 2.0;
      const double dx = cx - chart_centre_x, dy = (zy - cy) / static_cast<double>(pixel_aspect);
      EXPECT_NEAR(std::hypot(dx, dy), horizon - 8, 2.5) << k;
      const double turn = std::atan2(dx, dy) / kDegree;
      double expected = azimuths[k] - c.azimuth;
      expected = std::remainder(expected, 360);
      EXPECT_NEAR(std::remainder(turn - expected, 360), 0, 3) << k;
    }
  }
}

}  // namespace
}  // namespace zq
