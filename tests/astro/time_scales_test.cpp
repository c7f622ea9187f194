// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/time_scales.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "astro/calendar.h"
#include "core/program_state.h"

namespace zq {
namespace {

constexpr double kPi = std::numbers::pi;

// Delta T as tabulated in the Five Millennium Canon of Solar Eclipses (Espenak and Meeus 2006,
// table 1, from observations and the long-term parabola), not the polynomials themselves; the
// polynomials are required to stay within 5 s or 5 % of it.
TEST(DeltaT, FollowsTheCanonsTableFromMinus2000To3000) {
  struct Case {
    double year, delta_t;
  };
  const Case cases[] = {
      {-2000, 46630}, {-1000, 25400}, {-500, 17190}, {0, 10580},   {500, 5710}, {1000, 1570},
      {1200, 740},    {1500, 200},    {1600, 120},   {1700, 9},    {1750, 13},  {1800, 14},
      {1850, 7},      {1900, -3},     {1950, 29},    {1970, 40},   {1990, 57},  {2000, 64},
      {2005, 65},     {2100, 203},    {2500, 1460},  {3000, 4440},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    EXPECT_NEAR(DeltaT(c.year), c.delta_t, std::fmax(5.0, 0.05 * std::fabs(c.delta_t)));
  }
}

TEST(DeltaT, IsContinuousAtTheJoinsOfItsPolynomials) {
  // The Canon's pieces meet within a fraction of a second (0.4 s at 1600 is the largest step);
  // a sign or coefficient slip in one piece shows as a jump of many seconds.
  const double joins[] = {-500, 500,  1600, 1700, 1800, 1860, 1900,
                          1920, 1941, 1961, 1986, 2005, 2050, 2150};
  for (double y : joins) {
    SCOPED_TRACE(y);
    EXPECT_NEAR(DeltaT(y - 1e-9), DeltaT(y), 1.0);
  }
  EXPECT_EQ(DeltaT(std::nan("")), 0);
}

TEST(DecimalYear, CountsFromTheStartOf2000) {
  EXPECT_NEAR(DecimalYear(2451544.5), 2000.0, 1e-12);
  EXPECT_NEAR(DecimalYear(JulianDay(1900, 1, 1)), 1900.0, 0.002);  // within a day
  // 500 BC is the astronomical year -499; the Julian calendar has drifted some 5 days by then.
  EXPECT_NEAR(DecimalYear(JulianDay(-500, 7, 2)), -499 + 0.5, 0.03);
}

class ChartInstant : public testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
  void TearDown() override { ResetProgramState(); }
};

// Meeus, Astronomical Algorithms (2nd ed.), example 12.a: 1987 April 10 at 0 h UT, apparent
// sidereal time 13 h 10 m 46.1351 s (IAU 1982 mean sidereal time and 1980 nutation; the IAU
// 2006 mean sidereal time is 3.3 ms later here). Leaving out the equation of the equinoxes
// (-0.2317 s) fails.
TEST_F(ChartInstant, PreciseSkyHasTheApparentSiderealTimeAndDeltaT) {
  julian_day = JulianDay(1987, 4, 10);
  ut_hours = 0;
  longitude = -15 * kPi / 180;  // 15 deg east: one hour ahead
  ComputeChartInstant();
  const double expected = 13 + 10 / 60.0 + 46.1351 / 3600;
  EXPECT_NEAR(sidereal_time, expected, 0.005 / 3600);  // 5 ms of time
  EXPECT_NEAR(local_sidereal_time, expected + 1, 0.005 / 3600);
  EXPECT_NEAR(delta_t, 55.6, 1.0);  // 1987: 55.3 s observed
  EXPECT_NEAR(instant_ut_jd, 2446895.5, 1e-9);
  EXPECT_NEAR((instant_tt_jd - instant_ut_jd) * 86400, delta_t, 1e-4);
  // Meeus example 22.a (same epoch, IAU 1980): nutation -3.788", obliquity +9.443"; true
  // obliquity 23 deg 26' 36.850". IAU 2000A differs by some milliarcseconds.
  const double arcsec = kPi / 180 / 3600;
  EXPECT_NEAR(nutation_longitude / arcsec, -3.788, 0.01);
  EXPECT_NEAR(nutation_obliquity / arcsec, 9.443, 0.01);
  EXPECT_NEAR(true_obliquity / arcsec, (23 * 60 + 26) * 60 + 36.850, 0.05);
}

// The chart's nutation is interpolated between nodes: against the series itself, and its
// sidereal time against ERFA's own IAU 2006/2000A apparent sidereal time (eraGst06a).
TEST_F(ChartInstant, InterpolatedNutationAndSiderealTimeFollowTheSeries) {
  const double microarcsecond = kPi / 180 / 3600 / 1e6;
  for (int i = 0; i < 30; ++i) {
    julian_day = 2305447.5 + i * 7304.37;  // 1600 to 2400 in odd steps
    ut_hours = std::fmod(i * 5.37, 24);
    SCOPED_TRACE(julian_day);
    ComputeChartInstant();
    const double tt_fraction = ut_hours / 24 + delta_t / 86400;
    const NutationOfDate n = NutationAt(julian_day, tt_fraction);
    EXPECT_NEAR(nutation_longitude, n.dpsi, 100 * microarcsecond);
    EXPECT_NEAR(nutation_obliquity, n.deps, 100 * microarcsecond);
    const double gst = eraGst06a(julian_day, ut_hours / 24, julian_day, tt_fraction);
    EXPECT_NEAR(std::remainder(sidereal_time * kPi / 12 - gst, 2 * kPi), 0, 150 * microarcsecond);
  }
}

TEST_F(ChartInstant, ClassicSkyKeepsFiftySecondsAndItsSiderealTime) {
  precise_sky = 0;
  julian_day = JulianDay(1500, 3, 1);
  ut_hours = 6.5;
  sidereal_time = 1.25;
  local_sidereal_time = 2.5;
  ComputeChartInstant();
  EXPECT_EQ(sidereal_time, 1.25);
  EXPECT_EQ(local_sidereal_time, 2.5);
  EXPECT_EQ(delta_t, 50);
  EXPECT_NEAR((instant_tt_jd - julian_day) * 86400, 6.5 * 3600 + 50, 1e-3);
  EXPECT_EQ(nutation_longitude, 0);
}

TEST_F(ChartInstant, FarDatesGiveFiniteValues) {
  const double years[] = {-4000, 4000};
  for (double y : years) {
    SCOPED_TRACE(y);
    julian_day = JulianDay(y < 0 ? y - 1 : y, 1, 1);  // historical counting: -4001 is -4000
    ut_hours = 12;
    ComputeChartInstant();
    EXPECT_TRUE(std::isfinite(sidereal_time));
    EXPECT_GE(sidereal_time, 0);
    EXPECT_LT(sidereal_time, 24);
    // The long-term parabola (the dates are some 40 days off the year's start by the drift of
    // the Julian calendar, a few tens of seconds of delta T).
    EXPECT_NEAR(delta_t, -20 + 32 * std::pow((y - 1820) / 100, 2), 100.0);
  }
}

}  // namespace
}  // namespace zq
