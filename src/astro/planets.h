// Positions of the Sun (body 1) and the planets Mercury to Pluto (bodies 2..9) from
// polynomial mean elements, for 0 h UT of the chart date.
#pragma once

#include <cstdint>

namespace zq {

// Leaves the body's right ascension and declination in object_ra and object_dec and sets
// object_valid (0 when the elements give no position).
void PlanetPosition(int16_t body);

}  // namespace zq
