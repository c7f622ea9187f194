// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/constellation_of_place.h"

#include <erfa.h>

#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>

#include "astro/precession_1976.h"
#include "core/constellations.h"

namespace zq {

namespace {

constexpr double kPi = std::numbers::pi;
// Years from J2000.0 within which a place is carried by the IAU 1976 precession, the model of
// Roman's table, rather than the long-term one.
constexpr double kIau1976Years = 500;

}  // namespace

int ConstellationOfPlace(double ra, double dec, double equinox_year) {
  if (!std::isfinite(ra) || !std::isfinite(dec) || !std::isfinite(equinox_year)) return -1;
  double v[3] = {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
  if (equinox_year != 2000.0) {
    // From the equinox of the place back to J2000.0: the transpose of J2000.0 -> date.
    double to_date[3][3];
    if (std::fabs(equinox_year - 2000.0) <= kIau1976Years) {
      Precession1976(2451545.0 + (equinox_year - 2000.0) * 365.25, to_date);
    } else {
      eraLtp(equinox_year, to_date);
    }
    double j2000[3];
    for (int i = 0; i < 3; ++i)
      j2000[i] = to_date[0][i] * v[0] + to_date[1][i] * v[1] + to_date[2][i] * v[2];
    for (int i = 0; i < 3; ++i) v[i] = j2000[i];
  }
  // J2000.0 to B1875.0 by the IAU 1976 precession, without the precise sky's libraries, so
  // that the classic sky (the page) finds constellations too.
  double to_1875[3][3];
  Precession1976(kB1875Jd, to_1875);
  double b[3];
  for (int i = 0; i < 3; ++i)
    b[i] = to_1875[i][0] * v[0] + to_1875[i][1] * v[1] + to_1875[i][2] * v[2];
  double ra1875 = std::atan2(b[1], b[0]);
  if (ra1875 < 0) ra1875 += 2 * kPi;
  if (ra1875 >= 2 * kPi) ra1875 = 0;
  const double dec1875 = std::atan2(b[2], std::hypot(b[0], b[1]));
  for (const BoundaryZone& zone : boundary_zones) {
    if (dec1875 >= zone.dec_low && ra1875 >= zone.ra_low && ra1875 < zone.ra_high) {
      return zone.constellation;
    }
  }
  return -1;
}

std::string ConstellationAbbreviation(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= constellation_table.size()) return "";
  return constellation_table[static_cast<std::size_t>(index)].abbreviation;
}

}  // namespace zq
