// SPDX-License-Identifier: GPL-3.0-or-later
// Positions of the Sun (body 1) and the planets Mercury to Pluto (bodies 2..9) from
// polynomial mean elements (planet_table, cubics in T = Julian centuries from JD 2415020),
// for 0 h UT of the chart date: geocentric, geometric (no light time or aberration),
// referred to the mean equinox and ecliptic of date. Jupiter to Neptune get the main mutual
// perturbations of their mean longitudes. Largest differences from VSOP87 over 1900..2100
// (tools/compare_ephemeris.py, elements of data/planets.elm): Mercury 1.5', Venus 1.8',
// Mars 6.7', Jupiter 12', Saturn 28', Uranus 17', Neptune 6', Pluto 1.4'. Far from
// 1900..2100 the mean-element polynomials lose accuracy steadily.
#pragma once

#include <cstdint>

namespace zq {

// An element of planet_table at T Julian centuries from JD 2415020: c[1] + c[2] T + c[3] T^2 +
// c[4] T^3 by Horner's rule.
double ElementAt(const double (&c)[5], double t);

// The correction of the mean longitude, radians, for body 5 (Jupiter), 6 (Saturn), 7 (Uranus)
// or 8 (Neptune) at T Julian centuries from JD 2415020; 0 for every other body.
double OuterPlanetPerturbation(int16_t body, double t);

// Leaves the body's right ascension (0..2 pi) and declination (radians) in object_ra and
// object_dec and sets object_valid: 0 (the place left as it was) when the elements give no
// position (an eccentricity outside -1 < e < 1, a non-finite element or Earth value, or a
// body number outside 1..9), 1 otherwise. Overwrites eccentric_anomaly and true_anomaly.
void PlanetPosition(int16_t body);

}  // namespace zq
