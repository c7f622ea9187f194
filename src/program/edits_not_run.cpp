// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/edits_not_run.h"

#include <sstream>
#include <string_view>

#include "core/program_state.h"
#include "pc/host.h"
#include "pc/screen_types.h"
#include "settings/setup_file.h"

namespace zq {

namespace {

// The working settings that ApplySetupValues sets, kept and put back.
struct WorkingSettings {
  int16_t redraw_interval;
  uint8_t clock_mode;
  double obs_year, obs_month, obs_day, obs_hour, obs_minute, obs_second;
  int16_t time_zone, zone_minutes;
  std::string zone_name;
  uint8_t autorepeat;
  double step_days, step_hours, step_minutes;
  double latitude, longitude, centre_altitude, centre_azimuth, magnification;
  int16_t brightest_class, dimmest_class, screen_mode, ega_memory_k;
  uint8_t scales_on;
  int16_t scale_shade;

  static WorkingSettings Take() {
    return {zq::redraw_interval, zq::clock_mode,      zq::obs_year,       zq::obs_month,
            zq::obs_day,         zq::obs_hour,        zq::obs_minute,     zq::obs_second,
            zq::time_zone,       zq::zone_minutes,    zq::zone_name,      zq::autorepeat,
            zq::step_days,       zq::step_hours,      zq::step_minutes,   zq::latitude,
            zq::longitude,       zq::centre_altitude, zq::centre_azimuth, zq::magnification,
            zq::brightest_class, zq::dimmest_class,   zq::screen_mode,    zq::ega_memory_k,
            zq::scales_on,       zq::scale_shade};
  }
  void PutBack() const {
    zq::redraw_interval = redraw_interval;
    zq::clock_mode = clock_mode;
    zq::obs_year = obs_year;
    zq::obs_month = obs_month;
    zq::obs_day = obs_day;
    zq::obs_hour = obs_hour;
    zq::obs_minute = obs_minute;
    zq::obs_second = obs_second;
    zq::time_zone = time_zone;
    zq::zone_minutes = zone_minutes;
    zq::zone_name = zone_name;
    zq::autorepeat = autorepeat;
    zq::step_days = step_days;
    zq::step_hours = step_hours;
    zq::step_minutes = step_minutes;
    zq::latitude = latitude;
    zq::longitude = longitude;
    zq::centre_altitude = centre_altitude;
    zq::centre_azimuth = centre_azimuth;
    zq::magnification = magnification;
    zq::brightest_class = brightest_class;
    zq::dimmest_class = dimmest_class;
    zq::screen_mode = screen_mode;
    zq::ega_memory_k = ega_memory_k;
    zq::scales_on = scales_on;
    zq::scale_shade = scale_shade;
  }
};

// The menu bar of a setup line, by its keyword.
const char* BarOfLine(std::string_view line) {
  const std::string_view keyword = line.substr(0, line.find(' '));
  if (keyword == "latitude=" || keyword == "longitude=") return "LOCATION";
  if (keyword.starts_with("scales=")) return "SCALES";
  if (keyword.starts_with("start=") || keyword.starts_with("time-zone")) return "TIME";
  if (keyword.starts_with("autorepeat=")) return "REPEAT";
  if (keyword == "interval=") return "INTERVAL";
  if (keyword == "brightest=" || keyword == "dimmest=") return "STARS";
  if (keyword == "centre=" || keyword == "magnification=") return "WINDOW";
  if (FindScreenTypeByKeyword(std::string(keyword)) != nullptr) return "SCREEN";
  return nullptr;
}

void AddBarsOf(const std::string& text, const std::string& other, std::string& names) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (other.find(line + "\n") != std::string::npos) continue;
    const char* bar = BarOfLine(line);
    if (bar == nullptr || names.find(bar) != std::string::npos) continue;
    if (!names.empty()) names += ", ";
    names += bar;
  }
}

// The start line of a setup text ("start=now" or "start=on ...").
std::string StartLine(const std::string& text) {
  const std::size_t at = text.find("\nstart=");
  return at == std::string::npos ? "" : text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

// The repeat line reduced to its keyword: whether it carries the steps follows the start line.
std::string WithoutSteps(std::string text) {
  const std::size_t at = text.find("\nautorepeat=on ");
  if (at != std::string::npos) text.erase(at + 14, text.find('\n', at + 1) - at - 14);
  return text;
}

}  // namespace

std::string BarsWithEditsNotRun() {
  std::string saved = SetupText();
  const SetupValues typed = setup_values;
  const WorkingSettings working = WorkingSettings::Take();
  ApplySetupValues();
  std::string if_run = SetupText();
  working.PutBack();
  UpdateZone();
  setup_values = typed;
  if (StartLine(saved) != StartLine(if_run)) {
    saved = WithoutSteps(saved);
    if_run = WithoutSteps(if_run);
  }
  std::string names;
  AddBarsOf(if_run, "\n" + saved, names);
  AddBarsOf(saved, "\n" + if_run, names);
  return names;
}

void ReportEditsNotRun() {
  const std::string bars = BarsWithEditsNotRun();
  if (bars.empty()) return;
  WriteErrorOutput("zodique: settings typed in the menu without RUN were not saved (" + bars + ")");
}

}  // namespace zq
