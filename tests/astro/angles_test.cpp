// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "core/program_state.h"

namespace zq {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;

class AnglesTest : public testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
};

TEST_F(AnglesTest, InverseFunctionsAndTheirClamps) {
  struct Case {
    double (*f)(double);
    double x, expected;
  };
  const Case cases[] = {
      {ArcCos, 1.0000001, 0},
      {ArcCos, 1, 0},
      {ArcCos, -1, kPi},
      {ArcCos, -3, kPi},
      {ArcCos, 0, kPi / 2},
      {ArcCos, -0.5, 2 * kPi / 3},
      {ArcCos, 0.5, kPi / 3},
      {ArcCos, -0.9999, std::acos(-0.9999)},
      {ArcSin, 2, kPi / 2},
      {ArcSin, -1, -kPi / 2},
      {ArcSin, -1.0000001, -kPi / 2},
      {ArcSin, 0.5, kPi / 6},
      {ArcSin, -0.5, -kPi / 6},
      {ArcSin, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_NEAR(c.f(c.x), c.expected, 1e-12);
  }
}

TEST_F(AnglesTest, SignMinNormalizeAndTangent) {
  EXPECT_EQ(Sign(0), 0);
  EXPECT_EQ(Sign(-0.0), 0);
  EXPECT_EQ(Sign(1e-300), 1);
  EXPECT_EQ(Sign(-2), -1);
  EXPECT_EQ(Sign(std::nan("")), 0);
  EXPECT_EQ(MinInteger(3, -4), -4);
  EXPECT_EQ(MinInteger(-4, 3), -4);
  EXPECT_EQ(MinInteger(7, 7), 7);

  EXPECT_EQ(NormalizeAngle(2 * kPi), 0);
  EXPECT_NEAR(NormalizeAngle(-0.5), 2 * kPi - 0.5, 1e-15);
  EXPECT_NEAR(NormalizeAngle(13), 13 - 4 * kPi, 1e-14);
  EXPECT_EQ(NormalizeAngle(1.25), 1.25);
  // Far outside one turn, and not finite: still an angle in 0..2 pi, never a hang.
  for (double x : {1e6, -1e6, 1e300, -1e300}) {
    const double n = NormalizeAngle(x);
    EXPECT_GE(n, 0) << x;
    EXPECT_LT(n, 2 * kPi) << x;
  }
  EXPECT_NEAR(std::sin(NormalizeAngle(1e6)), std::sin(1e6), 1e-9);
  EXPECT_NEAR(std::sin(NormalizeAngle(-1e6)), std::sin(-1e6), 1e-9);
  EXPECT_EQ(NormalizeAngle(std::numeric_limits<double>::infinity()), 0);
  EXPECT_EQ(NormalizeAngle(std::nan("")), 0);

  EXPECT_NEAR(Tangent(-kPi / 4), -1, 1e-12);
  EXPECT_NEAR(Tangent(kPi / 3), std::sqrt(3.0), 1e-12);
  EXPECT_TRUE(std::isfinite(Tangent(kPi / 2)));
  EXPECT_GT(Tangent(kPi / 2), 1e15);
}

// Newton's method to full precision, for comparison.
double ExactEccentricAnomaly(double m, double e) {
  double x = m;
  for (int i = 0; i < 100; ++i) x -= (x - e * std::sin(x) - m) / (1 - e * std::cos(x));
  return x;
}

TEST_F(AnglesTest, KeplerStatedCases) {
  struct Case {
    double L, p, e, eccentric, true_anomaly, tolerance;
  };
  const Case cases[] = {
      {1.0, 0, 0.0167, 1.01, 1.03, 0.005},
      {-1.0, 0, 0.1, -1.09, -1.18, 0.005},  // a negative mean anomaly stays negative
      {0.7, 0, 0, 0.7, 0.7, 1e-15},         // e = 0: every anomaly equals M
      {-2.5, 0.5, 0, -3.0, -3.0, 1e-15},
      {8.0, 0, 0, 8.0 - 2 * kPi, 8.0 - 2 * kPi, 1e-14},  // whole turns removed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.L << " " << c.p << " " << c.e);
    SolveKepler(c.L, c.p, c.e);
    EXPECT_NEAR(eccentric_anomaly, c.eccentric, c.tolerance);
    EXPECT_NEAR(true_anomaly, c.true_anomaly, c.tolerance);
  }
}

// The stated accuracy of the closed form over every mean anomaly.
TEST_F(AnglesTest, KeplerAccuracyOverTheWholeOrbit) {
  struct Case {
    double e, limit_degrees;
  };
  const Case cases[] = {{0.0167, 0.000001}, {0.21, 0.0003}, {0.4, 0.015},
                        {0.5, 0.015},       {0.6, 0.015},   {0.8, 0.75}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.e);
    double worst = 0;
    for (double m = -2 * kPi + 0.0005; m < 2 * kPi; m += 0.001) {
      SolveKepler(m, 0, c.e);
      const double exact = ExactEccentricAnomaly(std::fmod(m, 2 * kPi), c.e);
      worst = std::max(worst, std::fabs(eccentric_anomaly - exact) / kDeg);
      // The true anomaly belongs to the eccentric anomaly found and lies in -pi..pi.
      const double nu =
          2 * std::atan(std::tan(eccentric_anomaly / 2) * std::sqrt((1 + c.e) / (1 - c.e)));
      ASSERT_NEAR(std::remainder(true_anomaly - nu, 2 * kPi), 0, 1e-9) << m;
      ASSERT_LE(std::fabs(true_anomaly), kPi + 1e-12);
    }
    EXPECT_LT(worst, c.limit_degrees);
  }
}

TEST_F(AnglesTest, KeplerWithoutAnEllipseGivesFiniteZeros) {
  const double inf = std::numeric_limits<double>::infinity();
  for (double e : {1.0, 1.5, -1.0, std::nan(""), inf}) {
    SCOPED_TRACE(e);
    EXPECT_FALSE(EccentricityGivesOrbit(e));
    eccentric_anomaly = true_anomaly = 5;
    SolveKepler(1.0, 0.2, e);
    EXPECT_EQ(eccentric_anomaly, 0);
    EXPECT_EQ(true_anomaly, 0);
  }
  EXPECT_TRUE(EccentricityGivesOrbit(0));
  EXPECT_TRUE(EccentricityGivesOrbit(0.999));
  SolveKepler(inf, 0, 0.1);
  EXPECT_EQ(eccentric_anomaly, 0);
}

TEST_F(AnglesTest, OrbitToEclipticInclinedOrbit) {
  // Perihelion at the ascending node, 30 degrees of true anomaly past it, inclined 10 degrees.
  const double node = 80 * kDeg, incl = 10 * kDeg, peri = 80 * kDeg, a = 2, e = 0.1;
  eccentric_anomaly = 25 * kDeg;
  true_anomaly = 30 * kDeg;
  double l = 0, psi = 0, r = 0;
  OrbitToEcliptic(node, incl, peri, a, e, l, psi, r);
  // Independently: the unit vector of a point at argument of latitude u on the orbit.
  const double u = 30 * kDeg;
  const double x = std::cos(node) * std::cos(u) - std::sin(node) * std::sin(u) * std::cos(incl);
  const double y = std::sin(node) * std::cos(u) + std::cos(node) * std::sin(u) * std::cos(incl);
  const double z = std::sin(u) * std::sin(incl);
  EXPECT_NEAR(l, std::atan2(y, x), 1e-12);
  EXPECT_NEAR(psi, std::asin(z), 1e-12);
  EXPECT_NEAR(r, a * (1 - e * std::cos(25 * kDeg)), 1e-12);
  // Past the descending node the longitude stays in one turn.
  true_anomaly = 200 * kDeg;
  OrbitToEcliptic(node, incl, peri, a, e, l, psi, r);
  EXPECT_GE(l, 0);
  EXPECT_LT(l, 2 * kPi);
  EXPECT_LT(psi, 0);
}

TEST_F(AnglesTest, HeliocentricToGeocentricCases) {
  double lambda = 0, beta = 0;
  // The Sun (r = 0) is seen opposite the Earth, on the ecliptic.
  HeliocentricToGeocentric(0, 0, 0, 1.3, 0.99, lambda, beta);
  EXPECT_NEAR(std::remainder(lambda - (1.3 + kPi), 2 * kPi), 0, 1e-12);
  EXPECT_EQ(beta, 0);
  // A body with x exactly 0 (at quadrature): the limit, the direction of y.
  for (double earth : {1.0, -1.0}) {
    SCOPED_TRACE(earth);
    HeliocentricToGeocentric(0, 0, std::cos(earth), earth, 1, lambda, beta);
    EXPECT_NEAR(lambda, earth > 0 ? -kPi / 2 : kPi / 2, 1e-15);
    EXPECT_EQ(beta, 0);
  }
  // A body exactly at the Earth's place: finite, on the ecliptic.
  HeliocentricToGeocentric(0, 0, 1, 0, 1, lambda, beta);
  EXPECT_TRUE(std::isfinite(lambda));
  EXPECT_EQ(beta, 0);
  // A general case against the vector difference.
  const double l = 2.0, psi = 0.05, r = 1.52, big_l = 4.4, big_r = 1.01;
  HeliocentricToGeocentric(l, psi, r, big_l, big_r, lambda, beta);
  const double x = r * std::cos(psi) * std::cos(l) - big_r * std::cos(big_l);
  const double y = r * std::cos(psi) * std::sin(l) - big_r * std::sin(big_l);
  EXPECT_NEAR(std::remainder(lambda - std::atan2(y, x), 2 * kPi), 0, 1e-12);
  EXPECT_GE(lambda, -kPi / 2);
  EXPECT_LT(lambda, 3 * kPi / 2);
  EXPECT_NEAR(beta, std::atan2(r * std::sin(psi), std::hypot(x, y)), 1e-12);
}

TEST_F(AnglesTest, EclipticToEquatorialAgainstTheRotation) {
  const double eps = 23.44 * kDeg;
  for (double lambda = -1.5; lambda < 7.5; lambda += 0.37) {
    for (double beta : {-1.2, -0.3, 0.0, 0.1, 0.9}) {
      EclipticToEquatorial(lambda, beta, eps);
      const double x = std::cos(beta) * std::cos(lambda);
      const double y =
          std::cos(beta) * std::sin(lambda) * std::cos(eps) - std::sin(beta) * std::sin(eps);
      const double z =
          std::cos(beta) * std::sin(lambda) * std::sin(eps) + std::sin(beta) * std::cos(eps);
      double ra = std::atan2(y, x);
      if (ra < 0) ra += 2 * kPi;
      SCOPED_TRACE(testing::Message() << lambda << " " << beta);
      EXPECT_NEAR(object_dec, std::asin(z), 1e-9);
      EXPECT_NEAR(std::remainder(object_ra - ra, 2 * kPi), 0, 1e-7);
      EXPECT_GE(object_ra, 0);
      EXPECT_LT(object_ra, 2 * kPi);
    }
  }
}

TEST_F(AnglesTest, EclipticToEquatorialSpecialPlaces) {
  const double eps = 23.44 * kDeg;
  // The vernal equinox: sin(ra) exactly 0 gives ra 0.
  EclipticToEquatorial(0, 0, eps);
  EXPECT_EQ(object_ra, 0);
  EXPECT_EQ(object_dec, 0);
  // The north celestial pole (cos dec about 0) and the ecliptic pole: finite places.
  for (double beta : {kPi / 2 - eps, kPi / 2, -kPi / 2}) {
    SCOPED_TRACE(beta);
    EclipticToEquatorial(kPi / 2, beta, eps);
    EXPECT_TRUE(std::isfinite(object_ra));
    EXPECT_GE(object_ra, 0);
    EXPECT_LT(object_ra, 2 * kPi);
    EXPECT_NEAR(object_dec,
                beta == -kPi / 2 ? -(kPi / 2 - eps) : (beta == kPi / 2 ? kPi / 2 - eps : kPi / 2),
                1e-7);
  }
  // No obliquity: equatorial and ecliptic coincide, on both sides of the equinox.
  for (double lambda : {0.5, 2.0, 4.0, 5.5}) {
    EclipticToEquatorial(lambda, 0.2, 0);
    EXPECT_NEAR(object_ra, lambda, 1e-12);
    EXPECT_NEAR(object_dec, 0.2, 1e-12);
  }
}

}  // namespace
}  // namespace zq
