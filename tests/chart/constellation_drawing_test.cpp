// SPDX-License-Identifier: GPL-3.0-or-later
// The constellation figures meet their stars: every line of the shipped figures whose two
// ends are linked to shipped stars above the horizon ends on the pixels where those stars are
// drawn, on every screen type, on the precise sky far from J2000 and on the classic one.
#include "chart/constellation_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "astro/calendar.h"
#include "astro/object_place.h"
#include "astro/star_places.h"
#include "astro/time_scales.h"
#include "chart/chart_text.h"
#include "chart/drawn_objects.h"
#include "chart/sky_extras.h"
#include "chart/stars.h"
#include "chart_fixture.h"
#include "core/catalogues.h"
#include "core/chart_extras.h"
#include "core/constellations.h"
#include "test_files.h"

namespace zq {
namespace {

using chart_test::PixelMap;
using chart_test::ScreenPixels;
using chart_test::StartScreen;

constexpr double kPi = std::numbers::pi;

// The shipped catalogues over a fresh screen in `mode`, the chart at `year`-03-21 21 h UT
// seen from `north` degrees of latitude, 10 E.
void StartShippedChart(int mode, bool precise, int year, double north = 40) {
  StartScreen(mode);
  precise_sky = precise ? 1 : 0;
  latitude = north * kPi / 180;
  longitude = -10 * kPi / 180;
  SetScreenGeometry();
  magnification = 1;
  const test_files::TempFolder folder(test_files::TempFolder::kEnter);
  AllocateStarBlocks();
  SetCatalogueDirectory(ZODIQUE_SOURCE_DIR "/data");
  LoadCatalogues();
  SetCatalogueDirectory("");
  julian_day = JulianDay(year, 3, 21);
  ut_hours = 21;
  sidereal_time = SiderealTime(julian_day, ut_hours);
  local_sidereal_time = sidereal_time - longitude * 12 / kPi;
  ComputeChartInstant();
}

// The loaded star a figure end is linked to, or null.
const StarRecord* LinkedStar(const StarLink& link, int& star_class, int& record) {
  if (link.star_class < 1 || link.star_class > kStarClasses || link.index < 0 ||
      link.index >= class_count[link.star_class])
    return nullptr;
  star_class = link.star_class;
  record = link.index;
  return &star_block[star_class][record];
}

TEST(ConstellationDrawingTest, FigureLinesEndOnThePixelsOfTheirStars) {
  struct Case {
    bool precise;
    int year;
  };
  for (int mode : {4, 6, 14, 15, 16}) {
    for (const Case c : {Case{true, 1200}, Case{false, 2026}}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", year " << c.year);
      StartShippedChart(mode, c.precise, c.year);
      ASSERT_FALSE(figure_segments.empty());
      // The figures alone on a black screen, their points taken from the stars drawn (and,
      // with mode 6, from the places of stars that no star loop drew).
      StartChartExtras();
      if (mode != 6) DrawStars();
      SetVideoMode(mode);
      chart_extras.figures = 1;
      DrawChartExtras();
      const PixelMap figures = ScreenPixels();
      if (mode == 6) DrawStars();
      const CatalogueCarry carry = StarCarryOfChart();
      int ends_checked = 0;
      for (const FigureSegment& segment : figure_segments) {
        int ca = 0, ra = 0, cb = 0, rb = 0;
        const StarRecord* a = LinkedStar(segment.from_star, ca, ra);
        const StarRecord* b = LinkedStar(segment.to_star, cb, rb);
        if (!a || !b) continue;
        int16_t xy[2][2];
        bool above = true;
        for (int k = 0; k < 2; ++k) {
          PlaceStar(carry, k == 0 ? *a : *b, object_ra, object_dec);
          ASSERT_TRUE(ProjectObject(xy[k][0], xy[k][1]));
          above = above && zenith_distance < 80 * kPi / 180;
        }
        if (!above) continue;
        for (int k = 0; k < 2; ++k) {
          const int x = xy[k][0], y = xy[k][1];
          if (x < 0 || x >= screen_width || y < 1 || y >= screen_height) continue;
          const auto pixel = figures.find({x, y});
          ASSERT_NE(pixel, figures.end()) << (k == 0 ? a : b)->name;
          EXPECT_EQ(pixel->second, FigureValue());
          // The star is drawn there, over the line.
          DrawnObject drawn;
          EXPECT_TRUE(FindDrawnObject(0,
                                      {DrawnKind::kStar, static_cast<int16_t>(k == 0 ? ca : cb),
                                       static_cast<int16_t>(k == 0 ? ra : rb), 0, 0},
                                      drawn));
          EXPECT_EQ(drawn.x, x);
          EXPECT_EQ(drawn.y, y);
          ++ends_checked;
        }
      }
      EXPECT_GT(ends_checked, 100);
    }
  }
}

// A line that rises from below the horizon is drawn to its lower end too, on skies far from
// J2000 (the stars' motion) and at every latitude: the points below the horizon that are left
// unprojected are only those whose lines all stay below it.
TEST(ConstellationDrawingTest, LinesCrossingTheHorizonReachTheirLowerEnds) {
  struct Case {
    bool precise;
    int year;
    double north;
  };
  int lower_ends = 0;
  for (const Case c : {Case{true, -3000, -45}, Case{true, 3500, 70}, Case{true, 1200, 0},
                       Case{false, 2026, -30}}) {
    SCOPED_TRACE(testing::Message() << "year " << c.year << ", latitude " << c.north);
    StartShippedChart(16, c.precise, c.year, c.north);
    magnification = 0.6;  // the sky below the horizon on the screen, out to 150 degrees
    StartChartExtras();
    chart_extras.figures = 1;
    DrawChartExtras();  // no stars drawn: every end is placed as the star's own place
    const PixelMap figures = ScreenPixels();
    const CatalogueCarry carry = StarCarryOfChart();
    const double scale = chart_radius * magnification * 2 / kPi;
    for (const FigureSegment& segment : figure_segments) {
      double xy[2][2], zenith[2];
      for (int k = 0; k < 2; ++k) {
        PlaceFigureEnd(carry, k == 0 ? segment.from : segment.to,
                       k == 0 ? segment.from_star : segment.to_star, object_ra, object_dec);
        int16_t x = 0, y = 0;
        ASSERT_TRUE(ProjectObject(x, y));
        xy[k][0] = x;
        xy[k][1] = y;
        zenith[k] = zenith_distance;
      }
      // One end well above the horizon, the other well below it and on the screen, the line
      // not stretched by the projection.
      const int low = zenith[0] > zenith[1] ? 0 : 1;
      if (zenith[1 - low] > 88 * kPi / 180 || zenith[low] < 92 * kPi / 180 ||
          zenith[low] > 140 * kPi / 180)
        continue;
      const double dx = xy[0][0] - xy[1][0], dy = (xy[0][1] - xy[1][1]) / pixel_aspect;
      if (std::hypot(dx, dy) > 2 * (zenith[low] - zenith[1 - low]) * scale) continue;
      const int x = static_cast<int>(xy[low][0]), y = static_cast<int>(xy[low][1]);
      if (x < 0 || x >= screen_width || y < 1 || y >= screen_height) continue;
      EXPECT_TRUE(figures.count({x, y}))
          << "a line of " << constellation_table[segment.constellation].abbreviation;
      ++lower_ends;
    }
  }
  EXPECT_GT(lower_ends, 10);
}

// The lines are below the stars: every pixel of the stars drawn alone is the same with the
// figures on.
TEST(ConstellationDrawingTest, StarsStandOverTheLines) {
  StartShippedChart(16, true, 2026);
  StartChartExtras();
  DrawStars();
  const PixelMap stars = ScreenPixels();
  SetVideoMode(16);
  chart_extras.figures = 1;
  StartChartExtras();
  DrawStars();
  DrawChartExtras();
  const PixelMap both = ScreenPixels();
  EXPECT_GT(both.size(), stars.size());
  for (const auto& [point, value] : stars) {
    const auto now = both.find(point);
    ASSERT_NE(now, both.end());
    EXPECT_EQ(now->second, value) << point.first << "," << point.second;
  }
}

// A name is centred on its place and left out where it would meet a label.
TEST(ConstellationDrawingTest, NamesAreCentredAndGiveWayToLabels) {
  StartShippedChart(16, false, 2026);
  const int orion = FindConstellation("Ori");
  ASSERT_GE(orion, 0);
  const ConstellationLabel& label = constellation_table[orion].labels.at(0);
  object_ra = label.place.ra;
  object_dec = label.place.dec;
  int16_t x = 0, y = 0;
  ASSERT_TRUE(ProjectObject(x, y));
  ChartLabelSpace().Clear();
  DrawConstellationNames();
  const int w = ChartTextWidth("Orion"), h = ChartTextHeight();
  const ChartBox expected{x - w / 2, y - h / 2, x - w / 2 + w - 1, y - h / 2 + h - 1};
  bool found = false;
  for (const ChartBox& box : ChartLabelSpace().Boxes())
    found = found || (box.left == expected.left && box.top == expected.top &&
                      box.right == expected.right && box.bottom == expected.bottom);
  if (expected.left >= 0 && expected.right < screen_width && expected.bottom >= 1 &&
      expected.top < screen_height) {
    EXPECT_TRUE(found);
  }
  // With that place taken by a label first, Orion's name stays out.
  ChartLabelSpace().Clear();
  ChartLabelSpace().Take({x - 1, y - 1, x + 1, y + 1});
  DrawConstellationNames();
  for (const ChartBox& box : ChartLabelSpace().Boxes())
    EXPECT_FALSE(box.left == expected.left && box.top == expected.top);
}

}  // namespace
}  // namespace zq
