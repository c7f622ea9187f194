// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/planets.h"

#include <cmath>
#include <numbers>

#include "astro/angles.h"
#include "astro/sun.h"
#include "core/numeric.h"
#include "core/program_state.h"

namespace zq {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

}  // namespace

double ElementAt(const double (&c)[5], double t) {
  return ((c[4] * t + c[3]) * t + c[2]) * t + c[1];
}

// The classic program's perturbations of the mean longitudes, degrees: the leading terms of the
// principal perturbations of Jupiter and Saturn (with nu = T / 5 + 0.1 and the arguments P, Q,
// V = 5Q - 2P, Q - P) and of Uranus and Neptune (H = 2 (83.76922 + 218.4901 T) - (243.51721 +
// 428.4677 T)) in Meeus, Astronomical Formulae for Calculators (Willmann-Bell), chapter on the
// planets' principal perturbations. The mean elements themselves are data (data/planets.elm,
// made from data/source/planet-elements.txt).
double OuterPlanetPerturbation(int16_t body, double t) {
  if (body == 5 || body == 6) {
    const double a = t / 5 + 0.1;
    const double p = Radians(237.47555 + 3034.9061 * t);
    const double q = Radians(265.9165 + 1222.1139 * t);
    const double v = 5 * q - 2 * p;
    if (body == 5) {
      return Radians((0.331364 - (0.010281 + 0.004692 * a) * a) * std::sin(v) +
                     (0.003228 - (0.064436 - 0.002075 * a) * a) * std::cos(v));
    }
    const double w = q - p;
    return Radians((-0.814181 + (0.01815 + 0.016714 * a) * a) * std::sin(v) +
                   (-0.010497 + (0.160906 - 0.0041 * a) * a) * std::cos(v) -
                   0.148811 * std::sin(w) - 0.040786 * std::sin(2 * w) +
                   0.081344 * std::cos(w) * std::sin(q) + 0.085581 * std::sin(w) * std::cos(q));
  }
  if (body == 7 || body == 8) {
    const double s = Radians(83.76922 + 218.4901 * t);
    const double g = Radians(243.51721 + 428.4677 * t);
    const double h = 2 * s - g;
    if (body == 7) {
      return Radians(0.864319 * std::sin(h) + 0.082222 * std::cos(h) + 0.036017 * std::sin(2 * h));
    }
    return Radians(-0.589833 * std::sin(h) - 0.056094 * std::cos(h) - 0.024286 * std::sin(2 * h));
  }
  return 0;
}

void PlanetPosition(int16_t body) {
  if (body == 1) {
    SunPosition();
    return;
  }
  if (body < 2 || body > kBodyCount) {
    object_valid = 0;
    return;
  }
  const PlanetRecord& planet = planet_table[static_cast<std::size_t>(body)];
  const double t = (julian_day - 2415020) / 36525;
  const double mean_longitude =
      ElementAt(planet.mean_longitude, t) + OuterPlanetPerturbation(body, t);
  const double e = ElementAt(planet.eccentricity, t);
  const double inclination = kTwoPi * Frac(ElementAt(planet.inclination, t) / kTwoPi);
  const double perihelion = ElementAt(planet.perihelion_longitude, t);
  const double node = ElementAt(planet.node_longitude, t);
  const double a = planet.semi_major_axis;
  PlaceFromOrbit(mean_longitude, perihelion, e, node, inclination, a);
}

}  // namespace zq
