// The Moon's topocentric place and phase from a truncated lunar theory, and nutation.
#pragma once

namespace zq {

// ut: universal time of day in hours. Reads julian_day, latitude, local_sidereal_time; writes
// object_ra, object_dec, moon_phase, object_valid.
void MoonPosition(double ut);
// Nutation in longitude and obliquity, degrees, for T (centuries from 1900 Jan 0.5), T2 = T*T.
void Nutation(double T, double T2, double& delta_psi, double& delta_epsilon);

}  // namespace zq
