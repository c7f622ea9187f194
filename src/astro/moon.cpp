// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/moon.h"

#include <cmath>
#include <numbers>

#include "astro/angles.h"
#include "core/numeric.h"
#include "core/program_state.h"

namespace zq {

namespace {

constexpr double kPi = std::numbers::pi;

// The classic program's lunar theory, every number as the classic program holds it. The mean
// elements from 1900 January 0.5 with their additive corrections (GeocentricMoon) and the three
// series below are the abridged Brown theory of J. Meeus, Astronomical Formulae for Calculators
// (Willmann-Bell), chapter on the position of the Moon: the 50 periodic terms in longitude, 45
// in latitude and 30 in the horizontal parallax (added to 0.950724 deg).

// One periodic term: coefficient in degrees, the power of E it is multiplied by, and the
// whole-number multiples of D, M, M' and F that make its argument.
struct LunarTerm {
  double coefficient;
  int e_power;
  int d, m, mp, f;
};

// Longitude, sum of coefficient x factor x sin(argument).
constexpr LunarTerm kLongitudeTerms[] = {
    {6.28875, 0, 0, 0, 1, 0},    {1.274018, 0, 2, 0, -1, 0},  {0.658309, 0, 2, 0, 0, 0},
    {0.213616, 0, 0, 0, 2, 0},   {-0.185596, 1, 0, 1, 0, 0},  {-0.114336, 0, 0, 0, 0, 2},
    {0.058793, 0, 2, 0, -2, 0},  {0.057212, 1, 2, -1, -1, 0}, {0.05332, 0, 2, 0, 1, 0},
    {0.045874, 1, 2, -1, 0, 0},  {0.041024, 1, 0, -1, 1, 0},  {-0.034718, 0, 1, 0, 0, 0},
    {-0.030465, 1, 0, 1, 1, 0},  {0.015326, 0, 2, 0, 0, -2},  {-0.012528, 0, 0, 0, 1, 2},
    {-0.01098, 0, 0, 0, -1, 2},  {0.010674, 0, 4, 0, -1, 0},  {0.010034, 0, 0, 0, 3, 0},
    {0.008548, 0, 4, 0, -2, 0},  {-0.00791, 1, 2, 1, -1, 0},  {-0.006783, 1, 2, 1, 0, 0},
    {0.005162, 0, -1, 0, 1, 0},  {0.005, 1, 1, 1, 0, 0},      {0.003862, 0, 4, 0, 0, 0},
    {0.004049, 1, 2, -1, 1, 0},  {0.003996, 0, 2, 0, 2, 0},   {0.003665, 0, 2, 0, -3, 0},
    {0.002695, 1, 0, -1, 2, 0},  {0.002602, 0, -2, 0, 1, -2}, {0.002396, 1, 2, -1, -2, 0},
    {-0.002349, 0, 1, 0, 1, 0},  {0.002249, 2, 2, -2, 0, 0},  {-0.002125, 1, 0, 1, 2, 0},
    {-0.002079, 2, 0, 2, 0, 0},  {0.002059, 2, 2, -2, -1, 0}, {-0.001773, 0, 2, 0, 1, -2},
    {-0.001595, 0, 2, 0, 0, 2},  {0.00122, 1, 4, -1, -1, 0},  {-0.00111, 0, 0, 0, 2, 2},
    {0.000892, 0, -3, 0, 1, 0},  {-0.000811, 1, 2, 1, 1, 0},  {0.000761, 1, 4, -1, -2, 0},
    {0.000717, 2, 0, -2, 1, 0},  {0.000704, 2, -2, -2, 1, 0}, {0.000693, 1, 2, 1, -2, 0},
    {0.000598, 1, 2, -1, 0, -2}, {0.00055, 0, 4, 0, 1, 0},    {0.000538, 0, 0, 0, 4, 0},
    {0.000521, 1, 4, -1, 0, 0},  {0.000486, 0, -1, 0, 2, 0},
};

// Latitude, sum of coefficient x factor x sin(argument).
constexpr LunarTerm kLatitudeTerms[] = {
    {5.128189, 0, 0, 0, 0, 1},   {0.280606, 0, 0, 0, 1, 1},    {0.277693, 0, 0, 0, 1, -1},
    {0.173238, 0, 2, 0, 0, -1},  {0.055413, 0, 2, 0, -1, 1},   {0.046272, 0, 2, 0, -1, -1},
    {0.032573, 0, 2, 0, 0, 1},   {0.017198, 0, 0, 0, 2, 1},    {0.009267, 0, 2, 0, 1, -1},
    {0.008823, 0, 0, 0, 2, -1},  {0.008247, 1, 2, -1, 0, -1},  {0.004323, 0, 2, 0, -2, -1},
    {0.0042, 0, 2, 0, 1, 1},     {0.003372, 1, -2, -1, 0, 1},  {0.002472, 1, 2, -1, -1, 1},
    {0.002222, 1, 2, -1, 0, 1},  {0.002072, 1, 2, -1, -1, -1}, {0.001877, 1, 0, -1, 1, 1},
    {0.001828, 0, 4, 0, -1, -1}, {-0.001803, 1, 0, 1, 0, 1},   {-0.00175, 0, 0, 0, 0, 3},
    {0.00157, 1, 0, -1, 1, -1},  {-0.001487, 0, 1, 0, 0, 1},   {-0.001481, 1, 0, 1, 1, 1},
    {0.001417, 1, 0, -1, -1, 1}, {0.00135, 1, 0, -1, 0, 1},    {0.00133, 0, -1, 0, 0, 1},
    {0.001106, 0, 0, 0, 3, 1},   {0.00102, 0, 4, 0, 0, -1},    {0.000833, 0, 4, 0, -1, 1},
    {0.000781, 0, 0, 0, 1, -3},  {0.00067, 0, 4, 0, -2, 1},    {0.000606, 0, 2, 0, 0, -3},
    {0.000597, 0, 2, 0, 2, -1},  {0.000492, 1, 2, -1, 1, -1},  {0.00045, 0, -2, 0, 2, -1},
    {0.000439, 0, 0, 0, 3, -1},  {0.000423, 0, 2, 0, 2, 1},    {0.000422, 0, 2, 0, -3, -1},
    {-0.000367, 1, 2, 1, -1, 1}, {-0.000353, 1, 2, 1, 0, 1},   {0.000331, 0, 4, 0, 0, 1},
    {0.000317, 1, 2, -1, 1, 1},  {0.000306, 2, 2, -2, 0, -1},  {-0.000283, 0, 0, 0, 1, 3},
};

// Horizontal parallax, sum of coefficient x factor x cos(argument).
constexpr LunarTerm kParallaxTerms[] = {
    {0.051818, 0, 0, 0, 1, 0},   {0.009531, 0, 2, 0, -1, 0},  {0.007843, 0, 2, 0, 0, 0},
    {0.002824, 0, 0, 0, 2, 0},   {0.000857, 0, 2, 0, 1, 0},   {0.000533, 1, 2, -1, 0, 0},
    {0.000401, 1, 2, -1, -1, 0}, {0.00032, 1, 0, -1, 1, 0},   {-0.000271, 0, 1, 0, 0, 0},
    {-0.000264, 1, 0, 1, 1, 0},  {-0.000198, 0, 0, 0, -1, 2}, {0.000173, 0, 0, 0, 3, 0},
    {0.000167, 0, 4, 0, -1, 0},  {-0.000111, 1, 0, 1, 0, 0},  {0.000103, 0, 4, 0, -2, 0},
    {-0.000084, 0, -2, 0, 2, 0}, {-0.000083, 1, 2, 1, 0, 0},  {0.000079, 0, 2, 0, 2, 0},
    {0.000072, 0, 4, 0, 0, 0},   {0.000064, 1, 2, -1, 1, 0},  {-0.000063, 1, 2, 1, -1, 0},
    {0.000041, 1, 1, 1, 0, 0},   {0.000035, 1, 0, -1, 2, 0},  {-0.000033, 0, -2, 0, 3, 0},
    {-0.00003, 0, 1, 0, 1, 0},   {-0.000029, 0, -2, 0, 0, 2}, {-0.000029, 1, 0, 1, 2, 0},
    {0.000026, 2, 2, -2, 0, 0},  {-0.000023, 0, -2, 0, 1, 2}, {0.000019, 1, 4, -1, -1, 0},
};

static_assert(std::size(kLongitudeTerms) == 50);
static_assert(std::size(kLatitudeTerms) == 45);
static_assert(std::size(kParallaxTerms) == 30);

struct Arguments {
  double d, m, mp, f;  // radians
  double e;            // eccentricity factor
};

template <std::size_t N>
double SumSeries(const LunarTerm (&terms)[N], const Arguments& a, double (*trig)(double)) {
  const double e_factor[3] = {1, a.e, a.e * a.e};
  double sum = 0;
  for (const LunarTerm& term : terms) {
    const double argument = term.d * a.d + term.m * a.m + term.mp * a.mp + term.f * a.f;
    sum += term.coefficient * e_factor[term.e_power] * trig(argument);
  }
  return sum;
}

double Sine(double x) {
  return std::sin(x);
}
double Cosine(double x) {
  return std::cos(x);
}

}  // namespace

// The classic program's nutation: the 13 terms in longitude and 9 in obliquity of the
// nutation in Meeus, Astronomical Formulae for Calculators (chapter on nutation; after
// Woolard's 1953 series), with the mean longitudes of the Sun (L) and the Moon (L'), the
// anomalies M and M' and the node, from 1900 January 0.5; coefficients in seconds of arc.
void Nutation(double T, double T2, double& delta_psi, double& delta_epsilon) {
  const double l = Radians(279.6967 + 360 * Frac(100.0021358 * T) + 0.000303 * T2);
  const double lp = Radians(270.4342 + 360 * Frac(1336.855231 * T) - 0.001133 * T2);
  const double m = Radians(358.4758 + 360 * Frac(99.99736056 * T) - 0.00015 * T2);
  const double mp = Radians(296.1046 + 360 * Frac(1325.552359 * T) + 0.009192 * T2);
  const double om = Radians(259.1833 - 360 * Frac(5.372616667 * T) + 0.002078 * T2);
  const double psi = (-17.2327 - 0.01737 * T) * std::sin(om) +
                     (-1.2729 - 0.00013 * T) * std::sin(2 * l) + 0.2088 * std::sin(2 * om) -
                     0.2037 * std::sin(2 * lp) + (0.1261 - 0.00031 * T) * std::sin(m) +
                     0.0675 * std::sin(mp) - (0.0497 - 0.00012 * T) * std::sin(2 * l + m) -
                     0.0342 * std::sin(2 * lp - om) - 0.0261 * std::sin(2 * lp + mp) +
                     0.0214 * std::sin(2 * l - m) - 0.0149 * std::sin(2 * l - 2 * lp + mp) +
                     0.0124 * std::sin(2 * l - om) + 0.0114 * std::sin(2 * lp - mp);
  const double eps = (9.21 + 0.00091 * T) * std::cos(om) +
                     (0.5522 - 0.00029 * T) * std::cos(2 * l) - 0.0904 * std::cos(2 * om) +
                     0.0884 * std::cos(2 * lp) + 0.0216 * std::cos(2 * l + m) +
                     0.0183 * std::cos(2 * lp - om) + 0.0113 * std::cos(2 * lp + mp) -
                     0.0093 * std::cos(2 * l - m) - 0.0066 * std::cos(2 * l - om);
  delta_psi = psi / 3600;
  delta_epsilon = eps / 3600;
}

MoonGeocentricPlace GeocentricMoon(double ut) {
  MoonGeocentricPlace place;
  const double t_ephemeris = ut + 0.013888888888888888;  // ET = UT + 50 s, the classic value
  const double days = (julian_day - 2415020) + t_ephemeris / 24;
  // Beyond some hundred thousand years the polynomials mean nothing and overflow later.
  if (!std::isfinite(days) || std::fabs(days) > 1e8) return place;
  const double T = days / 36525;
  const double T2 = T * T;
  place.t = T;

  // Mean elements, degrees.
  double lp = 270.434164 + 360 * Frac(days / 27.32158214) - (0.001133 - 0.0000019 * T) * T2;
  double m = 358.475833 + 360 * Frac(days / 365.2596408) - (0.00015 + 0.0000033 * T) * T2;
  double mp = 296.104608 + 360 * Frac(days / 27.55455094) + (0.009192 + 0.0000144 * T) * T2;
  double d = 350.737486 + 360 * Frac(days / 29.53058868) - (0.001436 - 0.0000019 * T) * T2;
  double f = 11.250889 + 360 * Frac(days / 27.21222039) - (0.003211 + 0.0000003 * T) * T2;
  double om = 259.183275 - 360 * Frac(days / 6798.363305) + (0.002078 + 0.0000022 * T) * T2;

  // Additive corrections.
  const double a = std::sin(Radians(51.2 + 20.2 * T));
  const double b = std::sin(Radians(om));
  const double v = 0.003964 * std::sin(Radians(346.56 + (132.87 - 0.0091731 * T) * T));
  double n = 275.05 + om - 2.3 * T;
  const double c = std::sin(Radians(n));
  lp = lp + 0.000233 * a + v + 0.001964 * b;
  m = m - 0.001778 * a;
  mp = mp + 0.000817 * a + v + 0.002541 * b;
  f = f + v - 0.024691 * b - 0.004328 * c;
  d = d + 0.002011 * a + v + 0.001964 * b;
  const double e = 1 - (0.002495 + 0.00000752 * T) * T;

  lp = Radians(lp);
  m = Radians(m);
  om = Radians(om);
  d = Radians(d);
  f = Radians(f);
  mp = Radians(mp);
  n = Radians(n);
  place.moon_mean_anomaly = mp;

  const Arguments args{d, m, mp, f, e};
  place.longitude = NormalizeAngle(Radians(SumSeries(kLongitudeTerms, args, Sine)) + lp);
  const double sum_beta = SumSeries(kLatitudeTerms, args, Sine);
  place.latitude = Radians(sum_beta) * (1 - 0.0004664 * std::cos(om) - 0.0000754 * std::cos(n));
  place.parallax = Radians(0.950724 + SumSeries(kParallaxTerms, args, Cosine));

  double delta_psi = 0, delta_epsilon = 0;
  Nutation(T, T2, delta_psi, delta_epsilon);
  // Newcomb's mean obliquity 23 deg 27' 8.26" - 46.845" T - 0.0059" T^2 + 0.00181" T^3.
  place.obliquity =
      Radians(23.45229444 - (46.845 + (0.0059 - 0.00181 * T) * T) * T / 3600 + delta_epsilon);
  const double beta = place.latitude;
  const double eps = place.obliquity;
  const double lambda_apparent = place.longitude + Radians(delta_psi);

  // Right ascension and declination.
  place.dec = ArcSin(std::sin(beta) * std::cos(eps) +
                     std::cos(beta) * std::sin(eps) * std::sin(lambda_apparent));
  const double y = std::sin(lambda_apparent) * std::cos(eps) - Tangent(beta) * std::sin(eps);
  const double x = std::cos(lambda_apparent);
  place.ra = NormalizeAngle(QuadrantArcTan(y, x));
  place.valid = std::isfinite(place.longitude) && std::isfinite(place.latitude) &&
                std::isfinite(place.parallax) && std::isfinite(place.ra) &&
                std::isfinite(place.dec);
  return place;
}

void MoonPosition(double ut) {
  const MoonGeocentricPlace place = GeocentricMoon(ut);
  if (!place.valid || !std::isfinite(latitude) || !std::isfinite(local_sidereal_time)) {
    object_valid = 0;
    return;
  }
  const double T = place.t;
  const double T2 = T * T;
  const double lambda = place.longitude;
  const double beta = place.latitude;
  const double mp = place.moon_mean_anomaly;
  const double ra = place.ra;
  const double dec = place.dec;
  const double parallax = place.parallax;

  // A low-precision Sun for the phase: Newcomb's mean longitude and anomaly with the periodic
  // terms of Venus (A, B), Jupiter (C), the Moon (D) and the long-period term (E), as in
  // Meeus, Astronomical Formulae for Calculators, chapter on solar coordinates.
  const double ls = 279.69668 + 360 * Frac(100.0021359 * T) + 0.0003025 * T2;
  const double ms = 358.47583 + 360 * Frac(99.99736042 * T) - (0.00015 + 0.0000033 * T) * T2;
  const double es = 0.01675104 - 0.0000418 * T - 0.000000126 * T2;
  SolveKepler(Radians(ms), 0, es);
  const double pa = 153.23 + 360 * Frac(62.55209472 * T);
  const double pb = 216.57 + 360 * Frac(125.1041894 * T);
  const double pc = 312.69 + 360 * Frac(91.56766028 * T);
  const double pg = 350.74 - 0.00144 * T2 + 360 * Frac(1236.853095 * T);
  const double ph = 231.19 + 20.2 * T;
  const double q = 0.00134 * std::cos(Radians(pa)) + 0.00154 * std::cos(Radians(pb)) +
                   0.002 * std::cos(Radians(pc)) + 0.00179 * std::sin(Radians(pg)) +
                   0.00178 * std::sin(Radians(ph));
  const double sun = NormalizeAngle(Radians(ls - ms + q) + true_anomaly);

  // Phase: the illuminated fraction, negative once the Moon is more than 180 degrees east of
  // the Sun. The phase angle is 180 deg less the elongation and Meeus's correction 0.1468 deg
  // (1 - 0.0549 sin M') / (1 - 0.0167 sin M) sin(elongation), Astronomical Formulae for
  // Calculators, chapter on the illuminated fraction of the Moon's disk.
  const double e0 = ArcCos(std::cos(lambda - sun) * std::cos(beta));
  const double x_phase = e0 + Radians(0.1468 * std::sin(e0) * (1 - 0.0549 * std::sin(mp)) /
                                      (1 - 0.0167 * std::sin(Radians(ms))));
  const double k = (1 - std::cos(x_phase)) / 2;
  moon_phase = NormalizeAngle(lambda - sun) < kPi ? k : -k;
  TopocentricMoon(ra, dec, parallax);
}

void TopocentricMoon(double ra, double dec, double parallax) {
  // From the Earth's centre to the observer at sea level on the spheroid: b/a = 0.99664719 for
  // the flattening 1/298.257 (IAU 1976), tan u = (b/a) tan(latitude), and the parallax in right
  // ascension and declination as in Meeus, Astronomical Algorithms (2nd ed. 1998), chapters 11
  // and 40.
  const double u = std::atan(0.99664719 * Tangent(latitude));
  const double h = kPi * local_sidereal_time / 12 - ra;
  const double sin_p = std::sin(parallax);
  const double big_q = std::cos(dec) - std::cos(u) * sin_p * std::cos(h);
  const double num_ra = -std::cos(u) * sin_p * std::sin(h);
  const double num_dec = std::sin(dec) - 0.99664719 * std::sin(u) * sin_p;
  if (big_q != 0) {
    const double delta_ra = std::atan(num_ra / big_q);
    object_ra = ra + delta_ra;
    object_dec = std::atan(num_dec * std::cos(delta_ra) / big_q);
  } else if (num_ra != 0) {
    // The limit as Q goes to zero from above.
    object_ra = ra + (num_ra > 0 ? kPi / 2 : -kPi / 2);
    object_dec = std::atan(num_dec / std::fabs(num_ra));
  } else {
    object_ra = ra;
    object_dec = num_dec > 0 ? kPi / 2 : (num_dec < 0 ? -kPi / 2 : 0);
  }
  object_valid = 1;
}

}  // namespace zq
