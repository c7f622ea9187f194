// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/edits_not_run.h"

#include "core/program_state.h"
#include "menu/menu_dispatch.h"
#include "pc/host.h"

namespace zq {

std::string BarsWithEditsNotRun() {
  const SetupValues typed = setup_values;
  CaptureSetupValues(SetupGroup::All);
  const SetupValues& v = setup_values;
  struct Bar {
    const char* name;
    bool differs;
  };
  const bool clock_both = typed.start_now == 1 && v.start_now == 1;
  const Bar bars[] = {
      {"INTERVAL", typed.interval != v.interval},
      {"TIME", typed.start_now != v.start_now || typed.time_zone != v.time_zone ||
                   typed.zone_minutes != v.zone_minutes || typed.zone_name != v.zone_name ||
                   (!clock_both && (typed.year != v.year || typed.month != v.month ||
                                    typed.day != v.day || typed.hour != v.hour ||
                                    typed.minute != v.minute || typed.second != v.second))},
      {"REPEAT",
       typed.autorepeat != v.autorepeat ||
           (!clock_both && (typed.step_days != v.step_days || typed.step_hours != v.step_hours ||
                            typed.step_minutes != v.step_minutes))},
      {"WINDOW", typed.centre_altitude != v.centre_altitude ||
                     typed.centre_azimuth != v.centre_azimuth ||
                     typed.magnification != v.magnification},
      {"LOCATION", typed.latitude_degrees != v.latitude_degrees ||
                       typed.latitude_minutes != v.latitude_minutes ||
                       typed.latitude_seconds != v.latitude_seconds ||
                       typed.longitude_degrees != v.longitude_degrees ||
                       typed.longitude_minutes != v.longitude_minutes ||
                       typed.longitude_seconds != v.longitude_seconds},
      {"STARS", typed.brightest != v.brightest || typed.dimmest != v.dimmest},
      {"SCREEN", typed.screen_type != v.screen_type || typed.ega_memory_k != v.ega_memory_k},
      {"SCALES", typed.scales != v.scales || typed.scale_shade != v.scale_shade},
  };
  setup_values = typed;
  std::string names;
  for (const Bar& bar : bars) {
    if (!bar.differs) continue;
    if (!names.empty()) names += ", ";
    names += bar.name;
  }
  return names;
}

void ReportEditsNotRun() {
  const std::string bars = BarsWithEditsNotRun();
  if (bars.empty()) return;
  WriteErrorOutput("zodique: settings typed in the menu without RUN were not saved (" + bars + ")");
}

}  // namespace zq
