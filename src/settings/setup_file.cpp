#include "settings/setup_file.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>

#include "astro/calendar_range.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "core/text_reader.h"
#include "pc/files.h"
#include "pc/host.h"
#include "pc/screen_types.h"

namespace zq {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr std::size_t kTokenLength = 20;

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

// Handles one keyword and its values; false when a value cannot be read.
bool ReadKeyword(TextReader& in, const std::string& token) {
  SetupValues& v = setup_values;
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
void WriteAngle(std::ostream& out, double radians) {
  int16_t whole = 0, minutes = 0, seconds = 0;
  SplitDegrees(radians * 180.0 / kPi, whole, minutes, seconds);
  out << whole << ' ' << minutes << ' ' << seconds;
}

}  // namespace

void SetDefaultSetup() {
  setup_values = kStartup.setup;
  screen_width = kStartup.screen_width;
  screen_height = kStartup.screen_height;
  pixel_aspect = kStartup.pixel_aspect;
  no_star_colours = kStartup.no_star_colours;
  quit_requested = kStartup.quit_requested;
}

void ReadSetup(std::string_view text) {
  TextReader reader(text);
  while (!reader.AtEnd()) {
    const std::string token = reader.ReadWord(kTokenLength);
    if (!ReadKeyword(reader, token)) return;
    reader.SkipLine();
  }
}

void WriteSetup(std::ostream& out) {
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
}

std::string SetupText() {
  std::ostringstream out;
  WriteSetup(out);
  return out.str();
}

void LoadSetupFile() {
  SetDefaultSetup();
  std::string contents;
  if (ReadFile(kSetupFileName, contents).ok()) ReadSetup(contents);
  ApplySetupValues();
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
