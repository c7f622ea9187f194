// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/sun.h"

#include <cmath>
#include <numbers>

#include "astro/angles.h"
#include "core/numeric.h"
#include "core/program_state.h"

namespace zq {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

}  // namespace

// The classic program's solar elements: Newcomb's Sun as given by Meeus, Astronomical Formulae
// for Calculators (Willmann-Bell), chapter on solar coordinates, from 1900 January 0.5. The
// Earth's mean longitude is the Sun's 279.69668 + 36000.76892 T + 0.0003025 T^2 less 180 deg;
// its perihelion is that less the mean anomaly 358.47583 + 35999.04975 T - 0.000150 T^2
// - 0.0000033 T^3; the eccentricity and the radius vector 1.0000002 (1 - e cos E) are the
// book's. The mean obliquity is Newcomb's, 23 deg 27' 8.26" - 46.845" T - 0.0059" T^2
// + 0.00181" T^3.
void ComputeSolarElements() {
  const double t = (julian_day - 2415020) / 36525;
  earth_eccentricity = 0.01675104 - (0.0000418 + 0.000000126 * t) * t;
  earth_mean_longitude = RadiansLessTurns(99.69668 + (36000.76892 + 0.0003025 * t) * t);
  earth_perihelion = RadiansLessTurns(101.22085 + (1.71917 + (0.0004525 + 0.0000033 * t) * t) * t);
  SolveKepler(earth_mean_longitude, earth_perihelion, earth_eccentricity);
  earth_longitude = kTwoPi * Frac((true_anomaly + earth_perihelion) / kTwoPi);
  sun_distance = (1 - std::cos(eccentric_anomaly) * earth_eccentricity) * 1.0000002;
  mean_obliquity =
      RadiansLessTurns(23.45229444 - (0.0130125 + (0.0000016389 - 0.0000005028 * t) * t) * t);
}

// The apparent place of the same chapter: the longitude less 0.00569 + 0.00479 sin(node) deg
// for aberration and nutation, and the obliquity plus 0.00256 deg (0.00004468 rad) cos(node),
// with the node of the Moon's orbit 259.18 - 1934.142 T.
void SunPosition() {
  const double t = (julian_day - 2415020) / 36525;
  const double node = RadiansLessTurns(259.18 - 1934.142 * t);
  const double earth = earth_longitude - Radians(0.00569 + 0.00479 * std::sin(node));
  double lambda = 0;
  double beta = 0;
  HeliocentricToGeocentric(0, 0, 0, earth, sun_distance, lambda, beta);
  const double obliquity = mean_obliquity + 0.00004468 * std::cos(node);
  if (!std::isfinite(lambda) || !std::isfinite(beta) || !std::isfinite(obliquity)) {
    object_valid = 0;
    return;
  }
  EclipticToEquatorial(lambda, beta, obliquity);
  object_valid = 1;
}

}  // namespace zq
