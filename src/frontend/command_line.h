// SPDX-License-Identifier: GPL-3.0-or-later
// Command-line options of the zodique program.
//
// Every option is one row of a table (OptionTable): its name, the value it takes, the modes it
// has an effect in, its section and lines of --help, and the function that reads its value
// into Options. ParseCommandLine walks that table, --help is printed from it, and the manual
// page can be made from it, so a new option is one new row (and its field in Options).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/date_time_text.h"
#include "pc/time_zone.h"

namespace zq {

enum class Command { Interactive, Ephemeris, Snapshot, Almanac, Help, Version };

struct Options {
  Command command = Command::Interactive;
  // Place and time (every mode). Universal time; the date's year is astronomical (0 is 1 BC).
  std::optional<CivilDate> date;
  std::optional<CivilTime> time;
  std::optional<double> latitude_north_degrees;  // north positive
  std::optional<double> longitude_east_degrees;  // east positive
  // --zone: a tz database name or an offset (its offset as of when the command line was read).
  std::optional<TimeZone> zone;
  bool json = false;
  bool stars = false;  // --stars: the catalogue stars and Messier objects as well
  // --almanac: local days from --date (in --zone, else the setup's zone) and CSV instead of
  // text
  int days = 1;
  bool csv = false;
  // --snapshot
  std::string snapshot_file;
  std::optional<int16_t> screen_mode;  // --screen: 4, 6, 14, 15 or 16
  std::optional<double> centre_altitude_degrees;
  std::optional<double> centre_azimuth_degrees;  // from south towards west, -180..180
  std::optional<double> magnification;
  std::optional<std::string> find;  // --find NAME
  bool scales = false;
  // --scales=light|dark: 2 light, 1 dark; unset: the setup's shade, or the light one where the
  // dark one cannot show (ScalesShade).
  std::optional<int16_t> scale_shade;
  bool native = false;
  // The chart's extras (window, headless, snapshot): constellation figures, names, boundaries,
  // labels (with the faintest magnitude of the stars labelled) and the compass points.
  bool constellations = false;
  bool constellation_names = false;
  bool boundaries = false;
  std::optional<double> labels;
  bool compass = false;
  // Interactive program
  bool headless = false;
  std::optional<std::string> keys;     // --keys
  std::optional<CivilDateTime> clock;  // --clock: the local time of the PC's fake clock
  std::string record_dir;
  std::string dump_text_file;
  bool mono_adapter = false;
  bool first_start = false;  // --first-start: a headless run starts as the window's first start
  // --classic: the DOS program's own computations (every mode); otherwise the precise sky.
  bool classic = false;
  // Catalogue fallback directory: unset = the shipped data directory, "" = none.
  std::optional<std::string> data_dir;
};

// The ways the program runs; an option names those it has an effect in, and ParseCommandLine
// refuses it in the others.
enum Mode : unsigned {
  kWindowMode = 1u << 0,     // no command: the chart in a window
  kHeadlessMode = 1u << 1,   // --headless
  kEphemerisMode = 1u << 2,  // --ephemeris
  kSnapshotMode = 1u << 3,   // --snapshot
  kAlmanacMode = 1u << 4,    // --almanac
  kInteractiveModes = kWindowMode | kHeadlessMode,
  kEveryMode = kWindowMode | kHeadlessMode | kEphemerisMode | kSnapshotMode | kAlmanacMode,
};

// The parts of --help, in order; each has a heading (OptionSectionHeading).
enum class OptionSection { Commands, PlaceAndTime, Chart, ScriptedRuns, Other };

struct OptionRow {
  std::string_view name;   // "--date"
  std::string_view alias;  // another spelling ("--center"), or empty
  // The value's placeholder ("YYYY-MM-DD"); empty for a switch. A placeholder in the form
  // "[=VALUE]" makes the value optional: it is then given only as --name=VALUE, and the parser
  // gets an empty value without it.
  std::string_view argument;
  unsigned modes;  // Mode bits
  // The command the option selects (Interactive for the others).
  Command command;
  OptionSection section;
  // The description in --help; lines after the first are separated by '\n'.
  std::string_view help;
  // Reads `value` (empty for a switch) into `options`. On a bad value returns false with the
  // cause, a short phrase such as "expected 0.1 to 100", in `why`.
  bool (*parse)(const std::string& value, Options& options, std::string& why);
};

// Every option, in the order of --help.
std::span<const OptionRow> OptionTable();
// The sections, in the order of --help.
std::span<const OptionSection> OptionSections();

// The row of an option by its name or alias; null when there is none.
const OptionRow* FindOption(const std::string& name);

// "Place and time (--ephemeris, --snapshot; default: the setup file and the clock):"; empty for
// the commands, which come right after the usage line.
std::string_view OptionSectionHeading(OptionSection section);

// Whether the row's value is optional ("[=VALUE]").
bool OptionValueIsOptional(const OptionRow& row);
// The option as --help shows it: "--date YYYY-MM-DD", "--scales[=SHADE]", "--json".
std::string OptionSpelling(const OptionRow& row);

// The Mode the options run in (one bit).
unsigned ModeOfOptions(const Options& options);

// Parses argv: each option as "--name VALUE" or "--name=VALUE". On an error returns false with a
// one-line message in `error`: an unknown option, a bad value, two commands, an option that has
// no effect in the mode of the command line, a --data folder that does not exist.
bool ParseCommandLine(const std::vector<std::string>& args, Options& options, std::string& error);

// Latitude and longitude, positive north / east: signed decimal degrees ("35.68", "-33.87") or
// degrees with a hemisphere letter at the end ("51.48N", "0.01w"), the degrees also as degrees,
// minutes and seconds: "35:41:07", "35 41 07", "35°41′07″N", "35°41'07\"N",
// "35d41m07s". Minutes and seconds below 60; only the last part may have a fraction. On a bad
// text returns false with the cause in `why` (the range for a value beyond 90 / 180 degrees).
bool ParseLatitude(const std::string& text, double& north_degrees, std::string& why);
bool ParseLongitude(const std::string& text, double& east_degrees, std::string& why);
// --centre's "ALT,AZ": altitude 0..90, azimuth -180..180 from south towards west (optionally
// with S), or 0..360 from north through east with N ("30,90N"); the azimuth comes back from
// south towards west.
bool ParseCentre(const std::string& text, double& altitude, double& azimuth_from_south,
                 std::string& why);

// The setup keyword of a screen mode (4, 6, 14, 15, 16) as --screen takes it; empty for
// another number.
std::string_view ScreenTypeKeyword(int mode);

// The text of --help, printed from OptionTable.
std::string UsageText();

// Today's date and time of day in universal time from the computer's clock.
void CurrentUniversalTime(CivilDate& date, CivilTime& time);
// The date and time the options give, each taken from the computer's clock (UT) when left out.
void ResolveUniversalTime(const Options& options, CivilDate& date, CivilTime& time);
// Puts a universal date (astronomical year) and time into the chart's obs_year ... obs_second
// (historical year).
void SetChartTime(const CivilDate& date, const CivilTime& time);
// Puts --lat and --lon, where given, into the working latitude and longitude (radians; the
// program counts longitude positive towards the west).
void ApplyPlaceOptions(const Options& options);

}  // namespace zq
