#include "frontend/command_line.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "core/numeric.h"
#include "core/program_state.h"
#include "frontend/key_script.h"
#include "pc/screen_types.h"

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

// A number from `low` to `high`.
bool ParseNumberIn(const std::string& text, double low, double high, double& value) {
  return ParseNumber(text, value) && value >= low && value <= high;
}

bool ParseHemisphere(const std::string& text, char positive, char negative, double limit,
                     double& value) {
  if (text.size() < 2) return false;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
  if (letter != positive && letter != negative) return false;
  const std::string number = text.substr(0, text.size() - 1);
  if (number.empty() || number[0] == '-' || number[0] == '+') return false;
  double v = 0;
  if (!ParseNumberIn(number, 0, limit, v)) return false;
  value = letter == positive ? v : -v;
  return true;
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

namespace {

// A value refused, with `cause` as the reason.
bool Refuse(std::string& why, const char* cause) {
  why = cause;
  return false;
}

// Options that only select a command.
bool Nothing(const std::string&, Options&, std::string&) {
  return true;
}

// A switch that sets its field of Options.
template <bool Options::*field>
bool Switch(const std::string&, Options& options, std::string&) {
  options.*field = true;
  return true;
}

// A value taken as it is.
template <std::string Options::*field>
bool Text(const std::string& value, Options& options, std::string&) {
  options.*field = value;
  return true;
}
template <std::optional<std::string> Options::*field>
bool OptionalText(const std::string& value, Options& options, std::string&) {
  options.*field = value;
  return true;
}

// The options, grouped by their section of --help.
const OptionRow kOptionTable[] = {
    // Commands
    {"--ephemeris", "", "", kEphemerisMode, Command::Ephemeris, OptionSection::Commands,
     "print the places of the Sun, Moon, planets and asteroids", Nothing},
    {"--snapshot", "", "FILE.png", kSnapshotMode, Command::Snapshot, OptionSection::Commands,
     "draw one chart into a PNG file",
     [](const std::string& v, Options& o, std::string& why) {
       if (v.empty()) return Refuse(why, "expected a file name");
       o.snapshot_file = v;
       return true;
     }},
    {"--headless", "", "", kHeadlessMode, Command::Interactive, OptionSection::Commands,
     "run the program without a window (with --keys)", Switch<&Options::headless>},
    // Place and time
    {"--date", "", "YYYY-MM-DD", kEphemerisMode | kSnapshotMode, Command::Interactive,
     OptionSection::PlaceAndTime, "date, universal time",
     [](const std::string& v, Options& o, std::string& why) {
       CivilDate date;
       if (!ParseDate(v, DateCalendar::Chart, date, why)) return false;
       o.date = date;
       return true;
     }},
    {"--time", "", "HH:MM:SS", kEphemerisMode | kSnapshotMode, Command::Interactive,
     OptionSection::PlaceAndTime, "time of day, universal time",
     [](const std::string& v, Options& o, std::string& why) {
       CivilTime time;
       if (!ParseTimeOfDay(v, time, why)) return false;
       o.time = time;
       return true;
     }},
    {"--lat", "", "51.48N", kEphemerisMode | kSnapshotMode | kInteractiveModes,
     Command::Interactive, OptionSection::PlaceAndTime, "latitude in degrees with N or S",
     [](const std::string& v, Options& o, std::string& why) {
       double degrees = 0;
       if (!ParseLatitude(v, degrees))
         return Refuse(why, "expected degrees with N or S, such as 51.48N");
       o.latitude_north_degrees = degrees;
       return true;
     }},
    {"--lon", "", "0.01W", kEphemerisMode | kSnapshotMode | kInteractiveModes, Command::Interactive,
     OptionSection::PlaceAndTime, "longitude in degrees with E or W",
     [](const std::string& v, Options& o, std::string& why) {
       double degrees = 0;
       if (!ParseLongitude(v, degrees))
         return Refuse(why, "expected degrees with E or W, such as 0.01W");
       o.longitude_east_degrees = degrees;
       return true;
     }},
    {"--zone", "", "ZONE", kInteractiveModes | kEphemerisMode, Command::Interactive,
     OptionSection::PlaceAndTime,
     "time zone: a name such as Europe/Paris (daylight saving\n"
     "included) or hours such as +1, -5, 5.5, +5:30",
     [](const std::string& v, Options& o, std::string& why) {
       TimeZone zone;
       if (!ParseTimeZone(v, std::time(nullptr), zone, why)) return false;
       o.zone = zone;
       return true;
     }},
    {"--json", "", "", kEphemerisMode, Command::Interactive, OptionSection::PlaceAndTime,
     "(--ephemeris) print one JSON object", Switch<&Options::json>},
    {"--stars", "", "", kEphemerisMode, Command::Interactive, OptionSection::PlaceAndTime,
     "(--ephemeris) add every catalogue star and Messier object", Switch<&Options::stars>},
    // Chart
    {"--screen", "", "TYPE", kSnapshotMode | kInteractiveModes, Command::Interactive,
     OptionSection::Chart, "cga-colour, cga-mono, ecd-200, ega-mono or ega",
     [](const std::string& v, Options& o, std::string& why) {
       const ScreenType* type = FindScreenTypeByKeyword(v);
       if (type == nullptr) return Refuse(why, "cga-colour, cga-mono, ecd-200, ega-mono or ega");
       o.screen_mode = type->mode;
       return true;
     }},
    {"--centre", "--center", "ALT,AZ", kSnapshotMode | kInteractiveModes, Command::Interactive,
     OptionSection::Chart, "window centre, degrees (azimuth from south towards west)",
     [](const std::string& v, Options& o, std::string& why) {
       const auto comma = v.find(',');
       double alt = 0, az = 0;
       if (comma == std::string::npos || !ParseNumberIn(v.substr(0, comma), 0, 90, alt) ||
           !ParseNumberIn(v.substr(comma + 1), -180, 180, az))
         return Refuse(why, "expected ALT,AZ with 0..90 and -180..180");
       o.centre_altitude_degrees = alt;
       o.centre_azimuth_degrees = az;
       return true;
     }},
    {"--magnification", "", "M", kSnapshotMode | kInteractiveModes, Command::Interactive,
     OptionSection::Chart, "0.1 to 100",
     [](const std::string& v, Options& o, std::string& why) {
       double m = 0;
       if (!ParseNumberIn(v, 0.1, 100, m)) return Refuse(why, "expected 0.1 to 100");
       o.magnification = m;
       return true;
     }},
    {"--scales", "", "", kSnapshotMode | kInteractiveModes, Command::Interactive,
     OptionSection::Chart,
     "draw the altitude and azimuth scales in the setup's shade,\n"
     "light where dark cannot show; --scales=light or\n"
     "--scales=dark chooses it",
     [](const std::string& v, Options& o, std::string& why) {
       if (v == "light") {
         o.scale_shade = 2;
       } else if (v == "dark") {
         o.scale_shade = 1;
       } else if (!v.empty()) {
         return Refuse(why, "expected light or dark");
       }
       o.scales = true;
       return true;
     },
     true},
    {"--native", "", "", kSnapshotMode, Command::Interactive, OptionSection::Chart,
     "write the mode's own pixels instead of 4:3", Switch<&Options::native>},
    // Scripted runs
    {"--keys", "", "KEYS", kHeadlessMode, Command::Interactive, OptionSection::ScriptedRuns,
     "key names: ESC CR TAB BS SPACE, characters, waits like +2s",
     [](const std::string& v, Options& o, std::string& why) {
       std::vector<ScriptStep> steps;
       if (!ParseKeyScript(v, steps, why)) return false;
       o.keys = v;
       return true;
     }},
    {"--clock", "", "YYYY-MM-DDTHH:MM:SS", kHeadlessMode, Command::Interactive,
     OptionSection::ScriptedRuns, "start the fake clock at this local time",
     [](const std::string& v, Options& o, std::string& why) {
       CivilDateTime moment;
       if (!ParseDateTime(v, DateCalendar::PcClock, moment, why)) return false;
       o.clock = moment;
       return true;
     }},
    {"--record", "", "DIR", kHeadlessMode, Command::Interactive, OptionSection::ScriptedRuns,
     "write each newly shown page as a numbered PNG", Text<&Options::record_dir>},
    {"--first-start", "", "", kHeadlessMode, Command::Interactive, OptionSection::ScriptedRuns,
     "with no setup.zdq, start as the window does the first time", Switch<&Options::first_start>},
    {"--dump-text", "", "FILE", kHeadlessMode, Command::Interactive, OptionSection::ScriptedRuns,
     "write the text cells of the shown page at exit", Text<&Options::dump_text_file>},
    // Other
    {"--data", "", "DIR", kEveryMode, Command::Interactive, OptionSection::Other,
     "catalogue directory used when a catalogue is not in the\n"
     "setup folder ('' turns this off)",
     OptionalText<&Options::data_dir>},
    {"--mono-adapter", "", "", kInteractiveModes, Command::Interactive, OptionSection::Other,
     "report a monochrome adapter at start-up", Switch<&Options::mono_adapter>},
    {"--classic", "", "", kEveryMode, Command::Interactive, OptionSection::Other,
     "the classic program's astronomy: the Sun, planets and\n"
     "asteroids at 0 h UT, catalogue places as of date",
     Switch<&Options::classic>},
    {"--help", "-h", "", kEveryMode, Command::Help, OptionSection::Other,
     "print this help and exit", Nothing},
    {"--version", "", "", kEveryMode, Command::Version, OptionSection::Other,
     "print the version and exit", Nothing},
};

constexpr OptionSection kSections[] = {OptionSection::Commands, OptionSection::PlaceAndTime,
                                       OptionSection::Chart, OptionSection::ScriptedRuns,
                                       OptionSection::Other};

// The width of the option column of --help, indent included.
constexpr std::size_t kHelpColumn = 26;

}  // namespace

const OptionRow* FindOption(const std::string& name) {
  for (const OptionRow& row : kOptionTable) {
    if (name == row.name || (!row.alias.empty() && name == row.alias)) return &row;
  }
  return nullptr;
}

std::span<const OptionRow> OptionTable() {
  return kOptionTable;
}

std::span<const OptionSection> OptionSections() {
  return kSections;
}

std::string_view OptionSectionHeading(OptionSection section) {
  switch (section) {
    case OptionSection::Commands:
      return "";
    case OptionSection::PlaceAndTime:
      return "Place and time (default: the setup file and the clock; --date and --time for\n"
             "--ephemeris and --snapshot only):";
    case OptionSection::Chart:
      return "Chart (--snapshot; the window and --headless take all but --native over setup.zdq):";
    case OptionSection::ScriptedRuns:
      return "Scripted runs (--headless):";
    case OptionSection::Other:
      return "Other:";
  }
  return "";
}

std::string_view ScreenTypeKeyword(int mode) {
  const ScreenType* type = FindScreenType(mode);
  return type != nullptr ? type->keyword : std::string_view();
}

std::string UsageText() {
  std::string text =
      "Usage: zodique [options]\n"
      "An interactive sky chart on an emulated CGA/EGA screen.\n";
  for (OptionSection section : kSections) {
    text += '\n';
    if (section == OptionSection::Commands) {
      text += "  (no options)            open the chart in a window\n";
    } else {
      text += OptionSectionHeading(section);
      text += '\n';
    }
    for (const OptionRow& row : kOptionTable) {
      if (row.section != section) continue;
      std::string label = "  " + std::string(row.name);
      if (!row.argument.empty()) label += " " + std::string(row.argument);
      label.append(label.size() + 2 <= kHelpColumn ? kHelpColumn - label.size() : 2, ' ');
      std::string_view help = row.help;
      for (std::size_t end; (end = help.find('\n')) != std::string_view::npos;) {
        text += label + std::string(help.substr(0, end)) + '\n';
        help.remove_prefix(end + 1);
        label.assign(kHelpColumn, ' ');
      }
      text += label + std::string(help) + '\n';
    }
  }
  return text;
}

bool ParseCommandLine(const std::vector<std::string>& args, Options& options, std::string& error) {
  options = Options{};
  const OptionRow* command_row = nullptr;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const OptionRow* row = FindOption(args[i]);
    std::string value;
    bool value_given = false;
    if (!row) {
      // --name=VALUE for a switch that takes an optional value.
      const std::size_t equals = args[i].find('=');
      const OptionRow* optional =
          equals == std::string::npos ? nullptr : FindOption(args[i].substr(0, equals));
      if (optional != nullptr && optional->value_optional) {
        row = optional;
        value = args[i].substr(equals + 1);
        value_given = true;
      }
    }
    if (!row) {
      error = "unknown option '" + args[i] + "' (see zodique --help)";
      return false;
    }
    if (!row->argument.empty() && !value_given) {
      if (i + 1 >= args.size()) {
        error = "option " + args[i] + " needs a value";
        return false;
      }
      value = args[++i];
    }
    std::string why;
    if (value_given && value.empty()) {
      error = "option " + std::string(row->name) + "= needs a value";
      return false;
    }
    if (!row->parse(value, options, why)) {
      error = "invalid " + std::string(row->name) + " '" + value + "' (" + why + ")";
      return false;
    }
    if (row->command == Command::Help || row->command == Command::Version) {
      options.command = row->command;
      return true;
    }
    if (row->command != Command::Interactive) {
      if (command_row && command_row->command != row->command) {
        error = std::string(command_row->name) + " and " + std::string(row->name) +
                " cannot be used together";
        return false;
      }
      command_row = row;
      options.command = row->command;
    }
  }
  if (options.command != Command::Interactive && options.headless) {
    error = "--headless goes with the interactive program, not with --ephemeris or --snapshot";
    return false;
  }
  return true;
}

}  // namespace zq
