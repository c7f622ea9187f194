// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/precession_1976.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace zq {
namespace {

// Tests a precession matrix by what it does to directions, not element by element. For each year
// one matrix carries several fixed directions, ERFA's matrices carry the same ones, and the angles
// between the results are held to limits in arcseconds. Rotating back must then recover the start.
// A separate table checks the conversion from a vector to right ascension and declination.
constexpr double kArcsecond = std::numbers::pi / (180.0 * 3600.0);

// The components are copied because eraSepp takes non-const arrays; it works from cross and dot
// products, so tiny angles keep their precision.
double AngleBetween(const Vector3& a, const Vector3& b) {
  double pa[3] = {a[0], a[1], a[2]}, pb[3] = {b[0], b[1], b[2]};
  return eraSepp(pa, pb);
}

// The matrix is ERFA's of the same model within the centuries it was made for, and keeps near
// the long-term precession far from them, as the header says.
TEST(Precession1976Test, AgreesWithTheModelAndStaysNearTheLongTermOne) {
  struct Case {
    double year;
    double arcseconds_from_long_term;
  };
  const Case cases[] = {{2000, 0.001}, {1875.0013923350, 0.5},
                        {1500, 2},     {2500, 2},
                        {1000, 2.5},   {0, 2},
                        {4000, 16},    {-1000, 15},
                        {-4000, 75}};
  const Vector3 places[] = {DirectionOf(0, 0), DirectionOf(1.6, 1.1), DirectionOf(4.5, -0.7),
                            DirectionOf(2, 1.5)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    const Matrix3 mine = Precession1976(c.year);
    double d1 = 0, d2 = 0, iau[3][3], long_term[3][3];
    // Splits the Julian epoch into the two-part date eraPmat76 needs: 2000 gives 2400000.5 and
    // 51544.5.
    eraEpj2jd(c.year, &d1, &d2);
    eraPmat76(d1, d2, iau);
    eraLtp(c.year, long_term);
    for (const Vector3& v : places) {
      double pv[3] = {v[0], v[1], v[2]}, by_iau[3], by_long_term[3];
      eraRxp(iau, pv, by_iau);
      eraRxp(long_term, pv, by_long_term);
      const Vector3 carried = Rotate(mine, v);
      EXPECT_LT(AngleBetween(carried, {by_iau[0], by_iau[1], by_iau[2]}), 1e-6 * kArcsecond);
      EXPECT_LT(AngleBetween(carried, {by_long_term[0], by_long_term[1], by_long_term[2]}),
                c.arcseconds_from_long_term * kArcsecond);
      EXPECT_LT(AngleBetween(RotateBack(mine, carried), v), 1e-9 * kArcsecond);
    }
  }
}

TEST(Precession1976Test, PlaceOfDirection) {
  struct Case {
    Vector3 v;
    double ra, dec;
  };
  const double pi = std::numbers::pi;
  // Lengths other than 1 must not matter, and a pole takes right ascension 0. For {0, -2, 0} atan2
  // gives -pi/2, which must come out as 1.5 pi.
  const Case cases[] = {
      {{1, 0, 0}, 0, 0},      {{0, 1, 0}, pi / 2, 0},   {{0, -2, 0}, 1.5 * pi, 0},
      {{0, 0, 1}, 0, pi / 2}, {{0, 0, -3}, 0, -pi / 2}, {{-1, -1e-300, 0}, pi, 0},
  };
  for (const Case& c : cases) {
    // No case expects -1, so a result left unwritten fails.
    double ra = -1, dec = -1;
    PlaceOfDirection(c.v, ra, dec);
    EXPECT_NEAR(ra, c.ra, 1e-12) << c.v[0] << " " << c.v[1] << " " << c.v[2];
    EXPECT_NEAR(dec, c.dec, 1e-12);
    EXPECT_GE(ra, 0);
    EXPECT_LT(ra, 2 * pi);
  }
}

}  // namespace
}  // namespace zq
