// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/object_place.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "astro/calendar.h"
#include "astro/time_scales.h"
#include "core/constellations.h"
#include "core/name_index.h"
#include "core/program_state.h"
#include "shipped_catalogues.h"

namespace zq {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;

// The chart's instant for a date and hour (UT) on the precise sky.
void SetInstant(double year, double month, double day, double hour) {
  precise_sky = 1;
  obs_year = year;
  obs_month = month;
  obs_day = day;
  julian_day = JulianDay(year, month, day);
  ut_hours = hour;
  sidereal_time = SiderealTime(julian_day, ut_hours);
  local_sidereal_time = sidereal_time - longitude * 12 / kPi;
  ComputeChartInstant();
}

// A figure line ends where the chart draws its star, at any date: Arcturus, whose own motion
// takes it some 3 degrees in 5000 years and 1.3 in 2000, stays at the end of the line of Bootes.
TEST(ObjectPlace, FigureEndsFollowTheirStars) {
  test_catalogues::LoadShippedCatalogues();
  NameMatch arcturus;
  ASSERT_TRUE(LookUpName("Arcturus", arcturus));
  const StarRecord* star = StarOfOrder(arcturus.object.index);
  ASSERT_NE(star, nullptr);
  const FigureSegment* end = nullptr;
  for (const FigureSegment& s : figure_segments) {
    const StarLink& l = s.from_star;
    if (l.star_class > 0 && &star_block[l.star_class][l.index] == star) end = &s;
  }
  ASSERT_NE(end, nullptr);
  for (const double year : {2000.0, -3000.0, 4000.0}) {
    SCOPED_TRACE(year);
    SetInstant(year, 6, 1, 0);
    const CatalogueCarry carry = StarCarryOfChart();
    double star_ra = 0, star_dec = 0, end_ra = 0, end_dec = 0, point_ra = 0, point_dec = 0;
    PlaceStar(carry, *star, star_ra, star_dec);
    PlaceFigureEnd(carry, end->from, end->from_star, end_ra, end_dec);
    EXPECT_EQ(end_ra, star_ra);
    EXPECT_EQ(end_dec, star_dec);
    // The bare point stays behind by the star's motion.
    PlaceSkyPoint(carry, end->from, point_ra, point_dec);
    const double behind =
        std::hypot((point_ra - star_ra) * std::cos(star_dec), point_dec - star_dec);
    if (year == 2000.0) {
      EXPECT_LT(behind, 10.0 / 3600 * kDeg);
    } else {
      EXPECT_GT(behind, 1.0 * kDeg);
    }
  }
}

// Altitude and azimuth in the chart's convention: azimuth from the south, positive west.
TEST(ObjectPlace, HorizonPlaceIsTheCharts) {
  ResetProgramState();
  latitude = 50 * kDeg;
  local_sidereal_time = 6;  // hours
  struct Case {
    double ra_hours, dec_degrees, altitude_degrees, azimuth_degrees;
  };
  const Case cases[] = {
      {6, 10, 50, 0},            // on the meridian, south of the zenith
      {6, 89.999, 50.001, 180},  // by the pole, due north
      {0, 0, 0, 90},             // six hours west: setting due west
      {12, 0, 0, -90},           // rising due east
      {18, -10, -50, 180},       // under the pole, below the horizon
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ra_hours);
    double altitude = 0, azimuth = 0;
    HorizonOfPlace(c.ra_hours * kPi / 12, c.dec_degrees * kDeg, altitude, azimuth);
    EXPECT_NEAR(altitude / kDeg, c.altitude_degrees, 1e-6);
    EXPECT_NEAR(std::fabs(azimuth / kDeg), std::fabs(c.azimuth_degrees), 1e-6);
    if (std::fabs(c.azimuth_degrees) < 179) {
      EXPECT_NEAR(azimuth / kDeg, c.azimuth_degrees, 1e-6);
    }
  }
}

}  // namespace
}  // namespace zq
