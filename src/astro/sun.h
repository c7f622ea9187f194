// The Earth's orbit for the chart date and the Sun's apparent place (PlanetPosition(1)).
#pragma once

namespace zq {

// Reads julian_day; sets earth_eccentricity, earth_mean_longitude, earth_perihelion,
// earth_longitude, sun_distance, mean_obliquity (and the Kepler scratch values).
void ComputeSolarElements();

}  // namespace zq
