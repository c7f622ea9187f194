// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/moon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "core/program_state.h"

namespace zq {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;
constexpr double kUtToEphemeris = 0.013888888888888888;  // 50 s in hours

class MoonTest : public testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
  // The Moon at a universal time given as a Julian date with its fraction.
  static void MoonAt(double jd) {
    julian_day = std::floor(jd - 0.5) + 0.5;
    ut_hours = (jd - julian_day) * 24;
    MoonPosition(ut_hours);
  }
};

TEST_F(MoonTest, NutationAtTheEpoch) {
  double dpsi = 0, deps = 0;
  Nutation(0, 0, dpsi, deps);
  // +17.4" and -2.27" to three figures.
  EXPECT_NEAR(dpsi * 3600, 17.4, 0.05);
  EXPECT_NEAR(deps * 3600, -2.27, 0.005);
  // 1987 April 10, 0 h: -3.788" and +9.443" (a modern theory); the 13 and 9 terms are good
  // to about half a second of arc.
  const double t = (JulianDay(1987, 4, 10) - 2415020) / 36525;
  Nutation(t, t * t, dpsi, deps);
  EXPECT_NEAR(dpsi * 3600, -3.788, 0.5);
  EXPECT_NEAR(deps * 3600, 9.443, 0.5);
}

// 1992 April 12, 0 h dynamical time: lambda 133.1627, beta -3.2291, parallax 0.99199,
// apparent ra 134.6885, dec 13.7684 degrees from the full lunar theory; the series here
// are truncated to about 0.01 degree.
TEST_F(MoonTest, GeocentricPlaceAgainstTheFullTheory) {
  julian_day = JulianDay(1992, 4, 12);
  const MoonGeocentricPlace place = GeocentricMoon(-kUtToEphemeris);
  ASSERT_TRUE(place.valid);
  EXPECT_NEAR(place.longitude / kDeg, 133.1627, 0.01);
  EXPECT_NEAR(place.latitude / kDeg, -3.2291, 0.01);
  EXPECT_NEAR(place.parallax / kDeg, 0.99199, 0.0005);
  EXPECT_NEAR(place.ra / kDeg, 134.6885, 0.01);
  EXPECT_NEAR(place.dec / kDeg, 13.7684, 0.01);
  // The true obliquity of that date: 23.4406 degrees.
  EXPECT_NEAR(place.obliquity / kDeg, 23.4406, 0.0005);
}

TEST_F(MoonTest, TimeArgumentIsEphemerisTimeOfTheDate) {
  // -50 s of universal time is 0 h ephemeris time of the chart date, the same instant as
  // 24 h less 50 s of the day before.
  julian_day = JulianDay(1987, 6, 1);
  const MoonGeocentricPlace a = GeocentricMoon(-kUtToEphemeris);
  EXPECT_NEAR(a.t, (julian_day - 2415020) / 36525, 1e-15);
  julian_day -= 1;
  const MoonGeocentricPlace b = GeocentricMoon(24 - kUtToEphemeris);
  EXPECT_NEAR(a.longitude, b.longitude, 1e-9);
  EXPECT_NEAR(a.ra, b.ra, 1e-9);
  // Two charts an hour apart place the Moon about half a degree apart.
  julian_day = JulianDay(1987, 6, 1);
  const MoonGeocentricPlace c = GeocentricMoon(10);
  const MoonGeocentricPlace d = GeocentricMoon(11);
  const double moved = ArcCos(std::sin(c.dec) * std::sin(d.dec) +
                              std::cos(c.dec) * std::cos(d.dec) * std::cos(c.ra - d.ra));
  EXPECT_GT(moved / kDeg, 0.45);
  EXPECT_LT(moved / kDeg, 0.65);
}

// On the meridian the parallax leaves the right ascension alone and lowers the declination:
// the geocentric and topocentric directions and the observer's radius lie in one plane,
// sin(dec - dec') = rho sin p sin(phi' - dec').
TEST_F(MoonTest, ParallaxOnTheMeridian) {
  struct Case {
    int year, month, day;
    double latitude_degrees, drop_low, drop_high;
  };
  const Case cases[] = {
      {1987, 4, 1, 52, 0.5, 0.6},      // Moon at +18.8, parallax 0.94: a little over half a degree
      {1992, 12, 12, 52, 0.5, 0.6},    // +19.5, parallax 0.99
      {1987, 1, 1, 52, 0.95, 1.02},    // -25.7, low in the south: nearly the whole parallax
      {1992, 4, 12, -33, -0.8, -0.6},  // an observer south of the Moon sees it higher
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << " " << c.latitude_degrees);
    julian_day = JulianDay(c.year, c.month, c.day);
    latitude = c.latitude_degrees * kDeg;
    const double ut = 6;
    const MoonGeocentricPlace geo = GeocentricMoon(ut);
    local_sidereal_time = geo.ra * 12 / kPi;
    MoonPosition(ut);
    EXPECT_EQ(object_valid, 1);
    EXPECT_NEAR(object_ra, geo.ra, 1e-12);
    const double drop = (geo.dec - object_dec) / kDeg;
    EXPECT_GT(drop, c.drop_low);
    EXPECT_LT(drop, c.drop_high);
    const double u = std::atan(0.99664719 * std::tan(latitude));
    const double rho_sin = 0.99664719 * std::sin(u), rho_cos = std::cos(u);
    const double rho = std::hypot(rho_sin, rho_cos);
    const double geocentric_latitude = std::atan2(rho_sin, rho_cos);
    EXPECT_NEAR(std::sin(geo.dec - object_dec),
                rho * std::sin(geo.parallax) * std::sin(geocentric_latitude - object_dec), 1e-12);
  }
  // Overhead (geocentric latitude equal to the Moon's declination) nothing changes.
  julian_day = JulianDay(1992, 4, 12);
  const MoonGeocentricPlace geo = GeocentricMoon(6);
  latitude = std::atan(std::tan(geo.dec) / (0.99664719 * 0.99664719));
  local_sidereal_time = geo.ra * 12 / kPi;
  MoonPosition(6);
  EXPECT_NEAR(object_dec, geo.dec, 1e-9);
  EXPECT_NEAR(object_ra, geo.ra, 1e-12);
}

// Off the meridian the parallax moves the Moon away from the observer's zenith: east of the
// meridian its right ascension grows, west of it it shrinks.
TEST_F(MoonTest, ParallaxInRightAscensionTakesTheSideOfTheHourAngle) {
  julian_day = JulianDay(1992, 4, 12);
  latitude = 40 * kDeg;
  const MoonGeocentricPlace geo = GeocentricMoon(3);
  for (double hours : {-5.0, -1.0, 1.0, 5.0}) {
    SCOPED_TRACE(hours);
    local_sidereal_time = geo.ra * 12 / kPi + hours;
    MoonPosition(3);
    // Hour angle positive (west): the topocentric ra is smaller.
    if (hours > 0) {
      EXPECT_LT(object_ra, geo.ra);
    } else {
      EXPECT_GT(object_ra, geo.ra);
    }
    EXPECT_LT(std::fabs(object_ra - geo.ra), 2 * geo.parallax);
  }
}

// The phases of the lunation of January 2000: new Moon January 6 18:14, first quarter
// January 14 13:34, full Moon January 21 04:40, last quarter January 28 07:57, new Moon
// February 5 13:03 UT.
TEST_F(MoonTest, PhaseSignsOverALunation) {
  const double new1 = JulianDay(2000, 1, 6 + (18 + 14 / 60.0) / 24);
  const double first = JulianDay(2000, 1, 14 + (13 + 34 / 60.0) / 24);
  const double full = JulianDay(2000, 1, 21 + (4 + 40 / 60.0) / 24);
  const double last = JulianDay(2000, 1, 28 + (7 + 57 / 60.0) / 24);
  const double new2 = JulianDay(2000, 2, 5 + (13 + 3 / 60.0) / 24);
  struct Case {
    double jd;
    double low, high;
  };
  const Case cases[] = {
      {new1, -0.002, 0.002},     {first, 0.47, 0.53},      {full, 0.995, 1.0},
      {full + 0.5, -1.0, -0.99}, {last, -0.53, -0.47},     {new2, -0.002, 0.002},
      {new1 + 3, 0.05, 0.25},    {new2 - 3, -0.25, -0.05},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jd);
    MoonAt(c.jd);
    EXPECT_GE(moon_phase, c.low);
    EXPECT_LE(moon_phase, c.high);
  }
  // Hour by hour: growing and positive from new to full, negative and shrinking after.
  double previous = 0;
  for (double jd = new1 + 0.1; jd < new2 - 0.1; jd += 1.0 / 24) {
    MoonAt(jd);
    if (jd < full - 0.1) {
      ASSERT_GT(moon_phase, 0) << jd;
      ASSERT_GT(moon_phase, previous) << jd;
    } else if (jd > full + 0.1) {
      ASSERT_LT(moon_phase, 0) << jd;
      if (previous < 0) {
        ASSERT_GT(moon_phase, previous) << jd;
      }
    }
    previous = moon_phase;
  }
}

TEST_F(MoonTest, EveryPlaceAndDateGivesAFinitePlace) {
  for (double year = -4000; year <= 4000; year += 97) {
    for (double lat : {-kPi / 2, -1.0, 0.0, 0.9, kPi / 2}) {
      julian_day = JulianDay(year, 3, 17);
      latitude = lat;
      for (double lst : {-30.0, 0.0, 7.5, 61.0}) {
        local_sidereal_time = lst;
        object_valid = 0;
        MoonPosition(13.5);
        ASSERT_EQ(object_valid, 1) << year;
        ASSERT_TRUE(std::isfinite(object_ra) && std::isfinite(object_dec)) << year << " " << lat;
        ASSERT_LE(std::fabs(object_dec), kPi / 2);
        ASSERT_LE(std::fabs(moon_phase), 1);
      }
    }
  }
  // A date or place that is not a number gives no Moon, and the place stays finite.
  for (int which = 0; which < 3; ++which) {
    ResetProgramState();
    julian_day = JulianDay(1987, 6, 1);
    object_ra = 1;
    object_dec = 0.5;
    if (which == 0) julian_day = std::nan("");
    if (which == 1) latitude = std::numeric_limits<double>::infinity();
    if (which == 2) local_sidereal_time = std::nan("");
    MoonPosition(1);
    EXPECT_EQ(object_valid, 0) << which;
    EXPECT_EQ(object_ra, 1);
    EXPECT_EQ(object_dec, 0.5);
  }
}

}  // namespace
}  // namespace zq
