#include "chart/projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "chart_fixture.h"
#include "core/program_state.h"

namespace zq {
namespace {

using chart_test::PlaceAt;
constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;

TEST(ScreenGeometry, EachScreenTypeGetsItsGeometryAndColours) {
  struct Case {
    int mode, width, height, cx, cy, radius, disc;
    long double aspect;
    std::array<int16_t, 16> colours;
  };
  const Case cases[] = {
      {4,
       320,
       200,
       160,
       100,
       100,
       6,
       0.9200000000000728L,
       {0, 1, 3, 1, 2, 2, 2, 1, 2, 1, 3, 1, 2, 1, 3, 3}},
      {6,
       640,
       200,
       320,
       100,
       200,
       8,
       0.4600000000000364L,
       {0, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1}},
      {14,
       640,
       200,
       320,
       100,
       200,
       8,
       0.4600000000000364L,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {15, 640, 350, 320, 175, 230, 8, 0.75L, {0, 5, 5, 5, 5, 5, 5, 5, 1, 5, 5, 5, 5, 5, 5, 5}},
      {16,
       640,
       350,
       320,
       175,
       230,
       8,
       0.75L,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ResetProgramState();
    screen_mode = static_cast<int16_t>(c.mode);
    latitude = 51.5 * kDeg;
    SetScreenGeometry();
    EXPECT_EQ(screen_width, c.width);
    EXPECT_EQ(screen_height, c.height);
    EXPECT_EQ(chart_centre_x, c.cx);
    EXPECT_EQ(chart_centre_y, c.cy);
    EXPECT_EQ(chart_radius, c.radius);
    EXPECT_EQ(disc_radius, c.disc);
    EXPECT_EQ(pixel_aspect, c.aspect);
    EXPECT_EQ(colour_map, c.colours);
    EXPECT_DOUBLE_EQ(sin_latitude, std::sin(51.5 * kDeg));
    EXPECT_DOUBLE_EQ(cos_latitude, std::cos(51.5 * kDeg));
  }
}

TEST(ScreenGeometry, UnknownModeKeepsTheGeometryAndShadeChoosesTheScaleColour) {
  ResetProgramState();
  screen_mode = 16;
  SetScreenGeometry();
  screen_mode = 5;
  SetScreenGeometry();
  EXPECT_EQ(screen_height, 350);
  EXPECT_EQ(chart_radius, 230);

  struct Case {
    int mode, shade, colour;
  };
  // The shade picks logical colour 7 (light) or 8 (dark); other shades keep the last colour.
  const Case cases[] = {{6, 1, 0},  {6, 2, 1},  {15, 1, 1}, {15, 2, 5},
                        {16, 1, 8}, {16, 2, 7}, {4, 1, 2},  {4, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " shade " << c.shade);
    screen_mode = static_cast<int16_t>(c.mode);
    scale_shade = static_cast<int16_t>(c.shade);
    SetScreenGeometry();
    EXPECT_EQ(scale_colour, c.colour);
    scale_shade = 3;
    SetScreenGeometry();
    EXPECT_EQ(scale_colour, c.colour);
  }
}

struct ProjectionCase {
  double centre_altitude_degrees;
  double zenith_distance_degrees, azimuth_degrees;
  int x, y;
};

TEST(ProjectObject, PointsOfTheEgaChart) {
  const ProjectionCase cases[] = {
      // Window centre at the zenith.
      {90, 45, 90, 435, 175},
      {90, 45, 0, 320, 89},
      {90, 45, 180, 320, 261},
      {90, 0, 0, 320, 175},
      // Window centre at altitude 30 degrees due south.
      {30, 0, 0, 320, 290},
      {30, 90, 0, 320, 118},
      {30, 90, -90, 90, 290},
      {30, 60, 0, 320, 175},
  };
  for (const ProjectionCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "centre " << c.centre_altitude_degrees << " z "
                                    << c.zenith_distance_degrees << " A " << c.azimuth_degrees);
    ResetProgramState();
    screen_mode = 16;
    latitude = 0;
    local_sidereal_time = 0;
    SetScreenGeometry();
    centre_altitude = c.centre_altitude_degrees * kPi / 180;
    centre_azimuth = 0;
    magnification = 1;
    PlaceAt(c.zenith_distance_degrees * kDeg, c.azimuth_degrees * kDeg);
    int16_t x = 0, y = 0;
    ASSERT_TRUE(ProjectObject(x, y));
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_NEAR(zenith_distance, c.zenith_distance_degrees * kDeg, 1e-9);
    EXPECT_NEAR(std::cos(zenith_distance), cos_zenith_distance, 1e-12);
    EXPECT_NEAR(sin_zenith_distance, std::sin(zenith_distance), 1e-15);
    if (c.zenith_distance_degrees != 0) {
      EXPECT_NEAR(object_azimuth, c.azimuth_degrees * kDeg, 1e-7);
    }
  }
}

TEST(ProjectObject, LeavesTheTrigonometryOfTheObject) {
  ResetProgramState();
  screen_mode = 16;
  latitude = 40 * kDeg;
  SetScreenGeometry();
  local_sidereal_time = 3;
  object_ra = 0.4;
  object_dec = 0.3;
  int16_t x = 0, y = 0;
  ASSERT_TRUE(ProjectObject(x, y));
  const double h = kPi * 3 / 12 - 0.4;
  EXPECT_DOUBLE_EQ(sin_object_dec, std::sin(0.3));
  EXPECT_DOUBLE_EQ(cos_object_dec, std::cos(0.3));
  EXPECT_DOUBLE_EQ(sin_hour_angle, std::sin(h));
  EXPECT_DOUBLE_EQ(cos_hour_angle, std::cos(h));
  // West of the meridian: positive azimuth.
  EXPECT_GT(object_azimuth, 0);
}

TEST(ProjectObject, ZenithAndPolesHaveTheirOwnAzimuth) {
  ResetProgramState();
  screen_mode = 16;
  latitude = 0.7;
  SetScreenGeometry();
  local_sidereal_time = 5;
  object_ra = kPi * 5 / 12;
  object_dec = 0.7;
  int16_t x = 0, y = 0;
  ASSERT_TRUE(ProjectObject(x, y));
  EXPECT_EQ(object_azimuth, 0);
  EXPECT_EQ(zenith_distance, 0);
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 175);

  struct Pole {
    double latitude;
    double azimuth;  // expected, from H = 1.0
  };
  for (const Pole& pole : {Pole{kPi / 2, 1.0}, Pole{-kPi / 2, kPi - 1.0}}) {
    latitude = pole.latitude;
    SetScreenGeometry();
    local_sidereal_time = 0;
    object_ra = -1.0;
    object_dec = 0.5;
    ASSERT_TRUE(ProjectObject(x, y));
    EXPECT_DOUBLE_EQ(object_azimuth, pole.azimuth);
  }
}

TEST(ProjectObject, PointsBeyondSixteenBitsAreRefused) {
  // Magnification 100 with the window centre on the southern horizon of the EGA chart: the
  // zenith stands at y = 175 + 17250, and the northern sky beyond altitude 10 degrees lies
  // above y = 32767.
  ResetProgramState();
  screen_mode = 16;
  latitude = 0;
  local_sidereal_time = 0;
  SetScreenGeometry();
  centre_altitude = 0;
  centre_azimuth = 0;
  magnification = 100;
  struct Case {
    double z, a;
    bool drawable;
    int x, y;
  };
  const Case cases[] = {
      {90, 0, true, 320, 175},           // the window centre itself
      {0, 0, true, 320, 17425},          // the zenith
      {80, 180, true, 320, 32758},       // altitude 10 degrees in the north
      {81, 180, false, 0, 0},            // a degree lower: y = 32950
      {90, 180, false, 0, 0},            // opposite the centre azimuth, y = 175 + 34500
      {120, 180, false, 0, 0},           // below the northern horizon
      {180, 0, true, 320, 175 - 17250},  // the nadir, beyond the southern horizon
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.z << " " << c.a);
    PlaceAt(c.z * kDeg, c.a * kDeg);
    int16_t x = 1234, y = 1234;
    EXPECT_EQ(ProjectObject(x, y), c.drawable);
    if (c.drawable) {
      EXPECT_EQ(x, c.x);
      EXPECT_EQ(y, c.y);
    }
  }
}

}  // namespace
}  // namespace zq
