#include "frontend/command_line.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "core/numeric.h"
#include "core/program_state.h"

namespace zq {

namespace {

bool ParseNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  value = std::strtod(begin, &end);
  return end != begin && *end == '\0' && errno == 0 && std::isfinite(value);
}

bool ParseInt(const std::string& text, int& value) {
  if (text.empty() || text.size() > 6) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool sign = i == 0 && text[i] == '-';
    if (!sign && !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  if (text == "-") return false;
  value = std::atoi(text.c_str());
  return true;
}

bool Split(const std::string& text, char separator, std::vector<std::string>& parts) {
  parts.clear();
  std::string current;
  bool leading = true;
  for (char c : text) {
    // A leading minus sign belongs to the first part (a year before 1).
    if (c == separator && !(leading && current.empty())) {
      parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
    leading = false;
  }
  parts.push_back(current);
  return true;
}

bool ParseDate(const std::string& text, CivilDate& date) {
  std::vector<std::string> parts;
  Split(text, '-', parts);
  if (parts.size() != 3) return false;
  if (!ParseInt(parts[0], date.year) || !ParseInt(parts[1], date.month) ||
      !ParseInt(parts[2], date.day))
    return false;
  return date.year >= -4712 && date.year <= 9999 && date.year != 0 && date.month >= 1 &&
         date.month <= 12 && date.day >= 1 && date.day <= 31;
}

bool ParseTime(const std::string& text, CivilTime& time) {
  std::vector<std::string> parts;
  Split(text, ':', parts);
  if (parts.size() < 2 || parts.size() > 3) return false;
  time.second = 0;
  if (!ParseInt(parts[0], time.hour) || !ParseInt(parts[1], time.minute)) return false;
  if (parts.size() == 3 && !ParseInt(parts[2], time.second)) return false;
  return time.hour >= 0 && time.hour <= 23 && time.minute >= 0 && time.minute <= 59 &&
         time.second >= 0 && time.second <= 59;
}

bool ParseHemisphere(const std::string& text, char positive, char negative, double limit,
                     double& value) {
  if (text.size() < 2) return false;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
  if (letter != positive && letter != negative) return false;
  const std::string number = text.substr(0, text.size() - 1);
  if (number.empty() || number[0] == '-' || number[0] == '+') return false;
  double v = 0;
  if (!ParseNumber(number, v) || v < 0 || v > limit) return false;
  value = letter == positive ? v : -v;
  return true;
}

bool ParseClock(const std::string& text) {
  const auto t = text.find('T');
  if (t == std::string::npos) return false;
  CivilDate date;
  CivilTime time;
  return ParseDate(text.substr(0, t), date) && date.year >= 1 &&
         ParseTime(text.substr(t + 1), time);
}

}  // namespace

bool ParseLatitude(const std::string& text, double& north_degrees) {
  return ParseHemisphere(text, 'N', 'S', 90.0, north_degrees);
}

bool ParseLongitude(const std::string& text, double& east_degrees) {
  return ParseHemisphere(text, 'E', 'W', 180.0, east_degrees);
}

void CurrentUniversalTime(CivilDate& date, CivilTime& time) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  date = {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
  time = {utc.tm_hour, utc.tm_min, utc.tm_sec > 59 ? 59 : utc.tm_sec};
}

void ResolveUniversalTime(const Options& options, CivilDate& date, CivilTime& time) {
  CurrentUniversalTime(date, time);
  if (options.date) date = *options.date;
  if (options.time) time = *options.time;
}

void SetChartTime(const CivilDate& date, const CivilTime& time) {
  obs_year = date.year;
  obs_month = date.month;
  obs_day = date.day;
  obs_hour = time.hour;
  obs_minute = time.minute;
  obs_second = time.second;
}

void ApplyPlaceOptions(const Options& options) {
  if (options.latitude_north_degrees) latitude = Radians(*options.latitude_north_degrees);
  if (options.longitude_east_degrees) longitude = Radians(-*options.longitude_east_degrees);
}

std::string UsageText() {
  return "Usage: zodique [options]\n"
         "An interactive sky chart on an emulated CGA/EGA screen.\n"
         "\n"
         "  (no options)            open the chart in a window\n"
         "  --ephemeris             print the places of the Sun, Moon, planets and asteroids\n"
         "  --snapshot FILE.png     draw one chart into a PNG file\n"
         "  --headless              run the program without a window (with --keys)\n"
         "\n"
         "Place and time (--ephemeris, --snapshot; default: the setup file and the clock):\n"
         "  --date YYYY-MM-DD       date, universal time\n"
         "  --time HH:MM:SS         time of day, universal time\n"
         "  --lat 51.48N            latitude in degrees with N or S\n"
         "  --lon 0.01W             longitude in degrees with E or W\n"
         "  --json                  (--ephemeris) print one JSON object\n"
         "\n"
         "Chart (--snapshot):\n"
         "  --screen TYPE           cga-colour, cga-mono, ecd-200, ega-mono or ega\n"
         "  --centre ALT,AZ         window centre, degrees (azimuth from south towards west)\n"
         "  --magnification M       0.1 to 100\n"
         "  --scales                draw the altitude and azimuth scales\n"
         "  --native                write the mode's own pixels instead of 4:3\n"
         "\n"
         "Scripted runs (--headless):\n"
         "  --keys KEYS             key names: ESC CR TAB BS SPACE, characters, waits like +2s\n"
         "  --clock YYYY-MM-DDTHH:MM:SS   start the fake clock at this local time\n"
         "  --record DIR            write each newly shown page as a numbered PNG\n"
         "  --dump-text FILE        write the text cells of the shown page at exit\n"
         "\n"
         "Other:\n"
         "  --data DIR              catalogue directory used when a catalogue is not in the\n"
         "                          current directory ('' turns this off)\n"
         "  --mono-adapter          report a monochrome adapter at start-up\n"
         "  --classic               the classic program's astronomy: the Sun, planets and\n"
         "                          asteroids at 0 h UT, catalogue places as of date\n"
         "  --help, --version\n";
}

bool ParseCommandLine(const std::vector<std::string>& args, Options& options, std::string& error) {
  options = Options{};
  bool ephemeris = false, snapshot = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      options.command = Command::Help;
      return true;
    } else if (a == "--version") {
      options.command = Command::Version;
      return true;
    } else if (a == "--ephemeris") {
      ephemeris = true;
    } else if (a == "--snapshot") {
      if (!value(options.snapshot_file)) return false;
      if (options.snapshot_file.empty()) {
        error = "--snapshot needs a file name";
        return false;
      }
      snapshot = true;
    } else if (a == "--date") {
      if (!value(v)) return false;
      CivilDate d;
      if (!ParseDate(v, d)) {
        error = "invalid --date '" + v + "' (expected YYYY-MM-DD)";
        return false;
      }
      options.date = d;
    } else if (a == "--time") {
      if (!value(v)) return false;
      CivilTime t;
      if (!ParseTime(v, t)) {
        error = "invalid --time '" + v + "' (expected HH:MM:SS)";
        return false;
      }
      options.time = t;
    } else if (a == "--lat") {
      if (!value(v)) return false;
      double d = 0;
      if (!ParseLatitude(v, d)) {
        error = "invalid --lat '" + v + "' (expected degrees with N or S, such as 51.48N)";
        return false;
      }
      options.latitude_north_degrees = d;
    } else if (a == "--lon") {
      if (!value(v)) return false;
      double d = 0;
      if (!ParseLongitude(v, d)) {
        error = "invalid --lon '" + v + "' (expected degrees with E or W, such as 0.01W)";
        return false;
      }
      options.longitude_east_degrees = d;
    } else if (a == "--json") {
      options.json = true;
    } else if (a == "--screen") {
      if (!value(v)) return false;
      if (v != "cga-colour" && v != "cga-mono" && v != "ecd-200" && v != "ega-mono" && v != "ega") {
        error = "invalid --screen '" + v + "' (cga-colour, cga-mono, ecd-200, ega-mono or ega)";
        return false;
      }
      options.screen = v;
    } else if (a == "--centre" || a == "--center") {
      if (!value(v)) return false;
      const auto comma = v.find(',');
      double alt = 0, az = 0;
      if (comma == std::string::npos || !ParseNumber(v.substr(0, comma), alt) ||
          !ParseNumber(v.substr(comma + 1), az) || alt < 0 || alt > 90 || az < -180 || az > 180) {
        error = "invalid --centre '" + v + "' (expected ALT,AZ with 0..90 and -180..180)";
        return false;
      }
      options.centre_altitude_degrees = alt;
      options.centre_azimuth_degrees = az;
    } else if (a == "--magnification") {
      if (!value(v)) return false;
      double m = 0;
      if (!ParseNumber(v, m) || m < 0.1 || m > 100) {
        error = "invalid --magnification '" + v + "' (expected 0.1 to 100)";
        return false;
      }
      options.magnification = m;
    } else if (a == "--scales") {
      options.scales = true;
    } else if (a == "--native") {
      options.native = true;
    } else if (a == "--headless") {
      options.headless = true;
    } else if (a == "--keys") {
      if (!value(v)) return false;
      options.keys = v;
    } else if (a == "--clock") {
      if (!value(v)) return false;
      if (!ParseClock(v)) {
        error = "invalid --clock '" + v + "' (expected YYYY-MM-DDTHH:MM:SS)";
        return false;
      }
      options.clock = v;
    } else if (a == "--record") {
      if (!value(options.record_dir)) return false;
    } else if (a == "--dump-text") {
      if (!value(options.dump_text_file)) return false;
    } else if (a == "--data") {
      if (!value(v)) return false;
      options.data_dir = v;
    } else if (a == "--classic") {
      options.classic = true;
    } else if (a == "--mono-adapter") {
      options.mono_adapter = true;
    } else {
      error = "unknown option '" + a + "' (see zodique --help)";
      return false;
    }
  }
  if (ephemeris && snapshot) {
    error = "--ephemeris and --snapshot cannot be used together";
    return false;
  }
  if (ephemeris) options.command = Command::Ephemeris;
  if (snapshot) options.command = Command::Snapshot;
  if (options.command != Command::Interactive && options.headless) {
    error = "--headless goes with the interactive program, not with --ephemeris or --snapshot";
    return false;
  }
  return true;
}

}  // namespace zq
