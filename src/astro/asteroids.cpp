// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/asteroids.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "core/program_state.h"

namespace zq {

// Carries the record's mean longitude to julian_day and hands the orbit to PlaceFromOrbit, which
// reads the Earth's values from program state, so those must already be set for the same date.
void AsteroidPosition(int16_t k) {
  if (k < 1 || k > kAsteroidCount) {
    object_valid = 0;
    return;
  }
  const AsteroidRecord& rec = asteroid_table[static_cast<std::size_t>(k)];
  const double dt = julian_day - JulianDay(rec.epoch_year, rec.epoch_month, rec.epoch_day);
  const double perihelion = rec.perihelion_argument + rec.node_longitude;
  // dt is negative before the epoch; SolveKepler later subtracts the perihelion again.
  const double mean_longitude = (rec.mean_anomaly + perihelion) + dt * rec.daily_motion;
  // The inclination is taken as stored, not reduced to one turn.
  PlaceFromOrbit(mean_longitude, perihelion, rec.eccentricity, rec.node_longitude, rec.inclination,
                 rec.semi_major_axis);
}

}  // namespace zq
