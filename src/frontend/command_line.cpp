// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/command_line.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "core/chart_extras.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "frontend/key_script.h"
#include "pc/screen_types.h"

namespace zq {

namespace {

// A decimal number at text[at]: digits with at most one point ("12", "12.5", ".5", "12."), no
// sign, exponent or hexadecimal form. Moves `at` past it.
bool ReadDecimal(const std::string& text, std::size_t& at, double& value) {
  // Kept so that the number can be cut out once its end is known. On failure `at` may already have
  // moved, so callers give up instead of trying another form from there.
  const std::size_t begin = at;
  std::size_t digits = 0;
  bool point = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    // The cast is needed because isdigit is undefined for negative values, and bytes of a mark
    // such as the degree sign can be negative as plain char.
    if (std::isdigit(static_cast<unsigned char>(c))) {
      ++digits;
    } else if (c == '.' && !point) {
      // Only the first point belongs to the number. In "1.2.3" the scan stops at the second one
      // and leaves it to the caller.
      point = true;
    } else {
      break;
    }
  }
  // A lone "." has no digits and is refused. Leading zeros count towards the limit of 30.
  if (digits == 0 || digits > 30) return false;
  // strtod sees only the characters scanned above, so it cannot run on into an exponent: "12e3"
  // yields 12 and leaves "e3" unread.
  value = std::strtod(text.substr(begin, at - begin).c_str(), nullptr);
  return std::isfinite(value);
}

// A whole text that is a decimal number with an optional sign.
bool ParseNumber(const std::string& text, double& value) {
  std::size_t at = 0;
  const bool minus = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) at = 1;
  // Anything left after the number makes the text invalid. By then `value` may already have been
  // written: "12x" returns false with 12 in it, so callers should use it only after success.
  if (!ReadDecimal(text, at, value) || at != text.size()) return false;
  if (minus) value = -value;
  return true;
}

// A number from `low` to `high`.
bool ParseNumberIn(const std::string& text, double low, double high, double& value) {
  // Both ends are included. The range is tested only after a successful parse, so an unset value
  // is not read.
  return ParseNumber(text, value) && value >= low && value <= high;
}

bool StartsWith(const std::string& text, std::size_t at, std::string_view prefix) {
  // compare() throws when `at` lies beyond the end of the text, so callers must keep it at or
  // below text.size().
  return text.compare(at, prefix.size(), prefix) == 0;
}

// The part of an angle that a mark after a number names (0 degrees, 1 minutes, 2 seconds), with
// the mark's length; -1 for no mark known. ':' is taken as "the next part".
int AngleMark(const std::string& text, std::size_t at, std::size_t& length) {
  struct Mark {
    std::string_view text;
    int part;
  };
  // The first match wins, so the doubled apostrophe has to stand before the single one; otherwise
  // the seconds mark '' would be read as a minutes mark. Part 3, for the colon, is no real part:
  // ParseUnsignedAngle replaces it with the part it expects next.
  static constexpr Mark kMarks[] = {
      {"\u00b0", 0}, {"\u00ba", 0}, {"d", 0},      {"D", 0}, {"\u2033", 2}, {"''", 2}, {"\"", 2},
      {"s", 2},      {"S", 2},      {"\u2032", 1}, {"'", 1}, {"m", 1},      {"M", 1},  {":", 3},
  };
  for (const Mark& mark : kMarks) {
    if (StartsWith(text, at, mark.text)) {
      // Counted in bytes, not characters, because the caller adds it to its byte position.
      length = mark.text.size();
      return mark.part;
    }
  }
  length = 0;
  return -1;
}

// Degrees without sign or hemisphere: "35.68", "35:41", "35:41:07.5", "35°41′07″", "35d41m",
// "35 41 07": degrees, minutes, seconds in that order, none left out, each marked or separated by
// ':' or a blank; only the last may have a fraction; minutes and seconds below 60.
enum class AngleResult { Ok, Form, Sixty };
// Reads one number and its mark per turn, with `next` as the index of the part expected.
// "35:41:07.5" fills parts with 35, 41 and 7.5, which gives 35 + 41/60 + 7.5/3600, about 35.68542.
// `degrees` is written only when the result is Ok.
AngleResult ParseUnsignedAngle(const std::string& text, double& degrees) {
  double parts[3] = {0, 0, 0};
  int next = 0;
  bool fraction = false, open_colon = false;
  std::size_t at = 0;
  for (;;) {
    while (at < text.size() && text[at] == ' ') ++at;
    if (at == text.size()) break;
    // More text after a fraction, or after the seconds, is an error: "35.5:41" stops here on its
    // second turn.
    if (fraction || next > 2) return AngleResult::Form;
    const std::size_t number_start = at;
    double value = 0;
    if (!ReadDecimal(text, at, value)) return AngleResult::Form;
    // find() searches the whole rest of the text, so a point counts only if it lies before the end
    // of this number. With no point it returns npos, the largest value, and the comparison is
    // false.
    fraction = text.find('.', number_start) < at;
    while (at < text.size() && text[at] == ' ') ++at;
    std::size_t length = 0;
    // An unmarked number at the end of the text takes the expected part, so in "35d41" the 41 is
    // minutes.
    int part = at == text.size() ? next : AngleMark(text, at, length);
    // Remembers a colon that still waits for its number. "35:" ends the loop with this set and is
    // refused below.
    open_colon = part == 3;
    if (part == 3) part = next;
    // ReadDecimal has consumed every digit it could, so a digit here means that blanks were
    // skipped, as in "35 41". text[at] exists, because part is negative only when AngleMark was
    // asked, and that happens before the end of the text.
    if (part < 0 && length == 0 && std::isdigit(static_cast<unsigned char>(text[at])))
      part = next;                               // parts separated by blanks only
    // This also catches the -1 of an unknown mark. "41m" fails because degrees must come first,
    // and "35d7s" because the minutes are missing.
    if (part != next) return AngleResult::Form;  // no part left out, none twice
    parts[part] = value;
    next = part + 1;
    at += length;
  }
  // next is still 0 when the text was empty or all blanks.
  if (next == 0 || open_colon) return AngleResult::Form;
  // Only minutes and seconds are limited here. The degrees are checked by ParseHemisphere, which
  // knows the limit.
  if (parts[1] >= 60 || parts[2] >= 60) return AngleResult::Sixty;
  degrees = parts[0] + parts[1] / 60 + parts[2] / 3600;
  return AngleResult::Ok;
}

// An angle with a sign or a hemisphere letter at its end (`positive` or `negative`, in either
// case), within -limit..limit. On an error `why` says what was wrong.
bool ParseHemisphere(const std::string& text, char positive, char negative, double limit,
                     const char* range, double& value, std::string& why) {
  // Works on a copy, from which the outer blanks, the letter and the sign are taken off in turn
  // until only the unsigned angle is left.
  std::string body = text;
  while (!body.empty() && body.back() == ' ') body.pop_back();
  while (!body.empty() && body.front() == ' ') body.erase(0, 1);
  // Stays 0 while neither a letter nor a sign has been seen, which is how the sign test below
  // notices that both were given.
  int sign = 0;
  if (!body.empty()) {
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(body.back())));
    if (letter == positive || letter == negative) {
      sign = letter == positive ? 1 : -1;
      body.pop_back();
    }
  }
  if (!body.empty() && (body[0] == '-' || body[0] == '+')) {
    // Refused because "-33.87S" could mean either hemisphere.
    if (sign != 0) {
      why = "a sign or a hemisphere letter, not both";
      return false;
    }
    sign = body[0] == '-' ? -1 : 1;
    body.erase(0, 1);
  }
  double degrees = 0;
  switch (ParseUnsignedAngle(body, degrees)) {
    case AngleResult::Ok:
      break;
    case AngleResult::Sixty:
      why = "minutes and seconds run from 0 to 59";
      return false;
    // The examples are built with the positive letter, so a latitude error shows 51.48N and a
    // longitude error 51.48E.
    case AngleResult::Form:
      why = std::string("expected degrees such as 51.48") + positive + ", -33.87, 35:41:00" +
            positive + " or 35\u00b041\u2032" + positive;
      return false;
  }
  // One comparison covers both ends, since `degrees` has no sign yet. It includes the minutes and
  // seconds, so 90 itself passes and 90:00:01 does not.
  if (degrees > limit) {
    why = range;
    return false;
  }
  // With neither sign nor letter the angle counts as north or east.
  value = sign < 0 ? -degrees : degrees;
  return true;
}

}  // namespace

bool ParseLatitude(const std::string& text, double& north_degrees, std::string& why) {
  return ParseHemisphere(text, 'N', 'S', 90.0, "latitude runs from 90S to 90N", north_degrees, why);
}

// The result is positive towards the east, the opposite of the program's own longitude;
// ApplyPlaceOptions makes the change.
bool ParseLongitude(const std::string& text, double& east_degrees, std::string& why) {
  return ParseHemisphere(text, 'E', 'W', 180.0, "longitude runs from 180W to 180E", east_degrees,
                         why);
}

bool ParseCentre(const std::string& text, double& altitude, double& azimuth_from_south,
                 std::string& why) {
  // Set in advance so that each early return below carries it; it is cleared on success.
  why =
      "expected ALT,AZ: ALT 0..90, AZ -180..180 from south towards west or 0..360N from "
      "north through east";
  const auto comma = text.find(',');
  if (comma == std::string::npos) return false;
  std::string az_text = text.substr(comma + 1);
  bool from_north = false;
  if (!az_text.empty() && (az_text.back() == 'N' || az_text.back() == 'n')) {
    from_north = true;
    // The letter is taken off because ParseNumberIn accepts nothing after the number. A final S
    // names the default direction, so it is dropped without setting a flag.
    az_text.pop_back();
  } else if (!az_text.empty() && (az_text.back() == 'S' || az_text.back() == 's')) {
    az_text.pop_back();
  }
  // Both numbers go into locals first, so a refused text leaves the caller's values as they were.
  double alt = 0, az = 0;
  if (!ParseNumberIn(text.substr(0, comma), 0, 90, alt)) return false;
  if (from_north) {
    if (!ParseNumberIn(az_text, 0, 360, az)) return false;
    // Turning the origin from north to south takes off 180: 90N (east) becomes -90, 270N (west)
    // becomes 90, and 0N and 360N become -180 and 180, both of which are north.
    az -= 180;  // north through east to south towards west
    if (az > 180) az -= 360;
  } else if (!ParseNumberIn(az_text, -180, 180, az)) {
    return false;
  }
  altitude = alt;
  azimuth_from_south = az;
  why.clear();
  return true;
}

void CurrentUniversalTime(CivilDate& date, CivilTime& time) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // struct tm counts years from 1900 and months from 0.
  date = {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
  // tm_sec may be 60 in a leap second; it is held at 59 so that the time stays an ordinary one.
  time = {utc.tm_hour, utc.tm_min, utc.tm_sec > 59 ? 59 : utc.tm_sec};
}

void ResolveUniversalTime(const Options& options, CivilDate& date, CivilTime& time) {
  CurrentUniversalTime(date, time);
  // Each part is replaced on its own: --time alone keeps today's UTC date, and --date alone keeps
  // the current time of day.
  if (options.date) date = *options.date;
  if (options.time) time = *options.time;
}

void SetChartTime(const CivilDate& date, const CivilTime& time) {
  // Options carry astronomical years, while the chart's settings use the historical count, so only
  // the year needs converting.
  obs_year = HistoricalYear(date.year);
  obs_month = date.month;
  obs_day = date.day;
  obs_hour = time.hour;
  obs_minute = time.minute;
  obs_second = time.second;
}

void ApplyPlaceOptions(const Options& options) {
  if (options.latitude_north_degrees) latitude = Radians(*options.latitude_north_degrees);
  // The stored longitude is positive towards the west: 0.01W arrives as -0.01 degrees east and is
  // stored as +0.01 degrees, in radians. An option that was not given leaves the setup's value
  // alone.
  if (options.longitude_east_degrees) longitude = Radians(-*options.longitude_east_degrees);
}

namespace {

// A value refused, with `cause` as the reason.
bool Refuse(std::string& why, const char* cause) {
  // The false result lets a parse function set its reason and fail in one return statement.
  why = cause;
  return false;
}

// Options that only select a command.
bool Nothing(const std::string&, Options&, std::string&) {
  // Each row needs a parse function. For these rows the work is done by the row's `command`, which
  // ParseCommandLine reads after the call.
  return true;
}

// A switch that sets its field of Options.
template <bool Options::*field>
bool Switch(const std::string&, Options& options, std::string&) {
  // The field is a template argument, so each switch gets a plain function of the signature the
  // table expects, with no state to carry.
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
  // An optional keeps "not given" apart from "given as an empty text", a difference that --data
  // needs.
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
       // An empty name can still arrive as "--snapshot=", which ParseCommandLine lets through
       // because this value is not an optional one.
       if (v.empty()) return Refuse(why, "expected a file name");
       o.snapshot_file = v;
       return true;
     }},
    {"--almanac", "", "", kAlmanacMode, Command::Almanac, OptionSection::Commands,
     "print rise, transit and set, twilight, the Moon's quarters\n"
     "and the seasons for local days",
     Nothing},
    {"--headless", "", "", kHeadlessMode, Command::Interactive, OptionSection::Commands,
     "run the program without a window (with --keys)", Switch<&Options::headless>},
    // Place and time
    {"--date", "", "YYYY-MM-DD", kEveryMode, Command::Interactive, OptionSection::PlaceAndTime,
     "date, universal time (--almanac: the first local day);\n"
     "astronomical years (0 is 1 BC, -43 is 44 BC) or an era:\n"
     "44BC-03-15, 44 BCE-03-15",
     [](const std::string& v, Options& o, std::string& why) {
       CivilDate date;
       // Parsed into a local, so o.date is set only from a date that was accepted.
       if (!ParseDate(v, DateCalendar::Chart, date, why)) return false;
       o.date = date;
       return true;
     }},
    {"--time", "", "HH:MM:SS", kEveryMode & ~kAlmanacMode, Command::Interactive,
     OptionSection::PlaceAndTime, "time of day, universal time",
     [](const std::string& v, Options& o, std::string& why) {
       CivilTime time;
       if (!ParseTimeOfDay(v, time, why)) return false;
       o.time = time;
       return true;
     }},
    {"--lat", "", "51.48N", kEveryMode, Command::Interactive, OptionSection::PlaceAndTime,
     "latitude: degrees north (35.68, -33.87) or with N or S;\n"
     "degrees, minutes, seconds as 35:41:00N, 35\u00b041\u203200\u2033N, 35d41m",
     [](const std::string& v, Options& o, std::string& why) {
       double degrees = 0;
       if (!ParseLatitude(v, degrees, why)) return false;
       o.latitude_north_degrees = degrees;
       return true;
     }},
    {"--lon", "", "0.01W", kEveryMode, Command::Interactive, OptionSection::PlaceAndTime,
     "longitude: degrees east (139.69, -0.01) or with E or W,\n"
     "in the forms of --lat",
     [](const std::string& v, Options& o, std::string& why) {
       double degrees = 0;
       if (!ParseLongitude(v, degrees, why)) return false;
       o.longitude_east_degrees = degrees;
       return true;
     }},
    {"--json", "", "", kEphemerisMode | kAlmanacMode, Command::Interactive,
     OptionSection::PlaceAndTime, "(--ephemeris, --almanac) print one JSON object",
     Switch<&Options::json>},
    {"--days", "", "N", kAlmanacMode, Command::Interactive, OptionSection::PlaceAndTime,
     "(--almanac) local days, 1 to 3660 (default 1)",
     [](const std::string& v, Options& o, std::string& why) {
       double n = 0;
       // The number is read as a double, so "3.0" counts as whole and "1.5" is refused. The range
       // test comes first and keeps the cast to int within bounds.
       if (!ParseNumberIn(v, 1, 3660, n) || n != std::floor(n))
         return Refuse(why, "expected a whole number from 1 to 3660");
       o.days = static_cast<int>(n);
       return true;
     }},
    {"--zone", "", "ZONE", kInteractiveModes | kEphemerisMode | kAlmanacMode, Command::Interactive,
     OptionSection::PlaceAndTime,
     "time zone: a tz name such as Europe/Paris (daylight\n"
     "saving included) or hours: +1, -5, 5.5, +5:30 (default\n"
     "the setup's); --almanac's local days are in it",
     [](const std::string& v, Options& o, std::string& why) {
       TimeZone zone;
       if (!ParseTimeZone(v, std::time(nullptr), zone, why)) return false;
       o.zone = zone;
       return true;
     }},
    {"--csv", "", "", kAlmanacMode, Command::Interactive, OptionSection::PlaceAndTime,
     "(--almanac) print comma-separated values", Switch<&Options::csv>},
    {"--stars", "", "", kEphemerisMode, Command::Interactive, OptionSection::PlaceAndTime,
     "(--ephemeris) add every catalogue star and Messier object", Switch<&Options::stars>},
    // Chart
    {"--screen", "", "TYPE", kSnapshotMode | kInteractiveModes, Command::Interactive,
     OptionSection::Chart, "cga-colour, cga-mono, ecd-200, ega-mono or ega",
     [](const std::string& v, Options& o, std::string& why) {
       // The keyword is looked up here, and only the mode number is kept in the options.
       const ScreenType* type = FindScreenTypeByKeyword(v);
       if (type == nullptr) return Refuse(why, "cga-colour, cga-mono, ecd-200, ega-mono or ega");
       o.screen_mode = type->mode;
       return true;
     }},
    {"--find", "", "NAME", kEveryMode & ~kAlmanacMode, Command::Interactive, OptionSection::Chart,
     "centre the chart on a star, planet, the Sun or Moon, an\n"
     "asteroid, a Messier object or a constellation (\"Betelgeuse\",\n"
     "\"alpha Ori\", \"Mars\", \"M31\", \"Orion\", \"UMa\") and mark it;\n"
     "with --ephemeris print that object's line alone",
     [](const std::string& v, Options& o, std::string& why) {
       // Refuses an empty name as well as one made up only of blanks, underscores and tabs.
       if (v.find_first_not_of(" _\t") == std::string::npos) return Refuse(why, "expected a name");
       o.find = v;
       return true;
     }},
    {"--centre", "--center", "ALT,AZ", kSnapshotMode | kInteractiveModes, Command::Interactive,
     OptionSection::Chart,
     "window centre, degrees: azimuth -180..180 from south\n"
     "towards west as the setup file has it (30,-90 is east), or\n"
     "0..360 with N from north through east as --ephemeris\n"
     "prints it (30,90N is east)",
     [](const std::string& v, Options& o, std::string& why) {
       double alt = 0, az = 0;
       if (!ParseCentre(v, alt, az, why)) return false;
       // The azimuth is from south towards west by now, whichever form was typed, so later code
       // has one convention to deal with.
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
    {"--scales", "", "[=SHADE]", kSnapshotMode | kInteractiveModes, Command::Interactive,
     OptionSection::Chart,
     "draw the altitude and azimuth scales in the setup's\n"
     "shade, light where dark cannot show; --scales=light or\n"
     "--scales=dark chooses it",
     [](const std::string& v, Options& o, std::string& why) {
       // 2 stands for light and 1 for dark. A plain --scales leaves scale_shade untouched, so the
       // setup's shade is used.
       if (v == "light") {
         o.scale_shade = 2;
       } else if (v == "dark") {
         o.scale_shade = 1;
       } else if (!v.empty()) {
         return Refuse(why, "expected light or dark");
       }
       o.scales = true;
       return true;
     }},
    {"--native", "", "", kSnapshotMode, Command::Interactive, OptionSection::Chart,
     "write the mode's own pixels instead of 4:3", Switch<&Options::native>},
    {"--constellations", "", "", kSnapshotMode | kInteractiveModes, Command::Interactive,
     OptionSection::Chart, "draw the constellation figures (key C)",
     Switch<&Options::constellations>},
    {"--constellation-names", "", "", kSnapshotMode | kInteractiveModes, Command::Interactive,
     OptionSection::Chart, "write the constellation names (key N)",
     Switch<&Options::constellation_names>},
    {"--boundaries", "", "", kSnapshotMode | kInteractiveModes, Command::Interactive,
     OptionSection::Chart, "draw the constellation boundaries, dotted (key B)",
     Switch<&Options::boundaries>},
    {"--labels", "", "[=MAG]", kSnapshotMode | kInteractiveModes, Command::Interactive,
     OptionSection::Chart,
     "name the Sun, Moon, planets, asteroids, Messier objects\n"
     "and the stars of magnitude MAG or brighter (1.5) (key L)",
     [](const std::string& v, Options& o, std::string& why) {
       // Starts from the default, which stays when --labels has no value; "--labels=3" replaces it
       // with 3.
       double limit = kDefaultChartExtras.label_limit;
       if (!v.empty() && !ParseNumberIn(v, -30, 30, limit))
         return Refuse(why, "expected a magnitude from -30 to 30");
       o.labels = limit;
       return true;
     }},
    {"--compass", "", "", kSnapshotMode | kInteractiveModes, Command::Interactive,
     OptionSection::Chart, "write N, E, S and W on the horizon (key D)", Switch<&Options::compass>},
    // Scripted runs
    {"--keys", "", "KEYS", kHeadlessMode, Command::Interactive, OptionSection::ScriptedRuns,
     "key names: ESC CR TAB BS SPACE UP ..., characters, waits\n"
     "like +2s, CLICK:X,Y (a click at that pixel)",
     [](const std::string& v, Options& o, std::string& why) {
       // The steps are thrown away: parsing here only makes a faulty script fail at once with a
       // reason. The text itself is what is kept.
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
     "with no setup.zdq, start as the window's first start", Switch<&Options::first_start>},
    {"--dump-text", "", "FILE", kHeadlessMode, Command::Interactive, OptionSection::ScriptedRuns,
     "write the text cells of the shown page at exit", Text<&Options::dump_text_file>},
    // Other
    {"--data", "", "DIR", kEveryMode, Command::Interactive, OptionSection::Other,
     "catalogue directory used when a catalogue is not in the\n"
     "setup folder ('' turns this off); it must exist",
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

// UsageText walks this list and prints the rows of each section, so a section left out here would
// drop its options from --help.
constexpr OptionSection kSections[] = {OptionSection::Commands, OptionSection::PlaceAndTime,
                                       OptionSection::Chart, OptionSection::ScriptedRuns,
                                       OptionSection::Other};

// The width of the option column of --help, indent included.
constexpr std::size_t kHelpColumn = 26;

}  // namespace

const OptionRow* FindOption(const std::string& name) {
  for (const OptionRow& row : kOptionTable) {
    // Without the test for an empty alias, an empty argument would match the first row that has
    // none.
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
      // Commands has no heading, because UsageText starts that section with its "(no options)"
      // line.
      return "";
    case OptionSection::PlaceAndTime:
      return "Place and time (default: the setup file and the clock; in the window and\n"
             "--headless --date and --time set the chart's moment for that run):";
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
  // A mode without a screen type gives an empty view.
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
      // The table is gone through once per section, so rows appear in table order within their
      // section, wherever they stand in the table.
      if (row.section != section) continue;
      std::string label = "  " + OptionSpelling(row);
      // Pads the label to column 26 but leaves at least two blanks. "  --ephemeris" has 13
      // characters and gets 13 blanks; the --clock label has 29, so its help starts after two
      // blanks, further right than the rest.
      label.append(label.size() + 2 <= kHelpColumn ? kHelpColumn - label.size() : 2, ' ');
      std::string_view help = row.help;
      // A help text may span several lines. The first follows the option's label; after that the
      // label is replaced by 26 blanks, so the other lines stand in the help column.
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

namespace {

// How a mode is named in an error: "--keys is not for the window".
std::string_view ModeName(unsigned mode) {
  // Expects exactly one mode bit. A combination of modes matches no case and gives an empty name;
  // ModeList is the one for those.
  switch (mode) {
    case kWindowMode:
      return "the window";
    case kHeadlessMode:
      return "--headless";
    case kEphemerisMode:
      return "--ephemeris";
    case kSnapshotMode:
      return "--snapshot";
    case kAlmanacMode:
      return "--almanac";
    default:
      return "";
  }
}

// "--snapshot, --headless and the window".
std::string ModeList(unsigned modes) {
  std::vector<std::string_view> names;
  // This order, not that of the bits, sets the order of the names in the message.
  for (unsigned mode : {kEphemerisMode, kSnapshotMode, kAlmanacMode, kHeadlessMode, kWindowMode}) {
    if (modes & mode) names.push_back(ModeName(mode));
  }
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The last name is joined with " and ", earlier ones with a comma, and a single name stands
    // alone.
    if (i > 0) list += i + 1 == names.size() ? " and " : ", ";
    list += names[i];
  }
  return list;
}

}  // namespace

bool OptionValueIsOptional(const OptionRow& row) {
  // The "[=" in a row's argument is more than help text: ParseCommandLine uses it to decide
  // whether the value may be left out.
  return row.argument.starts_with("[=");
}

std::string OptionSpelling(const OptionRow& row) {
  std::string spelling(row.name);
  if (!row.argument.empty()) {
    // An optional value has to be attached, so it is shown as "--scales[=SHADE]", while a required
    // one follows a blank, as in "--date YYYY-MM-DD".
    if (!OptionValueIsOptional(row)) spelling += ' ';
    spelling += row.argument;
  }
  return spelling;
}

unsigned ModeOfOptions(const Options& options) {
  switch (options.command) {
    case Command::Ephemeris:
      return kEphemerisMode;
    case Command::Snapshot:
      return kSnapshotMode;
    case Command::Almanac:
      return kAlmanacMode;
    default:
      // --headless has no command of its own, so it is told from the window by its switch. A
      // command outranks that switch here, and ParseCommandLine then rejects the pair.
      return options.headless ? kHeadlessMode : kWindowMode;
  }
}

bool ParseCommandLine(const std::vector<std::string>& args, Options& options, std::string& error) {
  // Clears whatever the caller passed in. After a failure the options may be partly filled, so
  // only a true result makes them usable.
  options = Options{};
  const OptionRow* command_row = nullptr;
  std::vector<const OptionRow*> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // "--date=2026-01-01" is "--date 2026-01-01".
    std::string name = args[i];
    std::optional<std::string> attached;
    if (name.starts_with("--")) {
      // The split is at the first '=', so the value may contain others: "--find=a=b" looks for
      // "a=b". Names with a single dash are not split.
      if (const auto equals = name.find('='); equals != std::string::npos) {
        attached = name.substr(equals + 1);
        name.resize(equals);
      }
    }
    const OptionRow* row = FindOption(name);
    if (!row) {
      error = "unknown option '" + args[i] + "' (see zodique --help)";
      return false;
    }
    std::string value;
    if (row->argument.empty()) {
      // Tests whether a value was attached at all, so even "--json=" is refused.
      if (attached) {
        error = "option " + std::string(row->name) + " takes no value";
        return false;
      }
    } else if (attached) {
      value = *attached;
    } else if (!OptionValueIsOptional(*row)) {
      if (i + 1 >= args.size()) {
        error = "option " + args[i] + " needs a value";
        return false;
      }
      // Takes the next argument whatever it begins with, so "--lat -33.87" works. Moving i past it
      // keeps the value from being read as an option.
      value = args[++i];
    }
    // For these rows an empty value means "none given", so "--labels=" would pass silently as
    // "--labels". Rows with a required value, such as --data, may receive an empty one here.
    if (attached && attached->empty() && OptionValueIsOptional(*row)) {
      error = "option " + std::string(row->name) + "= needs a value";
      return false;
    }
    std::string why;
    // The parse function writes straight into `options`, so when --date or another plain value is
    // repeated, the later one stands.
    if (!row->parse(value, options, why)) {
      error = "invalid " + std::string(row->name) + " '" + value + "' (" + why + ")";
      return false;
    }
    // Ends the parsing at once: later arguments are not looked at and the mode checks below are
    // skipped. An error in an earlier argument has already been reported by then.
    if (row->command == Command::Help || row->command == Command::Version) {
      options.command = row->command;
      return true;
    }
    given.push_back(row);
    if (row->command != Command::Interactive) {
      // Repeating the same command is allowed; two different ones are not.
      if (command_row && command_row->command != row->command) {
        error = std::string(command_row->name) + " and " + std::string(row->name) +
                " cannot be used together";
        return false;
      }
      command_row = row;
      options.command = row->command;
    }
  }
  // Every option given must act in the mode the command line makes.
  const unsigned mode = ModeOfOptions(options);
  // This has to wait until all arguments are read, since the command may come after the options
  // that belong to it, as in "--csv --almanac".
  for (const OptionRow* row : given) {
    if ((row->modes & mode) != 0) continue;
    // Reached by --headless beside a command, such as --snapshot. Listing the modes it goes with
    // would not help there, so the message names the clash instead.
    if (row->section == OptionSection::Commands) {
      error = std::string(row->name) + " and " + std::string(ModeName(mode)) +
              " cannot be used together";
    } else {
      error = std::string(row->name) + " is not for " + std::string(ModeName(mode)) +
              "; it goes with " + ModeList(row->modes);
    }
    return false;
  }
  if (options.data_dir && !options.data_dir->empty()) {
    std::error_code failed;
    // The overload with an error code does not throw, so a path that cannot be examined is
    // reported as not being a folder. An empty --data skips the check, as it names no folder.
    if (!std::filesystem::is_directory(*options.data_dir, failed)) {
      error = "--data '" + *options.data_dir + "' is not a folder";
      return false;
    }
  }
  return true;
}

}  // namespace zq
