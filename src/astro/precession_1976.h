// SPDX-License-Identifier: GPL-3.0-or-later
// The IAU 1976 precession of the mean equator and equinox (J. H. Lieske et al., A&A 58, 1,
// 1977), the model of the constellation boundaries' search, computed here without a library
// so that it serves the browser page (which has no ERFA) as well as the native program.
//
// What: the rotation that carries a direction of the mean equator and equinox of J2000.0 to
// that of another Julian epoch. Method: Lieske's angles zeta, z and theta as polynomials in
// Julian centuries from J2000.0, P = R3(-z) R2(theta) R3(-zeta). Accuracy: the model's; it is
// fitted to the centuries about 2000 and strays from the long-term precession of Vondrak et al.
// (2011) by under 2" within 1000 years of 2000, 15" at -1000 and 4000, 70" at -4000 and about a
// degree at 9999.
#pragma once

#include "astro/rotation.h"

namespace zq {

// The precession from J2000.0 to the Julian epoch `year` (2000.0 gives the unit matrix).
Matrix3 Precession1976(double year);

// The Julian epoch of B1875.0, the equinox of the constellation boundaries.
constexpr double kB1875JulianYear = 1875.0013923350;

Vector3 DirectionOf(double ra, double dec);
// Right ascension in 0..2 pi and declination of a direction (not the null vector).
void PlaceOfDirection(const Vector3& v, double& ra, double& dec);

}  // namespace zq
