// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/star_places.h"

#include <erfa.h>

#include <cmath>
#include <numbers>

#include "core/numeric.h"
#include "core/program_state.h"

namespace zq {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kJ2000 = 2451545.0;    // TT Julian date of J2000.0
constexpr double kJulianYear = 365.25;  // days
constexpr double kJulianCentury = 36525.0;
// The speed of light in AU per day (IAU 2009 and 2012 values of c and the AU).
constexpr double kLightAuPerDay = 299792458.0 * 86400.0 / 149597870700.0;
// The Gaussian gravitational constant: the Sun's GM is k^2 AU^3 per day^2.
constexpr double kGauss = 0.01720209895;
// The obliquity of the J2000.0 ecliptic to the mean equator (IAU 2006), radians.
constexpr double kObliquityJ2000 = 84381.406 / 3600.0 * std::numbers::pi / 180.0;

}  // namespace

double FastArcTan2(double y, double x) {
  constexpr double kSqrt3 = 1.7320508075688772;
  constexpr double kTanPiOver12 = 0.2679491924311227;
  const double ax = std::fabs(x), ay = std::fabs(y);
  const bool steep = ay > ax;
  const double big = steep ? ay : ax;
  if (big == 0) return 0;
  double t = (steep ? ax : ay) / big;
  double base = 0;
  if (t > kTanPiOver12) {
    t = (kSqrt3 * t - 1) / (t + kSqrt3);
    base = std::numbers::pi / 6;
  }
  const double u2 = t * t;
  double series = 1.0 / 15;
  series = series * u2 - 1.0 / 13;
  series = series * u2 + 1.0 / 11;
  series = series * u2 - 1.0 / 9;
  series = series * u2 + 1.0 / 7;
  series = series * u2 - 1.0 / 5;
  series = series * u2 + 1.0 / 3;
  series = series * u2 - 1.0;
  double angle = base - series * t;  // atan of the ratio, 0..pi/4
  if (steep) angle = std::numbers::pi / 2 - angle;
  if (x < 0) angle = std::numbers::pi - angle;
  return y < 0 ? -angle : angle;
}

void EarthOrbitVelocity(double tt_jd, double velocity[3]) {
  // E. M. Standish, "Keplerian Elements for Approximate Positions of the Major Planets" (JPL),
  // table 2a (3000 BC to AD 3000), Earth-Moon barycentre, J2000 ecliptic and equinox: the value at
  // J2000 and the rate per Julian century of the semi-major axis (AU), eccentricity, inclination,
  // mean longitude, longitude of perihelion and longitude of the node (degrees).
  const double t = (tt_jd - kJ2000) / kJulianCentury;
  const double a = 1.00000018 - 0.00000003 * t;
  const double e = 0.01673163 - 0.00003661 * t;
  const double inclination = Radians(-0.00054346 - 0.01337178 * t);
  const double mean_longitude = Radians(100.46691572 + 35999.37306329 * t);
  const double perihelion = Radians(102.93005885 + 0.31795260 * t);
  const double node = Radians(-5.11260389 - 0.24123856 * t);

  const double mean_anomaly = std::remainder(mean_longitude - perihelion, kTwoPi);
  double E = mean_anomaly + e * std::sin(mean_anomaly);
  for (int i = 0; i < 4; ++i) {
    E -= (E - e * std::sin(E) - mean_anomaly) / (1 - e * std::cos(E));
  }
  // Velocity in the orbit's plane, x towards the perihelion.
  const double rate = kGauss / std::sqrt(a) / (1 - e * std::cos(E));
  const double vx = -rate * std::sin(E);
  const double vy = rate * std::sqrt(1 - e * e) * std::cos(E);
  // To the ecliptic: the argument of perihelion, the inclination, the node.
  const double w = perihelion - node;
  const double cw = std::cos(w), sw = std::sin(w);
  const double cn = std::cos(node), sn = std::sin(node);
  const double ci = std::cos(inclination), si = std::sin(inclination);
  const double x = (cw * cn - sw * sn * ci) * vx - (sw * cn + cw * sn * ci) * vy;
  const double y = (cw * sn + sw * cn * ci) * vx - (sw * sn - cw * cn * ci) * vy;
  const double z = sw * si * vx + cw * si * vy;
  // To the equator.
  const double ce = std::cos(kObliquityJ2000), se = std::sin(kObliquityJ2000);
  velocity[0] = x;
  velocity[1] = ce * y - se * z;
  velocity[2] = se * y + ce * z;
}

CarryFrame MakeCarryFrame(double tt_jd, double epoch, double dpsi, double deps,
                          double mean_obliquity) {
  CarryFrame frame;
  const double epoch_jd = kJ2000 + (epoch - 2000.0) * kJulianYear;
  frame.years = (tt_jd - epoch_jd) / kJulianYear;

  // The catalogue's frame: the ICRS turned by the precession from J2000.0 to its epoch (the
  // ICRS itself for J2000.0).
  double to_catalogue[3][3];
  eraLtp(epoch, to_catalogue);
  // ICRS to the mean equator and equinox of date, then the nutation.
  double to_mean[3][3], nutation[3][3], to_true[3][3], from_catalogue[3][3];
  eraLtpb(eraEpj(tt_jd, 0), to_mean);
  eraNumat(mean_obliquity, dpsi, deps, nutation);
  eraRxr(nutation, to_mean, to_true);
  // The catalogue's frame to the true equator: to_true after the inverse of to_catalogue.
  eraTr(to_catalogue, from_catalogue);
  eraRxr(to_true, from_catalogue, frame.rotation);

  double velocity[3], velocity_in_catalogue[3];
  EarthOrbitVelocity(tt_jd, velocity);
  eraRxp(to_catalogue, velocity, velocity_in_catalogue);
  for (int i = 0; i < 3; ++i) frame.aberration[i] = velocity_in_catalogue[i] / kLightAuPerDay;
  return frame;
}

CarryFrame ChartCarryFrame(double epoch) {
  return MakeCarryFrame(instant_tt_jd, epoch, nutation_longitude, nutation_obliquity,
                        mean_obliquity_of_date);
}

void CarryPlace(const CarryFrame& frame, const double direction[3], const double motion[3],
                double& ra, double& dec) {
  // The place at the instant, in units of the catalogue distance.
  const double px = direction[0] + motion[0] * frame.years;
  const double py = direction[1] + motion[1] * frame.years;
  const double pz = direction[2] + motion[2] * frame.years;
  // Aberration to first order: the unit vector plus v / c, here scaled by the length of p.
  const double length = std::sqrt(px * px + py * py + pz * pz);
  const double qx = px + length * frame.aberration[0];
  const double qy = py + length * frame.aberration[1];
  const double qz = pz + length * frame.aberration[2];
  const auto& m = frame.rotation;
  const double x = m[0][0] * qx + m[0][1] * qy + m[0][2] * qz;
  const double y = m[1][0] * qx + m[1][1] * qy + m[1][2] * qz;
  const double z = m[2][0] * qx + m[2][1] * qy + m[2][2] * qz;
  const double alpha = FastArcTan2(y, x);
  ra = alpha < 0 ? alpha + kTwoPi : alpha;
  dec = FastArcTan2(z, std::sqrt(x * x + y * y));
}

CatalogueCarry StarCarryOfChart() {
  CatalogueCarry carry;
  carry.carried = precise_sky != 0 && star_epoch_stated != 0;
  if (carry.carried) carry.frame = ChartCarryFrame(star_epoch);
  return carry;
}

CatalogueCarry MessierCarryOfChart() {
  CatalogueCarry carry;
  carry.carried = precise_sky != 0 && messier_epoch_stated != 0;
  if (carry.carried) carry.frame = ChartCarryFrame(messier_epoch);
  return carry;
}

void PlaceStar(const CatalogueCarry& carry, const StarRecord& star, double& ra, double& dec) {
  if (carry.carried) {
    CarryPlace(carry.frame, star.direction, star.motion, ra, dec);
  } else {
    ra = star.ra;
    dec = star.dec;
  }
}

void PlaceMessier(const CatalogueCarry& carry, const MessierRecord& object, double& ra,
                  double& dec) {
  static constexpr double kStill[3] = {0, 0, 0};
  if (carry.carried) {
    CarryPlace(carry.frame, object.direction, kStill, ra, dec);
  } else {
    ra = object.ra;
    dec = object.dec;
  }
}

}  // namespace zq
