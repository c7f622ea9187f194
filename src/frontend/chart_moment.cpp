// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/chart_moment.h"

#include "core/program_state.h"

namespace zq {

void CommandLineMoment::Apply() {
  if (!options_.date && !options_.time) return;
  SetupValues& v = setup_values;
  // Copied before the fields are overwritten below, since this is what
  // KeepSetupStartUnlessSetInMenu puts back.
  setup_start_ = {v.start_now, v.year, v.month, v.day, v.hour, v.minute, v.second};
  CivilDate date;
  CivilTime time;
  ResolveUniversalTime(options_, date, time);
  v.start_now = 0;
  v.year = static_cast<int16_t>(HistoricalYear(date.year));
  v.month = static_cast<int16_t>(date.month);
  v.day = static_cast<int16_t>(date.day);
  v.hour = static_cast<int16_t>(time.hour);
  v.minute = static_cast<int16_t>(time.minute);
  v.second = static_cast<int16_t>(time.second);
  ApplySetupValues();
  // Cleared only after the values are applied, so that from here on a nonzero flag stands for a
  // change made later in the run.
  time_set_in_menu = 0;
  applied_ = true;
}

void CommandLineMoment::KeepSetupStartUnlessSetInMenu() const {
  // Without Apply() having run to its end, setup_start_ holds only its defaults, and writing those
  // back would overwrite the setup's real start.
  if (!applied_ || time_set_in_menu != 0) return;
  const Start& s = setup_start_;
  SetupValues& v = setup_values;
  v.start_now = s.start_now;
  v.year = s.year;
  v.month = s.month;
  v.day = s.day;
  v.hour = s.hour;
  v.minute = s.minute;
  v.second = s.second;
  // The save writes the working settings.
  clock_mode = s.start_now;
  obs_year = s.year;
  obs_month = s.month;
  obs_day = s.day;
  obs_hour = s.hour;
  obs_minute = s.minute;
  obs_second = s.second;
  // A named zone takes its offset at that start again.
  UpdateZone();
}

}  // namespace zq
