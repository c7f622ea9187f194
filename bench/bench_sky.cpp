// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_sky.h"

#include <cstdio>
#include <cstdlib>

#include "astro/calendar.h"
#include "chart/projection.h"
#include "core/catalogues.h"
#include "core/program_state.h"
#include "program/main_cycle.h"
#include "settings/setup_file.h"

namespace zq::bench {

void LoadShippedCatalogues() {
  // The flag makes every call after the first return at once, so each benchmark can ask for the
  // catalogues without reading them again.
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  SetCatalogueDirectory(ZODIQUE_SOURCE_DIR "/data");
  AllocateStarBlocks();
  LoadCatalogues();
  // Without stars the star loops would time nothing and still report a figure, so the program ends
  // here.
  if (star_total <= 0) {
    std::fprintf(stderr, "no stars read from %s/data\n", ZODIQUE_SOURCE_DIR);
    std::exit(1);
  }
}

void SetFixedSky(int16_t screen, bool scales) {
  LoadShippedCatalogues();
  SetDefaultSetup();
  // A reference to the global settings, so the fields below overwrite the defaults in place;
  // ApplySetupValues must come after them.
  SetupValues& v = setup_values;
  v.start_now = 0;
  v.year = 1990;
  v.month = 3;
  v.day = 15;
  v.hour = 21;
  v.minute = 0;
  v.second = 0;
  v.latitude_degrees = 50;
  v.longitude_degrees = -8;  // east of Greenwich
  v.centre_altitude = 90;
  v.centre_azimuth = 0;
  v.brightest = 0;
  v.dimmest = 8;
  v.screen_type = screen;
  v.scales = scales ? 1 : 0;
  ApplySetupValues();
  SetScreenGeometry();
  // The chart time of the first chart, for the routines measured on their own.
  main_state = kSetUpChart;
  restart_time = 1;
  DrawOneChart();
}

void DrawOneChart() {
  main_state = kSetUpChart;
  restart_time = 1;
  // Stopping at the status or the wait keeps both out of the measured time.
  do {
    MainCyclePass();
  } while (main_state != kShowStatus && main_state != kWaitForDue);
}

// Needs a chart already drawn, as SetFixedSky leaves one: with restart_time 0 the time steps on
// from that chart instead of starting afresh.
void DrawNextChart() {
  main_state = 0;
  restart_time = 0;
  do {
    MainCyclePass();
  } while (main_state != 2 && main_state != 8);
}

}  // namespace zq::bench
