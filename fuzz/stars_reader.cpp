// SPDX-License-Identifier: GPL-3.0-or-later
// The star catalogue reader on any bytes, and a chart drawn from what it stored.
#include <cstddef>
#include <cstdint>

#include "catalogue_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zq::fuzz::LoadAndDraw("stars.cat", data, size);
  zq::fuzz::CheckStarTables();
  return 0;
}
