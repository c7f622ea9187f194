// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/angles.h"

#include <cmath>
#include <numbers>

#include "core/numeric.h"
#include "core/program_state.h"

namespace zq {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;

}  // namespace

int16_t MinInteger(int16_t a, int16_t b) {
  return a < b ? a : b;
}

int16_t Sign(double x) {
  return static_cast<int16_t>((x > 0 ? 1 : 0) - (x < 0 ? 1 : 0));
}

double NormalizeAngle(double x) {
  if (!std::isfinite(x)) return 0;
  // Whole turns are removed one at a time, as the classical routine does; an angle of many
  // turns is first brought near the range so that the loops stay short.
  if (std::fabs(x) > 64 * kTwoPi) x = std::fmod(x, kTwoPi);
  while (x >= kTwoPi) x -= kTwoPi;
  while (x < 0) x += kTwoPi;
  return x;
}

double Tangent(double x) {
  x = NormalizeAngle(x);
  const double c = std::cos(x);
  if (c != 0) return std::sin(x) / c;
  return std::sin(x) > 0 ? 1.7e308 : -1.7e308;
}

double ArcCos(double x) {
  if (x >= 1) return 0;
  if (x <= -1) return kPi;
  if (x == 0) return kPi / 2;
  if (x > 0) return std::atan(std::sqrt(1 - x * x) / x);
  return std::atan(std::sqrt(1 - x * x) / x) + kPi;
}

double ArcSin(double x) {
  if (x >= 1) return kPi / 2;
  if (x <= -1) return -kPi / 2;
  return std::atan(x / std::sqrt(1 - x * x));
}

bool EccentricityGivesOrbit(double e) {
  return std::isfinite(e) && e > -1 && e < 1;
}

// The classic program's own closed form, its numbers as the classic program gives them (no
// published source is tied to it); for e > 0.4, c^3 / 6 (c^2 / 20 - 1) is the series of
// sin c - c to its second term (-c^3 / 3! + c^5 / 5!).
void SolveKepler(double L, double p, double e) {
  if (!EccentricityGivesOrbit(e) || !std::isfinite(L) || !std::isfinite(p)) {
    eccentric_anomaly = 0;
    true_anomaly = 0;
    return;
  }
  const double m = kTwoPi * Frac((L - p) / kTwoPi);
  const double q = (e * e + 1) - 2 * e * std::cos(m);
  const double s = q > 0 ? std::sqrt(q) : 0;
  const double sin_m = std::sin(m);
  double d1 = 0;
  double d2 = 0;
  if (s > 0) {
    d1 = ArcSin((e / s) * sin_m);
    d2 = ArcSin(((-e * (e * e)) / 6) / (s * s) / (s * s) * sin_m * (sin_m * sin_m));
  }
  double d = d2 + d1;
  if (e > 0.4 && s > 0) {
    const double c = e * std::sin(m + d);
    d = ArcSin((c * c * c / 6) * (c * c / 20 - 1) / s) + d1;
  }
  eccentric_anomaly = m + d;
  true_anomaly = 2 * std::atan(Tangent(eccentric_anomaly / 2) * std::sqrt((1 + e) / (1 - e)));
}

double QuadrantArcTan(double y, double x) {
  double angle = 0;
  if (x != 0) {
    angle = std::atan(y / x);
  } else {
    angle = y > 0 ? kPi / 2 : -kPi / 2;
  }
  if (x < 0) angle = angle + kPi;
  return angle;
}

void OrbitToEcliptic(double node, double inclination, double perihelion, double a, double e,
                     double& l, double& psi, double& r) {
  const double u = kTwoPi * Frac((true_anomaly + perihelion - node) / kTwoPi);
  const double y = std::sin(u) * std::cos(inclination);
  const double x = std::cos(u);
  const double w = QuadrantArcTan(y, x);
  l = kTwoPi * Frac((node + w) / kTwoPi);
  psi = ArcSin(std::sin(u) * std::sin(inclination));
  r = (1 - std::cos(eccentric_anomaly) * e) * a;
}

void HeliocentricToGeocentric(double l, double psi, double r, double earth_long, double earth_sun,
                              double& lambda, double& beta) {
  const double y = r * std::cos(psi) * std::sin(l) - earth_sun * std::sin(earth_long);
  const double x = r * std::cos(psi) * std::cos(l) - earth_sun * std::cos(earth_long);
  // At quadrature (x = 0) the limit of the arctangent.
  lambda = QuadrantArcTan(y, x);
  const double z = r * std::sin(psi);
  const double rho = std::sqrt(x * x + y * y);
  if (rho != 0) {
    beta = std::atan(z / rho);
  } else {
    // The body seen exactly along the ecliptic pole.
    beta = z > 0 ? kPi / 2 : (z < 0 ? -kPi / 2 : 0);
  }
}

void EclipticToEquatorial(double lambda, double beta, double obliquity) {
  const double cos_eps = std::cos(obliquity);
  const double sin_eps = std::sin(obliquity);
  const double sin_beta = std::sin(beta);
  const double cos_beta = std::cos(beta);
  object_dec = ArcSin(cos_eps * sin_beta + sin_eps * cos_beta * std::sin(lambda));
  const double cos_dec = std::cos(object_dec);
  if (cos_dec == 0) {
    // At a celestial pole every right ascension is the same place.
    object_ra = 0;
    return;
  }
  double alpha = ArcCos(std::cos(lambda) * cos_beta / cos_dec);
  int16_t s = 0;
  if (sin_eps != 0) {
    s = Sign(((cos_eps * std::sin(object_dec) - sin_beta) / sin_eps) / cos_dec);
  } else {
    // No obliquity: the sign of sin(alpha) cos(dec) = sin(lambda) cos(beta) cos(eps).
    s = Sign(std::sin(lambda) * cos_beta * cos_eps);
  }
  alpha = s * alpha;
  if (alpha < 0) alpha = alpha + kTwoPi;
  object_ra = alpha;
}

void PlaceFromOrbit(double L, double p, double e, double node, double inclination, double a) {
  if (!EccentricityGivesOrbit(e) || !std::isfinite(L) || !std::isfinite(p) ||
      !std::isfinite(node) || !std::isfinite(inclination) || !std::isfinite(a) ||
      !std::isfinite(earth_longitude) || !std::isfinite(sun_distance) ||
      !std::isfinite(mean_obliquity)) {
    object_valid = 0;
    return;
  }
  SolveKepler(L, p, e);
  double l = 0, psi = 0, r = 0;
  OrbitToEcliptic(node, inclination, p, a, e, l, psi, r);
  double lambda = 0, beta = 0;
  HeliocentricToGeocentric(l, psi, r, earth_longitude, sun_distance, lambda, beta);
  if (!std::isfinite(lambda) || !std::isfinite(beta)) {
    object_valid = 0;
    return;
  }
  EclipticToEquatorial(lambda, beta, mean_obliquity);
  object_valid = 1;
}

}  // namespace zq
