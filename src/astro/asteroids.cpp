#include "astro/asteroids.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "core/program_state.h"

namespace zq {

void AsteroidPosition(int16_t k) {
  if (k < 1 || k > kAsteroidCount) {
    object_valid = 0;
    return;
  }
  const AsteroidRecord& rec = asteroid_table[static_cast<std::size_t>(k)];
  const double dt = julian_day - JulianDay(rec.epoch_year, rec.epoch_month, rec.epoch_day);
  const double perihelion = rec.perihelion_argument + rec.node_longitude;
  const double mean_longitude = (rec.mean_anomaly + perihelion) + dt * rec.daily_motion;
  const double e = rec.eccentricity;
  if (!EccentricityGivesOrbit(e) || !std::isfinite(mean_longitude) || !std::isfinite(perihelion) ||
      !std::isfinite(rec.node_longitude) || !std::isfinite(rec.inclination) ||
      !std::isfinite(rec.semi_major_axis) || !std::isfinite(earth_longitude) ||
      !std::isfinite(sun_distance) || !std::isfinite(mean_obliquity)) {
    object_valid = 0;
    return;
  }
  SolveKepler(mean_longitude, perihelion, e);
  double l = 0, psi = 0, r = 0;
  OrbitToEcliptic(rec.node_longitude, rec.inclination, perihelion, rec.semi_major_axis, e, l, psi,
                  r);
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
