// Angle routines, Kepler's equation and the coordinate conversions shared by the Sun, the
// planets and the asteroids. Angles are radians (double).
#pragma once

#include <cstdint>

namespace zq {

int16_t MinInteger(int16_t a, int16_t b);
int16_t Sign(double x);
double NormalizeAngle(double x);  // 0 <= result < 2 pi
double Tangent(double x);
double ArcCos(double x);          // 0..pi, clamped outside -1..1
double ArcSin(double x);          // -pi/2..pi/2, clamped outside -1..1

// Sets eccentric_anomaly and true_anomaly for mean longitude L, longitude of perihelion p and
// eccentricity e.
void SolveKepler(double L, double p, double e);
// After SolveKepler: heliocentric ecliptic longitude l, latitude psi, radius vector r.
void OrbitToEcliptic(double node, double inclination, double perihelion, double a, double e,
                     double& l, double& psi, double& r);
// Geocentric ecliptic longitude and latitude of a body, given the Earth's heliocentric
// longitude and the Earth-Sun distance.
void HeliocentricToGeocentric(double l, double psi, double r, double earth_long,
                              double earth_sun, double& lambda, double& beta);
// Sets object_ra and object_dec from ecliptic longitude, latitude and obliquity.
void EclipticToEquatorial(double lambda, double beta, double obliquity);

}  // namespace zq
