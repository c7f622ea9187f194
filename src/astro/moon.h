// SPDX-License-Identifier: GPL-3.0-or-later
// The Moon's topocentric place and phase from a truncated lunar theory, and nutation.
//
// Method: mean elements from 1900 January 0.5 with additive corrections, series of 50 terms
// in longitude, 45 in latitude and 30 in horizontal parallax, nutation of 13 and 9 terms, a
// low-precision Sun for the phase, and the parallax for an observer at sea level on a
// spheroidal Earth. Computed for the chart's time of day in ephemeris time (UT + 50 s).
// Largest difference from ELP2000 (topocentric): 0.8' over 1900..2025 and 2' by 2100, where
// the fixed 50 s between ephemeris and universal time falls behind the real difference
// (tools/compare_ephemeris.py).
#pragma once

namespace zq {

// The Moon's geocentric place for the chart date (julian_day) and a universal time of day.
struct MoonGeocentricPlace {
  bool valid = false;            // false for a non-finite or absurd date
  double t = 0;                  // Julian centuries from JD 2415020, ephemeris time
  double moon_mean_anomaly = 0;  // M', radians, with its additive corrections
  double longitude = 0;          // ecliptic longitude, radians, 0..2 pi, without nutation
  double latitude = 0;           // ecliptic latitude, radians
  double parallax = 0;           // horizontal parallax, radians
  double obliquity = 0;          // true obliquity of the ecliptic, radians
  double ra = 0;                 // apparent right ascension, radians, 0..2 pi
  double dec = 0;                // apparent declination, radians
};

// Steps up to the geocentric right ascension and declination of MoonPosition: the mean
// elements with their corrections, the three series, nutation and the conversion to the
// equator of date (reads julian_day only).
MoonGeocentricPlace GeocentricMoon(double ut);

// ut: universal time of day in hours. Reads julian_day, latitude (radians) and
// local_sidereal_time (hours, any value). Writes object_ra (radians; the geocentric value in
// 0..2 pi plus the parallax, so it can lie just outside), object_dec (radians, topocentric,
// equinox of date), moon_phase (the lit fraction 0..1, positive while the Moon is less than
// 180 deg east of the Sun, negative after) and object_valid (0 only for a non-finite or
// absurd date or place). Overwrites eccentric_anomaly and true_anomaly. Where the parallax
// division has no value (Q exactly 0) the limit from above is taken.
void MoonPosition(double ut);

// The parallax step of MoonPosition: object_ra and object_dec (and object_valid = 1) for the
// observer at latitude and local_sidereal_time, from the geocentric ra, dec (radians) and the
// horizontal parallax (radians).
void TopocentricMoon(double ra, double dec, double parallax);

// Nutation in longitude (delta_psi) and in obliquity (delta_epsilon), degrees, for T Julian
// centuries from JD 2415020 and T2 = T * T: 13 terms in longitude, 9 in obliquity.
// Good to about 0.5" near the present.
void Nutation(double T, double T2, double& delta_psi, double& delta_epsilon);

}  // namespace zq
