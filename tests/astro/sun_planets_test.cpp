// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/planets.h"
#include "astro/sun.h"
#include "core/program_state.h"

namespace zq {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;
constexpr double kEpoch = 2415020.0;

class SunPlanetsTest : public testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
  static double June1987() { return JulianDay(1987, 6, 1); }
};

TEST_F(SunPlanetsTest, SolarElementsAtTheEpoch) {
  julian_day = kEpoch;
  ComputeSolarElements();
  EXPECT_DOUBLE_EQ(earth_eccentricity, 0.01675104);
  EXPECT_NEAR(earth_mean_longitude, 99.69668 * kDeg, 1e-13);
  EXPECT_NEAR(earth_perihelion, 101.22085 * kDeg, 1e-13);
  EXPECT_NEAR(mean_obliquity, 23.45229444 * kDeg, 1e-13);
  EXPECT_NEAR(sun_distance, 0.983, 0.0005);
}

TEST_F(SunPlanetsTest, SunOfJune1987) {
  julian_day = June1987();
  ComputeSolarElements();
  EXPECT_NEAR(earth_longitude / kDeg, 250, 0.5);
  EXPECT_NEAR(sun_distance, 1.01, 0.005);
  EXPECT_NEAR(mean_obliquity, 0.409, 0.0005);
  object_valid = 0;
  PlanetPosition(1);
  EXPECT_EQ(object_valid, 1);
  EXPECT_NEAR(object_ra, 1.19, 0.005);
  EXPECT_NEAR(object_ra * 12 / kPi, 4.56, 0.005);
  EXPECT_NEAR(object_dec, 0.383, 0.0005);
  EXPECT_NEAR(object_dec / kDeg, 22.0, 0.05);
}

// The Sun over the year follows the ecliptic: at the equinoxes and solstices of 2000
// (March 20 07:35, June 21 01:48, September 22 17:28, December 21 13:37 UT) its declination
// is 0 or +-23.44 degrees, to the Sun's motion in the hours since 0 h UT.
TEST_F(SunPlanetsTest, SunAtTheSeasonsOf2000) {
  struct Case {
    int month, day;
    double dec_degrees, ra_hours;
  };
  const Case cases[] = {{3, 20, 0, 0}, {6, 21, 23.44, 6}, {9, 22, 0, 12}, {12, 21, -23.44, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month);
    julian_day = JulianDay(2000, c.month, c.day);
    ComputeSolarElements();
    PlanetPosition(1);
    // Within a day of the season the declination is off by at most 0.4 degrees near an
    // equinox; the right ascension by at most 0.07 h.
    EXPECT_NEAR(object_dec / kDeg, c.dec_degrees, 0.4);
    EXPECT_NEAR(std::remainder(object_ra * 12 / kPi - c.ra_hours, 24), 0, 0.07);
  }
}

TEST_F(SunPlanetsTest, OuterPlanetPerturbations) {
  struct Case {
    int16_t body;
    double at_epoch, in_1987, tolerance_epoch, tolerance_1987;
  };
  // To three figures.
  const Case cases[] = {
      {5, 0.237, 0.0696, 0.0005, 0.00005},
      {6, -0.761, -0.0129, 0.0005, 0.00005},
      {7, -0.836, -0.799, 0.0005, 0.0005},
      {8, 0.570, 0.545, 0.0005, 0.0005},
  };
  const double t1987 = (June1987() - kEpoch) / 36525;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_NEAR(OuterPlanetPerturbation(c.body, 0) / kDeg, c.at_epoch, c.tolerance_epoch);
    EXPECT_NEAR(OuterPlanetPerturbation(c.body, t1987) / kDeg, c.in_1987, c.tolerance_1987);
  }
  for (int16_t body : {1, 2, 3, 4, 9}) EXPECT_EQ(OuterPlanetPerturbation(body, 0.87), 0);
}

// A body of zero elements at 5.2 AU, at the epoch.
TEST_F(SunPlanetsTest, TestBodyAtFivePointTwoAU) {
  julian_day = kEpoch;
  ComputeSolarElements();
  PlanetRecord& body = planet_table[2];
  body = PlanetRecord{};
  body.semi_major_axis = 5.2;
  SolveKepler(0, 0, 0);
  double l = 0, psi = 0, r = 0;
  OrbitToEcliptic(0, 0, 0, 5.2, 0, l, psi, r);
  EXPECT_EQ(l, 0);
  EXPECT_EQ(psi, 0);
  EXPECT_NEAR(r, 5.2, 1e-12);
  double lambda = 0, beta = 0;
  HeliocentricToGeocentric(l, psi, r, earth_longitude, sun_distance, lambda, beta);
  EXPECT_NEAR(lambda / kDeg, -10.2, 0.05);
  EXPECT_EQ(beta, 0);
  PlanetPosition(2);
  EXPECT_EQ(object_valid, 1);
  EXPECT_NEAR(object_ra, 6.12, 0.005);
  EXPECT_NEAR(object_dec, -0.0708, 0.00005);
}

// The perturbation belongs to the record position: Jupiter's record with zero elements sits
// where a plain body with mean longitude Delta L sits.
TEST_F(SunPlanetsTest, PerturbationIsAppliedToItsRecord) {
  julian_day = June1987();
  ComputeSolarElements();
  const double t = (julian_day - kEpoch) / 36525;
  for (int16_t body : {5, 6, 7, 8}) {
    SCOPED_TRACE(body);
    planet_table[body] = PlanetRecord{};
    planet_table[body].semi_major_axis = 5.2;
    planet_table[2] = PlanetRecord{};
    planet_table[2].semi_major_axis = 5.2;
    planet_table[2].mean_longitude[1] = OuterPlanetPerturbation(body, t);
    PlanetPosition(body);
    const double ra = object_ra, dec = object_dec;
    PlanetPosition(2);
    EXPECT_DOUBLE_EQ(ra, object_ra);
    EXPECT_DOUBLE_EQ(dec, object_dec);
  }
}

// Mars from its published mean elements on 1987 June 1, 0 h UT, against a modern numerical
// ephemeris (6 h 31.0 m, +24 deg 21', geocentric, equinox of date).
TEST_F(SunPlanetsTest, PolynomialsAreEvaluatedInT) {
  julian_day = June1987();
  ComputeSolarElements();
  PlanetRecord& mars = planet_table[4];
  const double L[] = {0, 293.737334, 19141.69551, 0.0003107, 0};
  const double e[] = {0, 0.09331290, 0.000092064, -0.000000077, 0};
  const double i[] = {0, 1.850333, -0.0006750, 0.0000126, 0};
  const double w[] = {0, 285.431761, 1.0697667, 0.0001313, 0.00000414};
  const double n[] = {0, 48.786442, 0.7709917, -0.0000014, -0.00000533};
  for (int k = 1; k <= 4; ++k) {
    mars.mean_longitude[k] = L[k] * kDeg;
    mars.eccentricity[k] = e[k];
    mars.inclination[k] = i[k] * kDeg;
    mars.perihelion_argument[k] = w[k] * kDeg;
    mars.node_longitude[k] = n[k] * kDeg;
    mars.perihelion_longitude[k] = (w[k] + n[k]) * kDeg;
  }
  mars.semi_major_axis = 1.5236883;
  PlanetPosition(4);
  EXPECT_EQ(object_valid, 1);
  // The mean elements are good to about a minute of arc here.
  EXPECT_NEAR(object_ra * 12 / kPi, 6.5168, 0.005);
  EXPECT_NEAR(object_dec / kDeg, 24.352, 0.05);
}

TEST_F(SunPlanetsTest, ElementsWithoutAnOrbitGiveNoPosition) {
  julian_day = June1987();
  ComputeSolarElements();
  struct Case {
    const char* what;
    void (*spoil)(PlanetRecord&);
  };
  const Case cases[] = {
      {"e = 1", [](PlanetRecord& p) { p.eccentricity[1] = 1; }},
      {"e > 1", [](PlanetRecord& p) { p.eccentricity[1] = 3.5; }},
      {"e grows past 1", [](PlanetRecord& p) { p.eccentricity[2] = 2; }},
      {"e not a number", [](PlanetRecord& p) { p.eccentricity[3] = std::nan(""); }},
      {"L infinite",
       [](PlanetRecord& p) { p.mean_longitude[1] = std::numeric_limits<double>::infinity(); }},
      {"a not a number", [](PlanetRecord& p) { p.semi_major_axis = std::nan(""); }},
      {"node not a number", [](PlanetRecord& p) { p.node_longitude[4] = std::nan(""); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    planet_table[3] = PlanetRecord{};
    planet_table[3].semi_major_axis = 0.72;
    planet_table[3].eccentricity[1] = 0.0068;
    c.spoil(planet_table[3]);
    object_ra = 1.5;
    object_dec = -0.25;
    object_valid = 1;
    PlanetPosition(3);
    EXPECT_EQ(object_valid, 0);
    EXPECT_EQ(object_ra, 1.5);
    EXPECT_EQ(object_dec, -0.25);
  }
  // The next good body is placed again.
  planet_table[3] = PlanetRecord{};
  planet_table[3].semi_major_axis = 0.72;
  PlanetPosition(3);
  EXPECT_EQ(object_valid, 1);
  // Body numbers outside 1..9 are refused, not read out of the table.
  for (int16_t body : {0, 10, -3}) {
    object_valid = 1;
    PlanetPosition(body);
    EXPECT_EQ(object_valid, 0);
  }
  // A date that is not a number gives no Sun either.
  julian_day = std::nan("");
  ComputeSolarElements();
  PlanetPosition(1);
  EXPECT_EQ(object_valid, 0);
  EXPECT_TRUE(std::isfinite(object_ra));
}

// The Sun and the planets are for 0 h UT of the chart date: the time of day does not move
// them, whatever the place.
TEST_F(SunPlanetsTest, TimeOfDayDoesNotMoveTheSunOrPlanets) {
  for (int16_t body = 2; body <= 9; ++body) {
    planet_table[body].semi_major_axis = 0.4 + body;
    planet_table[body].mean_longitude[1] = body;
    planet_table[body].mean_longitude[2] = 100.0 / body;
    planet_table[body].eccentricity[1] = 0.01 * body;
    planet_table[body].inclination[1] = 0.02 * body;
  }
  double first[10][2] = {};
  for (double ut : {0.0, 7.25, 23.9}) {
    julian_day = June1987();
    ut_hours = ut;
    local_sidereal_time = 3 * ut;
    latitude = 0.1 * ut;
    ComputeSolarElements();
    for (int16_t body = 1; body <= 9; ++body) {
      PlanetPosition(body);
      if (ut == 0) {
        first[body][0] = object_ra;
        first[body][1] = object_dec;
      } else {
        EXPECT_EQ(object_ra, first[body][0]) << body;
        EXPECT_EQ(object_dec, first[body][1]) << body;
      }
    }
  }
}

}  // namespace
}  // namespace zq
