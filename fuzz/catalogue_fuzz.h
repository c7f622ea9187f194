// SPDX-License-Identifier: GPL-3.0-or-later
// The part the four catalogue targets share: the input becomes the one catalogue file in a
// scratch directory (the other three are missing, as a user may leave them), the loader reads
// it, the tables are checked, and a whole chart is drawn from them.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/catalogues.h"
#include "core/program_state.h"
#include "fuzz_support.h"
#include "pc/clock.h"
#include "pc/keyboard.h"
#include "program/main_cycle.h"

namespace zq::fuzz {

inline bool Finite(double x) {
  return std::isfinite(x);
}

// Reads `bytes` as the catalogue `file_name` and draws the first chart. The screen type and
// the date come from the input's size, so that every screen type and a wide span of dates
// meet every kind of catalogue without taking bytes away from the file.
inline void LoadAndDraw(const char* file_name, const uint8_t* data, size_t size) {
  static const ScratchDirectory scratch(file_name);
  const InDirectory inside(scratch.path());
  SetCatalogueDirectory("");
  SetFakeClock(2001, 2, 3, 4, 5, 6);

  ResetProgramState();
  ClearKeys();
  WriteWholeFile(file_name, std::string_view(reinterpret_cast<const char*>(data), size));
  AllocateStarBlocks();
  LoadCatalogues();

  static constexpr int16_t kModes[] = {4, 6, 14, 15, 16};
  screen_mode = kModes[size % 5];
  clock_mode = 0;
  obs_year = -4000 + static_cast<double>(size % 9) * 1000;
  obs_month = 1 + static_cast<double>(size % 12);
  obs_day = 1 + static_cast<double>(size % 28);
  obs_hour = static_cast<double>(size % 24);
  latitude = (static_cast<double>(size % 181) - 90) * 3.141592653589793 / 180;
  scales_on = static_cast<uint8_t>(size / 5 % 2);
  DrawFirstChart();
}

// A catalogue place's unit vector.
inline void CheckDirection(const double* v) {
  ZQ_FUZZ_CHECK(std::fabs(v[0] * v[0] + v[1] * v[1] + v[2] * v[2] - 1) < 1e-12);
}

// The epoch a catalogue states lies within the years the reader accepts.
inline void CheckEpoch(uint8_t stated, double epoch) {
  ZQ_FUZZ_CHECK(stated == 0 || stated == 1);
  ZQ_FUZZ_CHECK(stated == 0 || (Finite(epoch) && std::fabs(epoch) <= 10000));
}

// Rules every loaded star table keeps.
inline void CheckStarTables() {
  ZQ_FUZZ_CHECK(star_total >= 0 && star_total <= kMaxStarTotal);
  int stored = 0;
  for (int k = 1; k <= kStarClasses; ++k) {
    ZQ_FUZZ_CHECK(class_count[k] >= 0 && class_count[k] <= class_capacity[k]);
    stored += class_count[k];
    for (int i = 0; i < class_count[k]; ++i) {
      const StarRecord& s = star_block[k][static_cast<size_t>(i)];
      ZQ_FUZZ_CHECK(Finite(s.ra) && Finite(s.dec) && Finite(s.magnitude));
      CheckDirection(s.direction);
      const double motion2 =
          s.motion[0] * s.motion[0] + s.motion[1] * s.motion[1] + s.motion[2] * s.motion[2];
      ZQ_FUZZ_CHECK(motion2 <= 1e-4);  // at most 0.01 radian a year, and finite
      ZQ_FUZZ_CHECK(s.name.size() <= 20);
      ZQ_FUZZ_CHECK(s.designations.size() <= 3 * 20 + 2);
      ZQ_FUZZ_CHECK(s.colour == 1 || s.colour == 9 || s.colour == 12 || s.colour == 14 ||
                    s.colour == 15);
    }
  }
  ZQ_FUZZ_CHECK(stored <= star_total);
  CheckEpoch(star_epoch_stated, star_epoch);
}

}  // namespace zq::fuzz
