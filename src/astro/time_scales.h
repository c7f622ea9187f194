// SPDX-License-Identifier: GPL-3.0-or-later
// Time scales of the precise sky: delta T, terrestrial time and the apparent sidereal time of
// the chart's instant.
//
// Delta T (TT - UT) from the polynomials of Espenak and Meeus, "Five Millennium Canon of Solar
// Eclipses: -1999 to +3000" (NASA/TP-2006-214141), section "Polynomial expressions for delta
// T": piecewise polynomials from -500 to 2150, and their long-term parabola -20 + 32 u^2
// seconds, u = (year - 1820) / 100, before and after. The Canon gives the uncertainty of delta
// T itself as about 1 s near 1900, 20 s in 1700, 3 min in 1000, 7 min in 0 and 40 min in
// -1000; the polynomials match its tabulated values within a few seconds over 1600..2005.
// UT1 is taken as UT.
//
// Apparent sidereal time: the IAU 2006 mean sidereal time (ERFA eraGmst06, from the Earth
// rotation angle of UT) and the equation of the equinoxes from the IAU 2000A nutation with
// its complementary terms (eraEect00), as IAU 2006/2000A define it; within 0.15 milliarcsecond
// of ERFA's eraGst06a (the nutation is interpolated, below). ERFA states the models good to a few
// tens of microarcseconds near the present; far from it the nutation and precession series lose
// accuracy slowly (IAU 2006 precession is meant for a few centuries about 2000), and at -4000
// or 4000 the sidereal time is still good to well under a second of time.
#pragma once

namespace zq {

// TT - UT in seconds for a decimal year (2000.0 is 2000 January 1, 0 h).
double DeltaT(double year);

// The decimal year of a Julian date (any time scale), 2000.0 at JD 2451544.5.
double DecimalYear(double jd);

// The chart's instant, once per chart after the chart time is set. Reads julian_day (0 h UT of
// the chart date), ut_hours, longitude and precise_sky. Sets instant_ut_jd, delta_t and
// instant_tt_jd on both paths (the classic one takes TT = UT + 50 s and changes nothing else).
// On the precise path it also sets nutation_longitude, nutation_obliquity,
// mean_obliquity_of_date and true_obliquity, and replaces sidereal_time by the Greenwich
// apparent sidereal time (hours, 0..24) and local_sidereal_time by that less the longitude.
void ComputeChartInstant();

// The IAU 2000A nutation (with the IAU 2006 corrections, ERFA eraNut06a) in longitude and in
// obliquity, and the IAU 2006 mean obliquity of date, radians, for a TT Julian date given in two
// parts (their sum is the date), straight from the series and without touching the program
// state. ComputeChartInstant interpolates the same nutation between nodes half a day apart.
struct NutationOfDate {
  double dpsi = 0, deps = 0, mean_obliquity = 0;
};
NutationOfDate NutationAt(double tt1, double tt2);

// Where ComputeChartInstant takes the nutation (dpsi, deps, radians, at a TT Julian date) from:
// by default the nodes half a day apart; a computation that steps through a long span (the
// almanac) may put in a source of its own for its time. Returns the source it replaces;
// nullptr stands for the nodes.
struct NutationPair {
  double dpsi = 0, deps = 0;
};
using NutationSource = NutationPair (*)(double tt_jd);
NutationSource UseNutationSource(NutationSource source);

}  // namespace zq
