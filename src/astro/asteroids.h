// Asteroid positions from osculating elements (two-body motion), for 0 h UT of the chart date.
#pragma once

#include <cstdint>

namespace zq {

// Asteroid k (1..10): leaves object_ra, object_dec and object_valid.
void AsteroidPosition(int16_t k);

}  // namespace zq
