// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/find_centre.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "astro/object_place.h"
#include "chart/projection.h"
#include "core/catalogues.h"
#include "core/name_index.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "pc/clock.h"
#include "program/main_cycle.h"
#include "shipped_catalogues.h"
#include "test_state.h"

namespace zq {
namespace {

constexpr double kPi = std::numbers::pi;

// The shipped catalogues, a chart of 2025 March 1, 21 h UT at 50 N 10 E on the EGA screen.
class FindCentreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_state::ResetProgramAndPc();
    test_catalogues::LoadShippedCatalogues();
    SetFakeClock(2025, 3, 1, 21, 0, 0);
    clock_mode = 0;
    obs_year = 2025;
    obs_month = 3;
    obs_day = 1;
    obs_hour = 21;
    obs_minute = obs_second = 0;
    latitude = 50 * kPi / 180;
    longitude = -10 * kPi / 180;
    screen_mode = 16;
    magnification = 3;
    found_object = {};
    SetScreenGeometry();
  }
  void TearDown() override { UseRealClock(); }

  static NameMatch Named(const char* text) {
    NameMatch m;
    EXPECT_TRUE(LookUpName(text, m)) << text;
    return m;
  }
  // The first chart with a centring asked for; the line it wrote on the error output.
  static std::string DrawCentredOn(const NameMatch& m) {
    RequestCentreOn(m);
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
      {"M31", "zodique: M31 (Messier object, in And): altitude"},
      {"Ursa Major", "zodique: Ursa Major (constellation): altitude"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NameMatch m = Named(c.name);
    const std::string line = DrawCentredOn(m);
    EXPECT_EQ(line.rfind(c.line_start, 0), 0u) << line;
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    EXPECT_EQ(line.find("below"), std::string::npos) << line;
    EXPECT_EQ(found_object, m.object);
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
  EXPECT_EQ(found_object.kind, ObjectKind::kNone);
}

}  // namespace
}  // namespace zq
