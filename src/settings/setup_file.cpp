// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/setup_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <string>

#include "astro/calendar_range.h"
#include "core/chart_extras.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "core/text_reader.h"
#include "pc/clock.h"
#include "pc/files.h"
#include "pc/host.h"
#include "pc/screen_types.h"
#include "pc/time_zone.h"

namespace zq {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr std::size_t kTokenLength = 20;
constexpr std::size_t kZoneNameLength = 64;

SetupLoad last_load = SetupLoad::kRead;

// Reads `count` integers into the fields given; false when one cannot be read.
bool ReadIntegers(TextReader& in, std::initializer_list<int16_t*> fields) {
  for (int16_t* field : fields) {
    if (!in.ReadInteger(*field)) return false;
  }
  return true;
}

// "scales=on" / "scales=off": an optional word "light" or "dark" may follow.
void ReadShade(TextReader& in) {
  setup_values.scale_shade = 1;
  if (!in.AtLineEnd() && in.ReadWord(kTokenLength) == "light") setup_values.scale_shade = 2;
}

// The chart's extras: lines of this program's own, which the classic reader passes over as it
// does every keyword it does not know. Written only when they differ from the default, so a
// setup without extras stays as the classic program writes it.
bool ReadExtrasKeyword(TextReader& in, const std::string& token, bool& known) {
  known = true;
  ChartExtras& e = chart_extras;
  if (token == "constellations=on") {
    e.figures = 1;
  } else if (token == "names=on") {
    e.names = 1;
  } else if (token == "boundaries=on") {
    e.boundaries = 1;
  } else if (token == "compass=on") {
    e.compass = 1;
  } else if (token == "labels=") {
    double limit = 0;
    if (!in.ReadReal(limit)) return false;
    e.labels = 1;
    if (std::isfinite(limit)) e.label_limit = std::fmax(-30.0, std::fmin(30.0, limit));
  } else {
    known = false;
  }
  return true;
}

// The setup's text as it is written: words, characters and whole numbers appended.
class SetupLines {
 public:
  SetupLines& operator<<(std::string_view text) {
    text_ += text;
    return *this;
  }
  SetupLines& operator<<(char c) {
    text_ += c;
    return *this;
  }
  SetupLines& operator<<(int whole) {
    text_ += std::to_string(whole);
    return *this;
  }
  std::string& text() { return text_; }

 private:
  std::string text_;
};

void WriteExtras(SetupLines& out) {
  const ChartExtras& e = chart_extras;
  if (e.figures) out << "constellations=on\n";
  if (e.names) out << "names=on\n";
  if (e.boundaries) out << "boundaries=on\n";
  if (e.labels) {
    char number[32];
    std::snprintf(number, sizeof number, "%.1f", e.label_limit);
    out << "labels= " << number << '\n';
  }
  if (e.compass) out << "compass=on\n";
}

// "time-zone-name=": a zone of the tz database; a name this computer does not know is passed
// over, and the zone stays the offset of the other lines.
void ReadZoneName(TextReader& in) {
  in.SkipBlanks();
  const std::string name(in.ReadWord(kZoneNameLength));
  TimeZone zone;
  std::string why;
  if (!name.empty() && ParseTimeZone(name, 0, zone, why) && !zone.name.empty())
    setup_values.zone_name = zone.name;
}

// Handles one keyword and its values; false when a value cannot be read.
bool ReadKeyword(TextReader& in, const std::string& token) {
  SetupValues& v = setup_values;
  bool extra = false;
  const bool read = ReadExtrasKeyword(in, token, extra);
  if (extra) return read;
  if (token == "scales=on") {
    v.scales = 1;
    ReadShade(in);
  } else if (token == "scales=off") {
    v.scales = 0;
    ReadShade(in);
  } else if (token == "start=now") {
    v.start_now = 1;
  } else if (token == "start=on") {
    v.start_now = 0;
    const bool read = ReadIntegers(in, {&v.year, &v.month, &v.day, &v.hour, &v.minute, &v.second});
    ClampCalendarDate(v.year, v.month, v.day);  // a date beyond the calendar: its nearest end
    return read;
  } else if (token == "autorepeat=on") {
    v.autorepeat = 1;
    if (v.start_now == 0) return ReadIntegers(in, {&v.step_days, &v.step_hours, &v.step_minutes});
  } else if (token == "autorepeat=off") {
    v.autorepeat = 0;
  } else if (token == "latitude=") {
    return ReadIntegers(in, {&v.latitude_degrees, &v.latitude_minutes, &v.latitude_seconds});
  } else if (token == "longitude=") {
    return ReadIntegers(in, {&v.longitude_degrees, &v.longitude_minutes, &v.longitude_seconds});
  } else if (token == "interval=") {
    return ReadIntegers(in, {&v.interval});
  } else if (token == "brightest=") {
    return ReadIntegers(in, {&v.brightest});
  } else if (token == "dimmest=") {
    return ReadIntegers(in, {&v.dimmest});
  } else if (token == "centre=") {
    int16_t altitude = 0;
    if (!ReadIntegers(in, {&altitude})) return false;
    v.centre_altitude = altitude < 0 ? int16_t{0} : altitude > 90 ? int16_t{90} : altitude;
    return ReadIntegers(in, {&v.centre_azimuth});
  } else if (token == "magnification=") {
    return in.ReadReal(v.magnification);
  } else if (token == "time-zone=") {
    return ReadIntegers(in, {&v.time_zone});
  } else if (token == "time-zone-minutes=") {
    if (!ReadIntegers(in, {&v.zone_minutes})) return false;
    v.zone_minutes = std::clamp<int16_t>(v.zone_minutes, -59, 59);
  } else if (token == "time-zone-name=") {
    ReadZoneName(in);
  } else if (token == "no_star_colours") {
    no_star_colours = 1;
  } else {
    if (const ScreenType* type = FindScreenTypeByKeyword(token)) {
      v.screen_type = type->mode;
      screen_width = type->width;
      screen_height = type->height;
      pixel_aspect = type->pixel_aspect;
    }
  }
  return true;
}

// Degrees, minutes and seconds of an angle in radians. An angle between -1 and 0 degrees has
// no whole degrees to carry its sign; the split puts it on the minutes and the seconds, the
// form the reader takes back as the same angle.
void WriteAngle(SetupLines& out, double radians) {
  int16_t whole = 0, minutes = 0, seconds = 0;
  SplitDegrees(radians * 180.0 / kPi, whole, minutes, seconds);
  out << whole << ' ' << minutes << ' ' << seconds;
}

// This program's own zone lines, which the classic reader passes over: the minutes beyond the
// hours where the time-zone line is written and they are not 0, and the zone's name.
void WriteZoneLines(SetupLines& out) {
  if (clock_mode == 1 && zone_minutes != 0) out << "time-zone-minutes= " << zone_minutes << '\n';
  if (!zone_name.empty()) out << "time-zone-name= " << zone_name << '\n';
}

// A setup made afresh: the computer's zone as it is now.
void TakeSystemZone() {
  const int64_t ms = CurrentClock().UniversalMilliseconds();
  SplitZoneMinutes(SystemZoneOffsetMinutes(ms / 1000 - (ms % 1000 < 0)), setup_values.time_zone,
                   setup_values.zone_minutes);
}

// A setup.zdq whose reading ended early: named on the error output with the line, and its
// bytes kept in setup.zdq.bak (unless an earlier one is there) before the next save replaces
// the file.
void KeepSetupReadShort(const std::string& contents, const SetupReadResult& read) {
  std::string message = std::string("zodique: ") + kSetupFileName + " line " +
                        std::to_string(read.line) + " could not be read (" +
                        read.text.substr(0, 60) + "); later lines were not read; ";
  std::string old_backup;
  const FileResult existing = ReadFile(kSetupBackupName, old_backup);
  if (existing.error != FileError::kNotFound) {
    message += std::string("an earlier ") + kSetupBackupName + " is kept";
  } else if (const FileResult kept = ReplaceFile(kSetupBackupName, contents); kept.ok()) {
    message += std::string("the file is kept as ") + kSetupBackupName;
  } else {
    message += std::string("cannot keep it as ") + kSetupBackupName + ": " + kept.cause;
  }
  WriteErrorOutput(message);
}

}  // namespace

void SetDefaultSetup() {
  setup_values = kStartup.setup;
  screen_width = kStartup.screen_width;
  screen_height = kStartup.screen_height;
  pixel_aspect = kStartup.pixel_aspect;
  no_star_colours = kStartup.no_star_colours;
  quit_requested = kStartup.quit_requested;
  chart_extras = kDefaultChartExtras;
}

SetupReadResult ReadSetup(std::string_view text) {
  TextReader reader(text);
  int line = 0;
  while (!reader.AtEnd()) {
    const std::size_t start = reader.position();
    ++line;
    const std::string token(reader.ReadWord(kTokenLength));
    if (!ReadKeyword(reader, token)) {
      const std::size_t end = text.find_first_of("\r\n", start);
      return {false, line,
              std::string(text.substr(
                  start, end == std::string_view::npos ? std::string_view::npos : end - start))};
    }
    reader.SkipLine();
  }
  return {};
}

std::string SetupText() {
  SetupLines out;
  out << "latitude= ";
  WriteAngle(out, latitude);
  out << '\n';
  out << "longitude= ";
  WriteAngle(out, longitude);
  out << '\n';
  out << (scales_on == 1 ? "scales=on" : "scales=off");
  if (scale_shade == 2) out << " light";
  if (scale_shade == 1) out << " dark";
  out << '\n';
  if (clock_mode == 1) {
    out << "start=now\n";
    out << "time-zone= " << time_zone << '\n';
  } else {
    out << "start=on " << RoundWhole(obs_year) << ' ' << RoundWhole(obs_month) << ' '
        << RoundWhole(obs_day) << ' ' << RoundWhole(obs_hour) << ' ' << RoundWhole(obs_minute)
        << ' ' << RoundWhole(obs_second) << '\n';
  }
  WriteZoneLines(out);
  if (autorepeat == 0) {
    out << "autorepeat=off\n";
  } else if (clock_mode == 1) {
    out << "autorepeat=on\n";
  } else {
    out << "autorepeat=on " << RoundWhole(step_days) << ' ' << RoundWhole(step_hours) << ' '
        << RoundWhole(step_minutes) << '\n';
  }
  out << "interval= " << redraw_interval << '\n';
  out << "brightest= " << brightest_class << '\n';
  out << "dimmest= " << dimmest_class << '\n';
  if (const ScreenType* type = FindScreenType(screen_mode)) out << type->keyword << '\n';
  out << "centre= " << RoundClamp(centre_altitude * 180.0 / kPi, 0, 90) << ' '
      << RoundClamp(centre_azimuth * 180.0 / kPi, -180, 180) << '\n';
  // Room for the digits of the largest double, so that no magnification is cut short.
  char number[std::numeric_limits<double>::max_exponent10 + 8];
  std::snprintf(number, sizeof number, "%4.1f", magnification);
  out << "magnification= " << number << '\n';
  if (no_star_colours == 1) out << "no_star_colours\n";
  WriteExtras(out);
  return std::move(out.text());
}

SetupLoad LoadSetupFile() {
  SetDefaultSetup();
  std::string contents;
  const FileResult result = ReadFile(kSetupFileName, contents);
  SetupLoad load = SetupLoad::kRead;
  if (result.ok()) {
    const SetupReadResult read = ReadSetup(contents);
    if (!read.complete) {
      load = SetupLoad::kReadShort;
      KeepSetupReadShort(contents, read);
    }
  } else if (result.error == FileError::kNotFound) {
    load = SetupLoad::kAbsent;
    if (classic_program == 0) TakeSystemZone();
  } else {
    load = SetupLoad::kUnreadable;
  }
  ApplySetupValues();
  last_load = load;
  return load;
}

SetupLoad LastSetupLoad() {
  return last_load;
}

bool SaveSetupFile() {
  const FileResult result = WriteSetupFileSafely(kSetupFileName);
  if (result.ok()) return true;
  WriteErrorOutput(std::string("zodique: cannot save ") + kSetupFileName + ": " + result.cause);
  return false;
}

FileResult WriteSetupFileSafely(const std::string& path) {
  return ReplaceFile(path, SetupText());
}

}  // namespace zq
