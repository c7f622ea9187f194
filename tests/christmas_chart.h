// SPDX-License-Identifier: GPL-3.0-or-later
// The first chart of the shipped sky on 2026-12-25 at 22 h UT, for the tests of what is drawn
// and named on it.
#pragma once

#include <cstdint>

#include "chart/projection.h"
#include "core/program_state.h"
#include "program/main_cycle.h"
#include "shipped_catalogues.h"
#include "test_files.h"
#include "test_state.h"

namespace test_chart {

struct ChristmasSky {
  int16_t screen_type = 16;
  int16_t latitude_degrees = 51, latitude_minutes = 0;  // north; longitude 0
  int16_t zone_hours = 0;                               // the setup's time zone
  bool precise = true;                                  // the precise sky, else the classic
};

// The program and the PC as at start-up, in an empty folder, the shipped catalogues, the setup's
// values of `sky` and the first chart drawn.
inline void DrawChristmasChart(const ChristmasSky& sky) {
  test_state::ResetProgramAndPc();
  const test_files::TempFolder folder(test_files::TempFolder::kEnter);  // no setup files seen
  test_catalogues::LoadShippedCatalogues();
  zq::setup_values.screen_type = sky.screen_type;
  zq::setup_values.start_now = 0;
  zq::setup_values.year = 2026;
  zq::setup_values.month = 12;
  zq::setup_values.day = 25;
  zq::setup_values.hour = 22;
  zq::setup_values.latitude_degrees = sky.latitude_degrees;
  zq::setup_values.latitude_minutes = sky.latitude_minutes;
  zq::setup_values.time_zone = sky.zone_hours;
  zq::ApplySetupValues();
  zq::precise_sky = sky.precise ? 1 : 0;
  zq::SetScreenGeometry();
  zq::DrawFirstChart();
}

}  // namespace test_chart
