// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <ctime>
#include <string>

#include "astro/precise_sky.h"
#include "chart/projection.h"
#include "core/catalogues.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "frontend/commands.h"
#include "frontend/find_option.h"
#include "frontend/host_support.h"
#include "frontend/png_writer.h"
#include "pc/parallel.h"
#include "pc/video.h"
#include "program/find_centre.h"
#include "program/main_cycle.h"
#include "settings/setup_file.h"

namespace zq {

namespace {

// Puts the place, time and window of the options over the settings read from the setup file.
void ApplyChartOptions(const Options& options) {
  if (options.date || options.time) {
    CivilDate date;
    CivilTime time;
    ResolveUniversalTime(options, date, time);
    clock_mode = 0;
    SetChartTime(date, time);
  }
  ApplyPlaceOptions(options);
  if (options.screen_mode) {
    screen_mode = *options.screen_mode;
    setup_values.screen_type = *options.screen_mode;
  }
  if (options.centre_altitude_degrees) centre_altitude = Radians(*options.centre_altitude_degrees);
  if (options.centre_azimuth_degrees) centre_azimuth = Radians(*options.centre_azimuth_degrees);
  if (options.magnification) magnification = *options.magnification;
  if (options.scales) {
    scales_on = 1;
    scale_shade = ScalesShade(options, screen_mode, scale_shade);
  }
  ReadSetup(ChartExtrasSetupLines(options));
}

}  // namespace

int RunSnapshotCommand(const Options& options) {
  LoadSetupFile();
  ApplyChartOptions(options);
  ApplyDataDirectoryOption(options);
  SetScreenGeometry();
  // A chart that follows the clock has its theory nodes evaluated while the catalogues load.
  BackgroundTask nodes(ClockChartNodesTask());
  AllocateStarBlocks();
  LoadCatalogues();
  nodes.Wait();
  NameMatch found;
  if (options.find) {
    if (!LookUpFindOption(options, found)) return kUnknownNameExit;
    RequestCentreOn(found, true);
  }
  DrawFirstChart();
  std::string error;
  if (!WriteShownPagePng(options.snapshot_file, !options.native, error)) {
    // The cause names the file.
    std::fprintf(stderr, "zodique: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace zq
