// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/constellation_of_place.h"

#include <erfa.h>

#include <cmath>
#include <cstddef>
#include <string>

#include "astro/precession_1976.h"
#include "core/constellations.h"
#include "core/program_state.h"

namespace zq {

namespace {

// Years from J2000.0 within which the precise sky, too, carries a place by the IAU 1976 model.
constexpr double kIau1976Years = 500;

// The precession from J2000.0 to the equinox of the place.
Matrix3 ToEquinox(double year) {
  if (precise_sky == 0 || std::fabs(year - 2000.0) <= kIau1976Years) return Precession1976(year);
  double m[3][3];
  eraLtp(year, m);
  Matrix3 out{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out[i][j] = m[i][j];
  return out;
}

}  // namespace

int ConstellationOfPlace(double ra, double dec, double equinox_year) {
  if (!std::isfinite(ra) || !std::isfinite(dec) || !std::isfinite(equinox_year)) return -1;
  Vector3 v = DirectionOf(ra, dec);
  // From the equinox of the place back to J2000.0, then on to B1875.0.
  if (equinox_year != 2000.0) v = RotateBack(ToEquinox(equinox_year), v);
  double ra1875 = 0, dec1875 = 0;
  PlaceOfDirection(Rotate(Precession1976(kB1875JulianYear), v), ra1875, dec1875);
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
