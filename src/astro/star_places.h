// SPDX-License-Identifier: GPL-3.0-or-later
// Stars and Messier objects carried from their catalogue places to a chart's instant.
//
// A catalogue that states its epoch (core/catalogues.h) holds mean places of the equator,
// equinox and epoch of that year (the ICRS for J2000.0) and, for the stars, their space
// motion. The precise sky carries each place to the chart's instant (TT) in four steps:
// 1. Space motion: the star moves on a straight line at constant velocity (proper motions,
//    parallax and radial velocity), so the perspective changes of proper motion and radial
//    velocity come out of the geometry. This is the model of ERFA's eraPmsafe less its light
//    time terms, whose effects on the place cancel to first order: over the 9090 stars of the
//    source catalogue the two agree within 0.02" over 1000-3000 and 0.7" over -4000..4000.
// 2. Annual aberration, first order in v/c (the terms of second order are under 0.002"), from
//    the Earth's velocity on a Kepler orbit of the Earth-Moon barycentre with the mean elements
//    of E. M. Standish, "Keplerian Elements for Approximate Positions of the Major Planets"
//    (JPL Solar System Dynamics), table 2a, for 3000 BC to 3000 AD. Against the barycentric
//    velocity of ERFA's eraEpv00 the aberration differs by under 0.03" over -4000..4000; it
//    leaves out the Earth's motion about the barycentre and the Sun's about the solar system's
//    barycentre (some 13 m/s each, 0.009"). Light deflection by the Sun (under 0.01" farther
//    than 45 degrees from it) and the annual parallax (under 0.8") are left out.
// 3. Precession: the long-term model of J. Vondrak, N. Capitaine and P. Wallace, "New
//    precession expressions, valid for long time intervals", A&A 534, A22 (2011), with the
//    frame bias of the ICRS (ERFA's eraLtpb, and eraLtp for the catalogue's own epoch). Valid
//    within a few arcseconds over +-200 000 years about J2000.
// 4. Nutation in longitude and obliquity of the chart instant (IAU 2000A, as ComputeChartInstant
//    leaves them in the program state), about the mean obliquity of date (IAU 2006, which
//    differs from the long-term obliquity by under 0.2" over 1000-4000 and 27" at -4000: a
//    change of the nutation matrix under 0.003").
// The result is the apparent place, true equator and equinox of date.
//
// Accuracy against a full ERFA computation (eraPmsafe, eraEpv00 with eraAb, eraLtpb, IAU
// 2000A nutation; tools/make_star_references.py, tests/astro/star_places_test.cpp, and at
// random instants tools/audit_precise_sky.py): within 0.1" for 1000-3000 and 1" for
// -4000..4000 for every star of the shipped catalogue and every Messier object (0.03" and 0.3"
// at most); within 0.3" and 15" for any star, the light time of the space motion being
// largest for the fastest near stars (Kapteyn's star: 0.26" and 14"; Barnard's star: 0.13" and
// 2.6"). (How good the catalogue itself is, is another matter: SKY2000 and Gaia DR3 give the
// places and motions to milliarcseconds, and the motions of a few doubles and variables are
// poorer.)
//
// One rotation and one aberration vector serve a whole chart (MakeCarryFrame); per object
// CarryPlace costs a handful of multiplications, a square root and two arc tangents.
#pragma once

#include "core/program_state.h"

namespace zq {

struct CarryFrame {
  double years = 0;            // Julian years from the catalogue epoch to the instant
  double aberration[3] = {};   // the Earth's velocity over c, in the catalogue's frame
  double rotation[3][3] = {};  // the catalogue's frame to the true equator and equinox of date
};

// The frame for a TT Julian date `tt_jd` and a catalogue epoch `epoch` (Julian year), from the
// nutation in longitude `dpsi` and obliquity `deps` and the mean obliquity of date (radians).
CarryFrame MakeCarryFrame(double tt_jd, double epoch, double dpsi, double deps,
                          double mean_obliquity);

// The frame of the chart's instant (instant_tt_jd and the nutation that ComputeChartInstant
// sets on the precise path) for a catalogue of epoch `epoch`.
CarryFrame ChartCarryFrame(double epoch);

// The apparent right ascension (0..2 pi) and declination (radians) of an object whose
// catalogue place is the unit vector `direction` and whose space motion is `motion` (units of
// its distance per Julian year; zero for the Messier objects).
void CarryPlace(const CarryFrame& frame, const double direction[3], const double motion[3],
                double& ra, double& dec);

// How a chart places the objects of one catalogue: carried to its instant on the precise sky
// when the file states its epoch, otherwise at the catalogue places, taken as of date.
struct CatalogueCarry {
  bool carried = false;
  CarryFrame frame;  // when carried
};
CatalogueCarry StarCarryOfChart();
CatalogueCarry MessierCarryOfChart();

// The place at which the chart draws a star or a Messier object.
void PlaceStar(const CatalogueCarry& carry, const StarRecord& star, double& ra, double& dec);
void PlaceMessier(const CatalogueCarry& carry, const MessierRecord& object, double& ra,
                  double& dec);

// The arc tangent of y / x in the quadrant of (x, y), -pi..pi, as std::atan2 but some three
// times as fast, within 2e-11 radian of it. The ratio of the smaller to the larger of |x| and
// |y| is brought within tan(pi / 12) by atan t = pi / 6 + atan((sqrt(3) t - 1) / (t +
// sqrt(3))), where the series u - u^3/3 + ... + u^15/15 leaves out less than 0.268^17 / 17 =
// 1.1e-11. (0, 0) gives 0.
double FastArcTan2(double y, double x);

// The Earth's velocity (AU per day) on the mean Kepler orbit of the Earth-Moon barycentre,
// mean equator and equinox of J2000.0, at TT Julian date `tt_jd`.
void EarthOrbitVelocity(double tt_jd, double velocity[3]);

}  // namespace zq
