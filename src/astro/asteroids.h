// SPDX-License-Identifier: GPL-3.0-or-later
// Asteroid positions from osculating elements (asteroid_table), carried from their epoch to
// 0 h UT of the chart date by the mean daily motion alone (two-body motion, no
// perturbations), seen from the Earth of ComputeSolarElements: geocentric, geometric,
// equinox of the elements as read. Accuracy falls off with the distance from the epoch.
#pragma once

#include <cstdint>

namespace zq {

// Asteroid k (1..10): leaves object_ra (0..2 pi) and object_dec (radians) and sets
// object_valid: 0 (the place left as it was) when the record gives no position (an
// eccentricity outside -1 < e < 1, a non-finite element, a number outside 1..10), 1 otherwise.
// Does not look at the record's present flag (the caller does). Overwrites eccentric_anomaly
// and true_anomaly.
void AsteroidPosition(int16_t k);

}  // namespace zq
