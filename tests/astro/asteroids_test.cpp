// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/asteroids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/sun.h"
#include "core/program_state.h"

namespace zq {
namespace {

constexpr double kPi = std::numbers::pi;
// Records and results hold radians: multiplying by kDeg turns degrees into radians, dividing a
// result by it gives degrees back.
constexpr double kDeg = kPi / 180;

// Chart date 1987 June 1, 0 h UT.
class AsteroidsTest : public testing::Test {
 protected:
  // The date must be in julian_day before ComputeSolarElements runs. The tests then read
  // earth_longitude, sun_distance and mean_obliquity as the Earth's state for that date.
  void SetUp() override {
    ResetProgramState();
    julian_day = JulianDay(1987, 6, 1);
    ComputeSolarElements();
  }
  // Eccentricity, inclination, node, perihelion argument and mean anomaly keep the record's
  // defaults. The tests count on these being zero, so that r equals the semi-major axis 2.77 and
  // the longitude is just the motion since the epoch.
  static AsteroidRecord Circular(int16_t year, int16_t month, int16_t day, double motion) {
    AsteroidRecord rec;
    rec.present = 1;
    rec.epoch_year = year;
    rec.epoch_month = month;
    rec.epoch_day = day;
    rec.semi_major_axis = 2.77;
    rec.daily_motion = motion;
    return rec;
  }
  // The heliocentric place the routine works from, through the same Kepler and orbit steps.
  static void Heliocentric(const AsteroidRecord& rec, double& l, double& psi, double& r) {
    const double dt = julian_day - JulianDay(rec.epoch_year, rec.epoch_month, rec.epoch_day);
    const double p = rec.perihelion_argument + rec.node_longitude;
    // SolveKepler takes a mean longitude and subtracts p again, so the mean anomaly is M0 + n x
    // dt. It leaves its two anomalies in shared state that OrbitToEcliptic reads, so this call has
    // to come first.
    SolveKepler((rec.mean_anomaly + p) + dt * rec.daily_motion, p, rec.eccentricity);
    OrbitToEcliptic(rec.node_longitude, rec.inclination, p, rec.semi_major_axis, rec.eccentricity,
                    l, psi, r);
  }
};

TEST_F(AsteroidsTest, CircularOrbitWithItsEpochOnTheChartDate) {
  asteroid_table[1] = Circular(1987, 6, 1, 0.3);
  double l = 0, psi = 0, r = 0;
  Heliocentric(asteroid_table[1], l, psi, r);
  EXPECT_EQ(l, 0);
  EXPECT_NEAR(r, 2.77, 1e-12);
  double lambda = 0, beta = 0;
  HeliocentricToGeocentric(l, psi, r, earth_longitude, sun_distance, lambda, beta);
  EXPECT_NEAR(lambda / kDeg, 17.0, 0.05);
  EXPECT_EQ(beta, 0);
  // Cleared first, so that the 1 expected below can only come from AsteroidPosition.
  object_valid = 0;
  AsteroidPosition(1);
  EXPECT_EQ(object_valid, 1);
  // From lambda = 17 degrees and beta = 0: tan(ra) = tan(17) x cos(23.44) = 0.2805, so ra is about
  // 0.273, and sin(dec) = sin(23.44) x sin(17) = 0.116.
  EXPECT_NEAR(object_ra, 0.273, 0.0005);
  EXPECT_NEAR(object_dec, 0.117, 0.0005);
}

// With the epoch Delta t days before (or after) the chart date the asteroid has moved
// n x Delta t along its circle, brought into one turn.
TEST_F(AsteroidsTest, MeanMotionCarriesTheOrbitFromItsEpoch) {
  struct Case {
    int16_t year, month, day;
    double motion, days;
  };
  const Case cases[] = {
      {1987, 1, 1, 0.01, 151},      // 1.51 rad
      {1980, 1, 1, 0.004, 2708},    // several turns
      {1988, 3, 1, 0.0036, -274},   // an epoch after the chart date
      {1900, 1, 1, 0.0001, 31927},  // nearly a century
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    const AsteroidRecord rec = Circular(c.year, c.month, c.day, c.motion);
    const double dt = julian_day - JulianDay(c.year, c.month, c.day);
    // Both dates are at 0 h and their Julian days end in .5, so the difference is exact and can be
    // compared without a tolerance.
    EXPECT_EQ(dt, c.days);
    double l = 0, psi = 0, r = 0;
    Heliocentric(rec, l, psi, r);
    // Within one turn either way (the longitude keeps the sign of the mean anomaly).
    EXPECT_LT(std::fabs(l), 2 * kPi);
    // The remainder makes whole turns drop out: 2708 days x 0.004 = 10.832 rad matches a longitude
    // of 4.549 as well as one of -1.734.
    EXPECT_NEAR(std::remainder(l - c.motion * dt, 2 * kPi), 0, 1e-9);
    // And the routine places it where that heliocentric point is seen from the Earth.
    asteroid_table[4] = rec;
    AsteroidPosition(4);
    const double x = r * std::cos(l) - sun_distance * std::cos(earth_longitude);
    const double y = r * std::sin(l) - sun_distance * std::sin(earth_longitude);
    const double lambda = std::atan2(y, x);
    const double eps = mean_obliquity;
    // With no inclination the asteroid stays on the ecliptic, so the terms in beta vanish from the
    // rotation to the equator.
    double ra = std::atan2(std::sin(lambda) * std::cos(eps), std::cos(lambda));
    // atan2 gives -pi..pi while object_ra runs from 0 to 2 pi, and the two are compared directly.
    if (ra < 0) ra += 2 * kPi;
    EXPECT_NEAR(object_ra, ra, 1e-7);
    EXPECT_NEAR(object_dec, std::asin(std::sin(eps) * std::sin(lambda)), 1e-9);
  }
}

TEST_F(AsteroidsTest, InclinedEccentricOrbitAtPerihelion) {
  AsteroidRecord rec = Circular(1987, 6, 1, 0.004);
  rec.eccentricity = 0.1;
  rec.inclination = 10 * kDeg;
  rec.perihelion_argument = 90 * kDeg;
  rec.node_longitude = 80 * kDeg;
  double l = 0, psi = 0, r = 0;
  Heliocentric(rec, l, psi, r);
  // At its epoch with M0 = 0 the body is at perihelion, 90 degrees past the node: l = 80 + 90 =
  // 170, psi reaches the full inclination of 10 degrees, and r = 2.77 x (1 - 0.1) = 2.493.
  EXPECT_NEAR(l / kDeg, 170, 0.05);
  EXPECT_NEAR(psi / kDeg, 10, 0.005);
  EXPECT_NEAR(r, 2.49, 0.005);
  double lambda = 0, beta = 0;
  HeliocentricToGeocentric(l, psi, r, earth_longitude, sun_distance, lambda, beta);
  EXPECT_NEAR(lambda / kDeg, 146, 0.5);
  EXPECT_NEAR(beta / kDeg, 9.87, 0.005);
  asteroid_table[10] = rec;
  AsteroidPosition(10);
  EXPECT_EQ(object_valid, 1);
  EXPECT_NEAR(object_ra, 2.66, 0.005);
  EXPECT_NEAR(object_dec, 0.384, 0.0005);
}

TEST_F(AsteroidsTest, RecordsWithoutAnOrbitGiveNoPosition) {
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    // A pointer to member lets each row spoil one field of an otherwise good record.
    double AsteroidRecord::*field;
    double value;
  };
  const Case cases[] = {
      {"e = 1", &AsteroidRecord::eccentricity, 1},
      {"e = 1.2", &AsteroidRecord::eccentricity, 1.2},
      {"e not a number", &AsteroidRecord::eccentricity, nan},
      {"i not a number", &AsteroidRecord::inclination, nan},
      {"n infinite", &AsteroidRecord::daily_motion, inf},
      {"a not a number", &AsteroidRecord::semi_major_axis, nan},
      {"M0 infinite", &AsteroidRecord::mean_anomaly, -inf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An epoch 151 days before the chart date gives the daily motion a non-zero factor, so an
    // infinite one reaches the mean anomaly.
    AsteroidRecord rec = Circular(1987, 1, 1, 0.004);
    rec.*c.field = c.value;
    asteroid_table[2] = rec;
    // Marker values: a refused record must clear object_valid and leave the previous place
    // untouched.
    object_ra = 0.5;
    object_dec = 0.25;
    object_valid = 1;
    AsteroidPosition(2);
    EXPECT_EQ(object_valid, 0);
    EXPECT_EQ(object_ra, 0.5);
    EXPECT_EQ(object_dec, 0.25);
  }
  // The numbers just outside 1 and 10, which the tests above use successfully.
  for (int16_t k : {0, 11}) {
    object_valid = 1;
    AsteroidPosition(k);
    EXPECT_EQ(object_valid, 0);
  }
}

}  // namespace
}  // namespace zq
