// SPDX-License-Identifier: GPL-3.0-or-later
// The asteroid elements reader on any bytes, and a chart drawn with the elements it stored.
#include <cstddef>
#include <cstdint>

#include "catalogue_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zq;
  fuzz::LoadAndDraw("asteroid.osc", data, size);
  ZQ_FUZZ_CHECK(asteroid_table[0].present == 0);
  for (int n = 1; n <= kAsteroidCount; ++n) {
    const AsteroidRecord& r = asteroid_table[n];
    ZQ_FUZZ_CHECK(r.present == 0 || r.present == 1);
    ZQ_FUZZ_CHECK(fuzz::Finite(r.mean_anomaly) && fuzz::Finite(r.perihelion_argument) &&
                  fuzz::Finite(r.node_longitude) && fuzz::Finite(r.daily_motion) &&
                  fuzz::Finite(r.semi_major_axis) && fuzz::Finite(r.eccentricity) &&
                  fuzz::Finite(r.inclination));
  }
  return 0;
}
