// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/time_scales.h"

#include <erfa.h>

#include <cmath>
#include <numbers>

#include "astro/node_grid.h"
#include "core/program_state.h"

namespace zq {

namespace {

// Used on the classic path alone, where it adds 50 / 86400 = 0.000579 day to the UT date.
constexpr double kClassicDeltaT = 50;  // seconds; the classic program's TT - UT
constexpr double kSecondsPerDay = 86400;

// Lowest at 1820, with -20 s, and symmetric about it. For 2150, u = 3.3 and the result is 32 *
// 10.89 - 20 = 328.48 s.
double LongTermParabola(double year) {
  const double u = (year - 1820) / 100;
  return -20 + 32 * u * u;
}

}  // namespace

// Espenak and Meeus 2006, "Polynomial expressions for delta T" (see time_scales.h).
double DeltaT(double y) {
  // A NaN would fail each comparison below and come out of the last return as NaN, so a non-finite
  // year gives 0 here.
  if (!std::isfinite(y)) return 0;
  // With both outer ranges gone, the tests below run in ascending order and need only their upper
  // bound. A new segment has to keep that order.
  if (y < -500 || y >= 2150) return LongTermParabola(y);
  // The two oldest segments count u in centuries, the later ones t in years. Year 0 gives u = 0
  // and so the constant term, 10583.6 s.
  if (y < 500) {
    const double u = y / 100;
    return 10583.6 +
           u * (-1014.41 +
                u * (33.78311 +
                     u * (-5.952053 + u * (-0.1798452 + u * (0.022174192 + u * 0.0090316521)))));
  }
  if (y < 1600) {
    const double u = (y - 1000) / 100;
    return 1574.2 +
           u * (-556.01 +
                u * (71.23472 +
                     u * (0.319781 + u * (-0.8503463 + u * (-0.005050998 + u * 0.0083572073)))));
  }
  if (y < 1700) {
    const double t = y - 1600;
    return 120 + t * (-0.9808 + t * (-0.01532 + t / 7129));
  }
  if (y < 1800) {
    const double t = y - 1700;
    return 8.83 + t * (0.1603 + t * (-0.0059285 + t * (0.00013336 - t / 1174000)));
  }
  if (y < 1860) {
    const double t = y - 1800;
    return 13.72 +
           t * (-0.332447 +
                t * (0.0068612 +
                     t * (0.0041116 +
                          t * (-0.00037436 +
                               t * (0.0000121272 + t * (-0.0000001699 + t * 0.000000000875))))));
  }
  if (y < 1900) {
    const double t = y - 1860;
    return 7.62 +
           t * (0.5737 + t * (-0.251754 + t * (0.01680668 + t * (-0.0004473624 + t / 233174))));
  }
  if (y < 1920) {
    const double t = y - 1900;
    return -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 - t * 0.000197)));
  }
  if (y < 1941) {
    const double t = y - 1920;
    return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
  }
  // The origin lies inside the segment, so t runs from -9 to 11. The .0 in 233.0 matters: -1 / 233
  // in integers would be 0 and drop the quadratic term.
  if (y < 1961) {
    const double t = y - 1950;
    return 29.07 + t * (0.407 + t * (-1 / 233.0 + t / 2547));
  }
  if (y < 1986) {
    const double t = y - 1975;
    return 45.45 + t * (1.067 + t * (-1 / 260.0 - t / 718));
  }
  if (y < 2005) {
    const double t = y - 2000;
    return 63.86 +
           t * (0.3345 + t * (-0.060374 + t * (0.0017275 + t * (0.000651814 + t * 0.00002373599))));
  }
  if (y < 2050) {
    const double t = y - 2000;
    return 62.92 + t * (0.32217 + t * 0.005589);
  }
  // The correction shrinks to 0 at 2150, where the plain parabola takes over without a step. At
  // 2050 it is 56.28 s, and 149.28 - 56.28 = 93.0 s meets the end of the segment before.
  return LongTermParabola(y) - 0.5628 * (2150 - y);
}

// A uniform scale of mean Gregorian years, not a calendar conversion: 2001 January 1, 366 days
// after the origin, gives 2001.002. That is close enough for the slowly changing delta T.
double DecimalYear(double jd) {
  return 2000 + (jd - 2451544.5) / 365.2425;
}

NutationOfDate NutationAt(double tt1, double tt2) {
  NutationOfDate n;
  eraNut06a(tt1, tt2, &n.dpsi, &n.deps);
  n.mean_obliquity = eraObl06(tt1, tt2);
  return n;
}

namespace {

// The signature is the one NodeGrid calls. The int is ignored, and the third value is a filler
// that ComputeChartInstant does not read.
NodeValues NutationNode(int, double tt) {
  double dpsi = 0, deps = 0;
  eraNut06a(tt, 0, &dpsi, &deps);
  return {dpsi, deps, 0};
}

// The nutation on nodes half a day apart, interpolated within 0.1 milliarcsecond (its short
// terms: 13.7 days and 0.2", 9.1 days and 0.03", and smaller ones down to 5 days).
NodeGrid nutation_grid = {0.5, NutationNode, 0, {}, 0};

NutationSource nutation_source = nullptr;

}  // namespace

// A caller that installs a source for a while should keep the returned value and pass it back when
// done, since the setting holds for all later charts.
NutationSource UseNutationSource(NutationSource source) {
  const NutationSource before = nutation_source;
  nutation_source = source;
  return before;
}

void ComputeChartInstant() {
  const double day_fraction = ut_hours / 24;
  instant_ut_jd = julian_day + day_fraction;
  // The classic path returns before any nutation, obliquity or sidereal variable is written, so
  // those keep the values they had.
  if (precise_sky == 0) {
    delta_t = kClassicDeltaT;
    instant_tt_jd = instant_ut_jd + delta_t / kSecondsPerDay;
    return;
  }
  delta_t = DeltaT(DecimalYear(instant_ut_jd));
  // The fraction is kept apart from julian_day for the two-part dates of ERFA: a single double
  // near JD 2450000 resolves only about 40 microseconds.
  const double tt_fraction = day_fraction + delta_t / kSecondsPerDay;
  instant_tt_jd = julian_day + tt_fraction;
  // The NaN test is needed because NaN > 1e8 is false. On this return delta_t and the instants are
  // already set, while nutation and sidereal time stay as they were.
  if (!std::isfinite(instant_tt_jd) || std::fabs(instant_tt_jd) > 1e8) return;
  if (nutation_source != nullptr) {
    const NutationPair nutation = nutation_source(instant_tt_jd);
    nutation_longitude = nutation.dpsi;
    nutation_obliquity = nutation.deps;
  } else {
    const NodeValues nutation = InterpolateGrid(nutation_grid, instant_tt_jd);
    nutation_longitude = nutation[0];
    nutation_obliquity = nutation[1];
  }
  mean_obliquity_of_date = eraObl06(julian_day, tt_fraction);
  true_obliquity = mean_obliquity_of_date + nutation_obliquity;
  // Greenwich apparent sidereal time: the IAU 2006 mean sidereal time and the equation of the
  // equinoxes (nutation in right ascension and its complementary terms).
  const double gmst = eraGmst06(julian_day, day_fraction, julian_day, tt_fraction);
  // Needs nutation_longitude and mean_obliquity_of_date from the steps above, and takes the mean
  // obliquity, not the true one.
  const double equation_of_equinoxes =
      nutation_longitude * std::cos(mean_obliquity_of_date) + eraEect00(julian_day, tt_fraction);
  sidereal_time = eraAnp(gmst + equation_of_equinoxes) * 12 / std::numbers::pi;
  // Longitude is in radians, counted positive to the west. The difference is not brought back into
  // 0..24: 1 h less a longitude of pi / 2 (6 h) gives -5 h.
  local_sidereal_time = sidereal_time - longitude * 12 / std::numbers::pi;
}

}  // namespace zq
