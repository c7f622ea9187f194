// SPDX-License-Identifier: GPL-3.0-or-later
// The Earth's orbit for the chart date and the Sun's apparent place (PlanetPosition(1)).
//
// Both are for 0 h UT of the chart date (julian_day): the Sun does not move within one date.
// Method: mean elements of the Earth's orbit in T (Julian centuries from JD 2415020), the
// closed-form Kepler solution, and for the Sun corrections for aberration and nutation
// through the longitude of the Moon's node. Apparent place within 0.5' of VSOP87 over
// 1900..2100 (tools/compare_ephemeris.py).
#pragma once

namespace zq {

// Reads julian_day; sets earth_eccentricity, earth_mean_longitude (radians, the Sun's mean
// longitude - 180 deg), earth_perihelion (radians), earth_longitude (heliocentric, radians,
// mean equinox of date), sun_distance (AU) and mean_obliquity (radians), and overwrites the
// Kepler scratch values eccentric_anomaly and true_anomaly.
void ComputeSolarElements();

// The Sun's apparent right ascension and declination (radians, equinox of date) in
// object_ra and object_dec, from the values of ComputeSolarElements; sets object_valid.
// PlanetPosition(1) calls it.
void SunPosition();

}  // namespace zq
