// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/constellation_of_place.h"

#include <erfa.h>

#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>

#include "core/constellations.h"

namespace zq {

namespace {

constexpr double kPi = std::numbers::pi;
// Years from J2000.0 within which a place is carried by the IAU 1976 precession, the model of
// Roman's table, rather than the long-term one.
constexpr double kIau1976Years = 500;

// B1875.0 as a two-part Julian date.
void B1875(double& jd1, double& jd2) {
  eraEpb2jd(1875.0, &jd1, &jd2);
}

}  // namespace

int ConstellationOfPlace(double ra, double dec, double equinox_year) {
  if (!std::isfinite(ra) || !std::isfinite(dec) || !std::isfinite(equinox_year)) return -1;
  double v[3];
  eraS2c(ra, dec, v);
  if (equinox_year != 2000.0) {
    // From the equinox of the place back to J2000.0: the transpose of J2000.0 -> date.
    double to_date[3][3];
    if (std::fabs(equinox_year - 2000.0) <= kIau1976Years) {
      double d1 = 0, d2 = 0;
      eraEpj2jd(equinox_year, &d1, &d2);
      eraPmat76(d1, d2, to_date);
    } else {
      eraLtp(equinox_year, to_date);
    }
    double j2000[3];
    eraTrxp(to_date, v, j2000);
    eraCp(j2000, v);
  }
  double jd1 = 0, jd2 = 0;
  B1875(jd1, jd2);
  double to_1875[3][3];
  eraPmat76(jd1, jd2, to_1875);
  double b[3];
  eraRxp(to_1875, v, b);
  double ra1875 = 0, dec1875 = 0;
  eraC2s(b, &ra1875, &dec1875);
  ra1875 = eraAnp(ra1875);
  if (ra1875 >= 2 * kPi) ra1875 = 0;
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
