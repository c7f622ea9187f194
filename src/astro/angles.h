// SPDX-License-Identifier: GPL-3.0-or-later
// Angle routines, Kepler's equation and the coordinate conversions shared by the Sun, the
// planets and the asteroids. Angles are radians (double); the inverse functions are built
// from the arctangent and the square root alone.
#pragma once

#include <cstdint>

namespace zq {

// The smaller of a and b.
int16_t MinInteger(int16_t a, int16_t b);
// -1, 0 or +1 by the sign of x (0 for 0 and NaN).
int16_t Sign(double x);
// The same angle in 0 <= result < 2 pi, by subtracting or adding whole turns one at a time
// (2 pi itself gives 0). An angle of more than 64 turns is first reduced with fmod; a
// non-finite angle gives 0.
double NormalizeAngle(double x);
// Tangent of x after NormalizeAngle; +-1.7e308 (by the sign of sin x) where cos x is exactly 0.
double Tangent(double x);
// Arccosine, 0..pi: 0 for x >= 1, pi for x <= -1, from arctan(sqrt(1 - x^2) / x) otherwise.
double ArcCos(double x);
// Arcsine, -pi/2..pi/2: clamped to +-pi/2 for |x| >= 1, arctan(x / sqrt(1 - x^2)) otherwise.
double ArcSin(double x);

// True when an eccentricity gives an elliptic orbit that SolveKepler handles: finite and
// -1 < e < 1. The position routines give no position otherwise.
bool EccentricityGivesOrbit(double e);

// Kepler's equation E - e sin E = M, M = L - p brought into one turn keeping its sign,
// solved in closed form (no iteration) by E = M + D with sin D = e sin(M + D) and a cubic
// correction (a better one for e > 0.4). Sets eccentric_anomaly (radians) and true_anomaly
// (radians, -pi..pi). Error of E below 0.000001 deg for e = 0.0167, 0.0003 deg for e = 0.21,
// 0.015 deg for 0.4 <= e <= 0.6, 0.75 deg for e = 0.8. For an eccentricity outside
// EccentricityGivesOrbit, or a non-finite L or p, both results are set to 0.
void SolveKepler(double L, double p, double e);

// After SolveKepler with the same body's values: heliocentric ecliptic longitude l
// (radians, whole turns removed keeping the sign, so -2 pi < l < 2 pi), latitude psi (radians) and
// radius vector r (unit of a, normally AU) from the node, inclination, longitude of perihelion,
// semi-major axis a and eccentricity e.
void OrbitToEcliptic(double node, double inclination, double perihelion, double a, double e,
                     double& l, double& psi, double& r);

// Geocentric ecliptic longitude lambda (-pi/2..3 pi/2, not normalised) and latitude beta of
// a body at heliocentric l, psi, r, seen from the Earth at heliocentric longitude earth_long
// and distance earth_sun from the Sun. Where the divisions have no value (the body exactly at
// quadrature, or exactly at the Earth's place) their limits are taken: lambda = +-pi/2 by the
// sign of y, beta = +-pi/2 by the sign of the height above the ecliptic (0 when none).
void HeliocentricToGeocentric(double l, double psi, double r, double earth_long, double earth_sun,
                              double& lambda, double& beta);

// Sets object_dec (-pi/2..pi/2) and object_ra (0..2 pi) from ecliptic longitude lambda,
// latitude beta and the obliquity of the ecliptic (radians). The right ascension is the
// arccosine of cos lambda cos beta / cos dec with the sign of sin(ra); a body whose sin(ra)
// comes out exactly 0 gets ra 0, and so does a body exactly at a celestial pole. With an
// obliquity whose sine is exactly 0 the sign comes from sin lambda cos beta cos eps.
void EclipticToEquatorial(double lambda, double beta, double obliquity);

// arctan(y / x), plus pi when x < 0: an angle in -pi/2..3pi/2 (not normalised). For x exactly
// 0 the limit, pi/2 when y > 0, else -pi/2.
double QuadrantArcTan(double y, double x);

// The whole chain shared by the planets and the asteroids: Kepler's equation for mean longitude
// L, longitude of perihelion p and eccentricity e, the orbit with node and inclination turned
// into heliocentric ecliptic coordinates (semi-major axis a), seen from the Earth
// (earth_longitude, sun_distance) and converted with mean_obliquity into object_ra and
// object_dec. Sets object_valid: 0, with the place left as it was, when the elements or the
// Earth's values give no position (an eccentricity outside -1 < e < 1, a non-finite value).
void PlaceFromOrbit(double L, double p, double e, double node, double inclination, double a);

}  // namespace zq
