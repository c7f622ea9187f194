// SPDX-License-Identifier: GPL-3.0-or-later
// The constellation that holds a place on the sky.
//
// What: the IAU constellation (Delporte 1930) of a direction given as right ascension and
// declination (radians) of the mean equator and equinox of a Julian epoch (2000.0 for the
// catalogue places; the chart's own year for places of date).
// Method: N. G. Roman, "Identification of a Constellation From a Position", PASP 99, 695
// (1987). The place is carried to the equator and equinox of B1875.0, in which the boundaries
// run along parallels and hour circles, and the boundary zone table (core/constellations.h,
// the zone lines of constell.cat) is searched from the north: the first zone whose lower
// declination the place reaches and whose span of right ascension holds it names the
// constellation. The place is carried to B1875.0 by the IAU 1976 precession
// (astro/precession_1976.h), as Roman's program does. From an equinox more than 500 years off
// J2000.0 the precise sky first carries it to J2000.0 by the long-term precession of Vondrak,
// Capitaine and Wallace (A&A 534, A22, 2011; ERFA's eraLtp, valid over +-200 000 years), from
// which the IAU 1976 model strays by 15" at -1000 and 4000, 70" at -4000 and a degree at 9999;
// the classic sky (the browser page's, which has no ERFA) keeps to the IAU 1976 model, close
// enough for its own places. Nutation and aberration are not taken off a place of date: they
// move it by under 30". Each matters only for a place that close to a boundary.
// Accuracy: as good as the zone table, whose corners lie on the grid of the boundaries
// (whole seconds of time and minutes of arc of B1875.0) as Roman's table does; held by
// tests/astro/constellation_of_place_test.cpp against Roman's published test places and the
// designations of the shipped stars.
#pragma once

#include <string>

namespace zq {

// The index in constellation_table of the constellation of the place (`ra`, `dec` in radians,
// mean equator and equinox of the Julian epoch `equinox_year`), or -1 when the zone table has
// no row for it (no catalogue read).
int ConstellationOfPlace(double ra, double dec, double equinox_year);

// The constellation's IAU abbreviation, or "" for -1.
std::string ConstellationAbbreviation(int index);

}  // namespace zq
