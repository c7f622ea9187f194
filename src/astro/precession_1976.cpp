// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/precession_1976.h"

#include <cmath>
#include <numbers>

namespace zq {

namespace {

constexpr double kArcsecond = std::numbers::pi / (180.0 * 3600.0);

// The rotation of the axes about the third axis by `a`, and about the second.
Matrix3 AboutZ(double a) {
  const double c = std::cos(a), s = std::sin(a);
  return {{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}};
}
Matrix3 AboutY(double a) {
  const double c = std::cos(a), s = std::sin(a);
  return {{{c, 0, -s}, {0, 1, 0}, {s, 0, c}}};
}

Matrix3 Product(const Matrix3& a, const Matrix3& b) {
  Matrix3 p{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) p[i][j] += a[i][k] * b[k][j];
  return p;
}

}  // namespace

Matrix3 Precession1976(double year) {
  // From J2000.0 the centuries T of the start are 0, and the angles are those of the interval.
  const double t = (year - 2000.0) / 100.0;
  const double zeta = ((0.017998 * t + 0.30188) * t + 2306.2181) * t * kArcsecond;
  const double z = ((0.018203 * t + 1.09468) * t + 2306.2181) * t * kArcsecond;
  const double theta = ((-0.041833 * t - 0.42665) * t + 2004.3109) * t * kArcsecond;
  return Product(AboutZ(-z), Product(AboutY(theta), AboutZ(-zeta)));
}

Vector3 DirectionOf(double ra, double dec) {
  const double c = std::cos(dec);
  return {c * std::cos(ra), c * std::sin(ra), std::sin(dec)};
}

void PlaceOfDirection(const Vector3& v, double& ra, double& dec) {
  const double r = std::hypot(v[0], v[1]);
  ra = r == 0 ? 0 : std::atan2(v[1], v[0]);
  if (ra < 0) ra += 2 * std::numbers::pi;
  if (ra >= 2 * std::numbers::pi) ra = 0;
  dec = std::atan2(v[2], r);
}

}  // namespace zq
