// SPDX-License-Identifier: GPL-3.0-or-later
// The chart of the find tests: the shipped catalogues, 2025 March 1, 21 h UT (a fixed start,
// on the fake clock) at 50 N 10 E on the EGA screen, nothing found yet.
#pragma once

#include <numbers>

#include "chart/projection.h"
#include "core/name_index.h"
#include "core/program_state.h"
#include "pc/clock.h"
#include "pc/video.h"
#include "shipped_catalogues.h"
#include "test_state.h"

namespace find_chart {

inline void StartFindChart() {
  constexpr double kPi = std::numbers::pi;
  test_state::ResetProgramAndPc();
  test_catalogues::LoadShippedCatalogues();
  zq::SetFakeClock(2025, 3, 1, 21, 0, 0);
  zq::clock_mode = 0;
  zq::obs_year = 2025;
  zq::obs_month = 3;
  zq::obs_day = 1;
  zq::obs_hour = 21;
  zq::obs_minute = zq::obs_second = 0;
  zq::latitude = 50 * kPi / 180;
  zq::longitude = -10 * kPi / 180;
  zq::screen_mode = 16;
  zq::found_object = {};
  zq::SetScreenGeometry();
  zq::ResetVideo();
}

}  // namespace find_chart
