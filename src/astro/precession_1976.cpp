#include "astro/precession_1976.h"

#include <cmath>
#include <numbers>

namespace zq {

void Precession1976(double tt_jd, double r[3][3]) {
  // Julian centuries from J2000.0; the three angles, arcseconds.
  const double t = (tt_jd - 2451545.0) / 36525.0;
  const double arcsec = std::numbers::pi / (180.0 * 3600.0);
  const double zeta = ((0.017998 * t + 0.30188) * t + 2306.2181) * t * arcsec;
  const double z = ((0.018203 * t + 1.09468) * t + 2306.2181) * t * arcsec;
  const double theta = ((-0.041833 * t - 0.42665) * t + 2004.3109) * t * arcsec;
  // R3(-z) R2(theta) R3(-zeta).
  const double cz = std::cos(zeta), sz = std::sin(zeta);
  const double cZ = std::cos(z), sZ = std::sin(z);
  const double ct = std::cos(theta), st = std::sin(theta);
  r[0][0] = cZ * ct * cz - sZ * sz;
  r[0][1] = -cZ * ct * sz - sZ * cz;
  r[0][2] = -cZ * st;
  r[1][0] = sZ * ct * cz + cZ * sz;
  r[1][1] = -sZ * ct * sz + cZ * cz;
  r[1][2] = -sZ * st;
  r[2][0] = st * cz;
  r[2][1] = -st * sz;
  r[2][2] = ct;
}

}  // namespace zq
