// SPDX-License-Identifier: GPL-3.0-or-later
// The planet elements reader on any bytes, and a chart drawn with the elements it stored.
#include <cstddef>
#include <cstdint>

#include "catalogue_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zq;
  fuzz::LoadAndDraw("planets.elm", data, size);
  static const char* const kNames[] = {"",        "Sun",    "Mercury", "Venus",   "Mars",
                                       "Jupiter", "Saturn", "Uranus",  "Neptune", "Pluto"};
  for (int n = 1; n <= kBodyCount; ++n) {
    const PlanetRecord& p = planet_table[n];
    ZQ_FUZZ_CHECK(p.name == kNames[n]);
    ZQ_FUZZ_CHECK(fuzz::Finite(p.semi_major_axis));
    for (int i = 1; i <= 4; ++i) {
      ZQ_FUZZ_CHECK(fuzz::Finite(p.mean_longitude[i]) && fuzz::Finite(p.eccentricity[i]) &&
                    fuzz::Finite(p.inclination[i]) && fuzz::Finite(p.perihelion_argument[i]) &&
                    fuzz::Finite(p.node_longitude[i]) && fuzz::Finite(p.perihelion_longitude[i]));
      // The Sun's record holds only its name.
      if (n == 1) {
        ZQ_FUZZ_CHECK(p.mean_longitude[i] == 0 && p.eccentricity[i] == 0 &&
                      p.node_longitude[i] == 0);
      }
    }
  }
  return 0;
}
