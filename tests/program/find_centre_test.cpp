// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/find_centre.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "astro/object_place.h"
#include "chart/found_mark.h"
#include "chart/projection.h"
#include "core/catalogues.h"
#include "core/name_index.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "find_chart.h"
#include "pc/clock.h"
#include "pc/video.h"
#include "program/main_cycle.h"
#include "shown_page.h"

namespace zq {
namespace {

constexpr double kPi = std::numbers::pi;

// The chart of find_chart.h, magnified three times.
class FindCentreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    find_chart::StartFindChart();
    magnification = 3;
  }
  void TearDown() override { UseRealClock(); }

  static NameMatch Named(const char* text) {
    NameMatch m;
    EXPECT_TRUE(LookUpName(text, m)) << text;
    return m;
  }
  // The first chart with a centring asked for; the line it wrote on the error output.
  static std::string DrawCentredOn(const NameMatch& m) {
    RequestCentreOn(m, true);
    testing::internal::CaptureStderr();
    DrawFirstChart();
    return testing::internal::GetCapturedStderr();
  }
};

// Above the horizon the object is drawn at the chart's centre (within the rounding of the
// centre to whole degrees: some 3 pixels at this magnification).
TEST_F(FindCentreTest, AnObjectAboveTheHorizonIsDrawnAtTheCentre) {
  struct Case {
    const char* name;
    const char* line_start;
  };
  const Case cases[] = {
      {"Betelgeuse",
       "zodique: Betelgeuse (star, alf Ori, 58 Ori, HIP 27989, magnitude 0.45, in Ori)"},
      {"Mars", "zodique: Mars (planet, in Gem): altitude"},
      {"M31", "zodique: M31 (Messier object, Andromeda, NGC 224, spiral galaxy, in And): altitude"},
      {"Ursa Major", "zodique: Ursa Major (constellation, UMa): altitude"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NameMatch m = Named(c.name);
    const std::string line = DrawCentredOn(m);
    EXPECT_EQ(line.rfind(c.line_start, 0), 0u) << line;
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    EXPECT_EQ(line.find("below"), std::string::npos) << line;
    EXPECT_EQ(found_object.object, m.object);
    EXPECT_EQ(centre_altitude, Radians(setup_values.centre_altitude));
    EXPECT_EQ(centre_azimuth, Radians(setup_values.centre_azimuth));

    double ra = 0, dec = 0;
    ASSERT_TRUE(PlaceOfObject(m.object, ra, dec));
    object_ra = ra;
    object_dec = dec;
    int16_t x = 0, y = 0;
    ASSERT_TRUE(ProjectObject(x, y));
    EXPECT_LE(std::abs(x - chart_centre_x), 4);
    EXPECT_LE(std::abs(y - chart_centre_y), 4);
  }
}

// Below the horizon the chart looks at the horizon under the object, and says so.
TEST_F(FindCentreTest, AnObjectBelowTheHorizonCentresTheHorizonBelowIt) {
  const NameMatch sun = Named("Sun");
  const std::string line = DrawCentredOn(sun);
  EXPECT_EQ(line.rfind("zodique: Sun (in Aqr): altitude -", 0), 0u) << line;
  EXPECT_NE(line.find("below the horizon"), std::string::npos) << line;
  EXPECT_EQ(setup_values.centre_altitude, 0);
  double ra = 0, dec = 0, altitude = 0, azimuth = 0;
  ASSERT_TRUE(PlaceOfObject(sun.object, ra, dec));
  HorizonOfPlace(ra, dec, altitude, azimuth);
  EXPECT_LT(altitude, 0);
  EXPECT_EQ(setup_values.centre_azimuth, std::lround(azimuth * 180 / kPi));
}

// The centring is for one chart: the next keeps the centre it is given.
TEST_F(FindCentreTest, OneChartOnly) {
  DrawCentredOn(Named("Betelgeuse"));
  setup_values.centre_altitude = 90;
  centre_altitude = kPi / 2;
  EXPECT_EQ(DrawCentredOn(Named("Betelgeuse")).empty(), false);
  const std::string none = [] {
    testing::internal::CaptureStderr();
    DrawFirstChart();
    return testing::internal::GetCapturedStderr();
  }();
  EXPECT_EQ(none, "");
}

// An object that has no place (an asteroid whose elements give no orbit) leaves the centre.
TEST_F(FindCentreTest, AnObjectWithoutPlaceLeavesTheCentre) {
  asteroid_table[1].eccentricity = 1.5;
  setup_values.centre_altitude = 77;
  const std::string line = DrawCentredOn(Named("Ceres"));
  EXPECT_NE(line.find("has no place"), std::string::npos) << line;
  EXPECT_EQ(setup_values.centre_altitude, 77);
  EXPECT_EQ(found_object.object.kind, ObjectKind::kNone);
}

// The text of `page`'s row from the column on, as long as `length`.
std::string RowText(int page, int row, int column, std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i)
    text.push_back(
        static_cast<char>(ReadTextCell(page, row, column + static_cast<int>(i)).character));
  return text;
}

// On every screen type the found object has its strokes on the chart, left, right, above and
// below it, in the screen's light red, and its line in the top right, chart after chart; once
// it is forgotten the chart is the one drawn without it.
TEST_F(FindCentreTest, TheFoundObjectIsMarkedOnEveryScreenType) {
  for (int mode : {4, 6, 14, 15, 16}) {
    SCOPED_TRACE(mode);
    screen_mode = static_cast<int16_t>(mode);
    found_object = {};
    SetScreenGeometry();
    const NameMatch m = Named("Betelgeuse");
    DrawCentredOn(m);
    found_object = {};
    DrawFirstChart();
    const std::vector<uint8_t> plain = test_page::ShownPixels();
    found_object = m;
    for (int chart = 0; chart < 2; ++chart) {
      SCOPED_TRACE(chart);
      DrawFirstChart();
      Sighting sighting;
      ASSERT_TRUE(SightObject(m.object, sighting));
      object_ra = sighting.ra;
      object_dec = sighting.dec;
      int16_t x = 0, y = 0;
      ASSERT_TRUE(ProjectObject(x, y));
      const int column = x, row = screen_height - y;
      const int red = colour_map[12];
      for (int d = 5; d <= 11; ++d) {
        EXPECT_EQ(ReadPixel(visible_page, column + d, row), red) << d;
        EXPECT_EQ(ReadPixel(visible_page, column - d, row), red) << d;
      }
      const int up = static_cast<int>(std::lround(8 * static_cast<double>(pixel_aspect)));
      EXPECT_EQ(ReadPixel(visible_page, column, row - up), red);
      EXPECT_EQ(ReadPixel(visible_page, column, row + up), red);
      EXPECT_EQ(RowText(visible_page, 0, FoundTextColumn(), 17), "Betelgeuse (star,");
    }
    found_object = {};
    DrawFirstChart();
    EXPECT_EQ(test_page::ShownPixels(), plain);
  }
}

// The line of the found object in rows of the text corner's width.
TEST(FlowWordsTest, WordsGoOnTheNextRowThatHoldsThem) {
  struct Case {
    const char* text;
    int width, rows;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"Mars (planet, in Leo): altitude 1.0", 40, 3, {"Mars (planet, in Leo): altitude 1.0"}},
      {"Mars (planet, in Leo): altitude 1.0",
       12,
       6,
       {"Mars", "(planet, in", "Leo):", "altitude 1.0"}},
      {"Mars (planet, in Leo): altitude 1.0",
       11,
       6,
       {"Mars", "(planet, in", "Leo):", "altitude", "1.0"}},
      {"Mars (planet, in Leo): altitude 1.0", 12, 2, {"Mars", "(planet, in"}},
      {"Betelgeuse  x", 4, 3, {"Bete", "x"}},
      {"  ", 10, 2, {}},
      {"Mars", 0, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FlowWords(c.text, c.width, c.rows), c.expected);
  }
}

}  // namespace
}  // namespace zq
