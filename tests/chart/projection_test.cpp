// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <numbers>

#include "chart/frame.h"
#include "chart/stars.h"
#include "chart_fixture.h"
#include "core/program_state.h"
#include "pc/video.h"

namespace zq {
namespace {

using chart_test::PlaceAt;
constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;

// The start-up window (centre at the zenith, centre azimuth south, magnification 1.2) seen
// from latitude 45 degrees, with the sidereal time 0 so that the hour angle is -RA.
void StartUpWindowAt45Degrees(int mode) {
  ResetProgramState();
  screen_mode = static_cast<int16_t>(mode);
  latitude = 45 * kDeg;
  local_sidereal_time = 0;
  centre_altitude = 90 * kDeg;
  centre_azimuth = 0;
  magnification = 1.2;
  SetScreenGeometry();
}

// Where each screen type puts seven places of the sky, worked out by hand from the screen
// types' chart centre (cx, cy), horizon radius at magnification 1 (R) and pixel aspect (k):
//   CGA 320 x 200 (mode 4):        cx 160, cy 100, R 100, k 0.92
//   CGA and ECD 640 x 200 (6, 14): cx 320, cy 100, R 200, k 0.46
//   EGA 640 x 350 (15, 16):        cx 320, cy 175, R 230, k 0.75
// At magnification 1.2 the horizon lies 1.2 R from the zenith: 120, 240 and 276 pixels across,
// and k x 1.2 R = 110.4, 110.4 and 207 pixels up and down. With the window centre at the zenith
// and south down the screen:
//   zenith (RA = LST, dec = latitude):        (cx, cy)
//   south horizon point (H 0h, dec -45):      (cx, cy - nearest(k 1.2 R))
//   north horizon point (H 12h, dec +45):     (cx, cy + nearest(k 1.2 R))
//   west horizon point (H 6h, dec 0):         (cx + 1.2 R, cy)
//   east horizon point (H 18h, dec 0):        (cx - 1.2 R, cy)
// A star of declination +45 at hour angle 6h (west) from latitude 45:
//   sin alt = sin 45 sin 45 + cos 45 cos 45 cos 90 = 1/2, so alt 30, zenith distance 60;
//   cos(azimuth from north) = (sin dec - sin lat sin alt) / (cos lat cos alt)
//                           = (0.7071 - 0.3536) / (0.7071 x 0.8660) = 1/sqrt(3),
//   so the star stands 54.74 degrees west of north: sin = sqrt(2/3), cos = 1/sqrt(3).
//   On the chart it lies 60/90 of the horizon radius from the zenith, r = 0.8 R,
//   x = cx + nearest(r sqrt(2/3)), y = cy + nearest(k r / sqrt(3)):
//     R 100: r 80,  x 160 + 65.32,  y 100 + 0.92 x 46.19 = 100 + 42.49
//     R 200: r 160, x 320 + 130.64, y 100 + 0.46 x 92.38 = 100 + 42.49
//     R 230: r 184, x 320 + 150.24, y 175 + 0.75 x 106.23 = 175 + 79.67
// The same star at hour angle 18h (east) is its mirror image across the meridian.
TEST(ScreenGeometry, WhereEachScreenTypePutsTheZenithTheHorizonAndAStar) {
  struct Place {
    const char* name;
    double hour_angle_hours, dec_degrees;
  };
  const Place places[] = {
      {"zenith", 0, 45},
      {"south horizon", 0, -45},
      {"north horizon", 12, 45},
      {"west horizon", 6, 0},
      {"east horizon", 18, 0},
      {"star in the west", 6, 45},
      {"star in the east", 18, 45},
  };
  struct Case {
    int mode;
    int x[7], y[7];  // in the order of `places`
  };
  const Case cases[] = {
      {4, {160, 160, 160, 280, 40, 225, 95}, {100, -10, 210, 100, 100, 142, 142}},
      {6, {320, 320, 320, 560, 80, 451, 189}, {100, -10, 210, 100, 100, 142, 142}},
      {14, {320, 320, 320, 560, 80, 451, 189}, {100, -10, 210, 100, 100, 142, 142}},
      {15, {320, 320, 320, 596, 44, 470, 170}, {175, -32, 382, 175, 175, 255, 255}},
      {16, {320, 320, 320, 596, 44, 470, 170}, {175, -32, 382, 175, 175, 255, 255}},
  };
  for (const Case& c : cases) {
    StartUpWindowAt45Degrees(c.mode);
    for (size_t i = 0; i < std::size(places); ++i) {
      SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << places[i].name);
      object_ra = -places[i].hour_angle_hours * kPi / 12;
      object_dec = places[i].dec_degrees * kDeg;
      int16_t x = 0, y = 0;
      ASSERT_TRUE(ProjectObject(x, y));
      EXPECT_EQ(x, c.x[i]);
      EXPECT_EQ(y, c.y[i]);
    }
  }
}

// The colour a user sees of known objects, read back from the screen after drawing them: the
// horizon in light and in dark scales at its west point, the catalogue's red, blue and yellow
// stars (single pixels). Pixel values: CGA 320 (palette 1) 1 cyan, 2 magenta,
// 3 white; CGA 640 1 the foreground; EGA monochrome 1 normal, 5 bright; ECD and EGA colour take
// the sixteen colours as they are (7 light grey, 8 dark grey, 12 light red, 1 blue, 14 yellow).
TEST(ScreenGeometry, ColoursOfKnownObjectsOnEachScreen) {
  struct Case {
    int mode;
    int light_scales, dark_scales, red_star, blue_star, yellow_star;  // 0: not shown
  };
  const Case cases[] = {
      {4, 1, 2, 2, 1, 3},  // grey scales cyan and magenta, red magenta, blue cyan, yellow white
      {6, 1, 0, 1, 1, 1},  // everything foreground but the dark scales
      {14, 7, 8, 12, 1, 14}, {15, 5, 1, 5, 5, 5},  // only dark grey is dim
      {16, 7, 8, 12, 1, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    int seen[2] = {};
    for (int shade : {2, 1}) {
      chart_test::StartScreen(c.mode, shade);
      centre_altitude = 90 * kDeg;
      magnification = 1;
      DrawHorizon();
      // The west point of the horizon: R pixels right of the zenith.
      seen[shade - 1] = ReadPixel(0, chart_centre_x + chart_radius, screen_height - chart_centre_y);
    }
    EXPECT_EQ(seen[1], c.light_scales);
    EXPECT_EQ(seen[0], c.dark_scales);

    chart_test::StartScreen(c.mode);
    const int16_t star_size = 6;  // a single pixel on every screen
    DrawStarSymbol(100, 60, star_size, 12);
    DrawStarSymbol(110, 60, star_size, 1);
    DrawStarSymbol(120, 60, star_size, 14);
    EXPECT_EQ(int{ReadPixel(0, 100, screen_height - 60)}, c.red_star);
    EXPECT_EQ(int{ReadPixel(0, 110, screen_height - 60)}, c.blue_star);
    EXPECT_EQ(int{ReadPixel(0, 120, screen_height - 60)}, c.yellow_star);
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
