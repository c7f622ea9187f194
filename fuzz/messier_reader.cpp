// SPDX-License-Identifier: GPL-3.0-or-later
// The Messier catalogue reader on any bytes, and a chart drawn from what it stored.
#include <cstddef>
#include <cstdint>

#include "catalogue_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zq;
  fuzz::LoadAndDraw("messier.cat", data, size);
  ZQ_FUZZ_CHECK(messier_table[0].present == 0);
  for (int n = 1; n <= kMessierCount; ++n) {
    const MessierRecord& m = messier_table[n];
    ZQ_FUZZ_CHECK(m.present == 0 || m.present == 1);
    ZQ_FUZZ_CHECK(fuzz::Finite(m.ra) && fuzz::Finite(m.dec));
    if (m.present) fuzz::CheckDirection(m.direction);
  }
  fuzz::CheckEpoch(messier_epoch_stated, messier_epoch);
  ZQ_FUZZ_CHECK(star_total == 0);
  return 0;
}
