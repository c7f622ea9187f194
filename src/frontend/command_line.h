// Command-line options of the zodique program.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zq {

enum class Command { Interactive, Ephemeris, Snapshot, Help, Version };

struct CivilDate {
  int year = 0, month = 0, day = 0;
};
struct CivilTime {
  int hour = 0, minute = 0, second = 0;
};

struct Options {
  Command command = Command::Interactive;
  // Place and time (--ephemeris, --snapshot). Universal time.
  std::optional<CivilDate> date;
  std::optional<CivilTime> time;
  std::optional<double> latitude_north_degrees;  // north positive
  std::optional<double> longitude_east_degrees;  // east positive
  bool json = false;
  // --snapshot
  std::string snapshot_file;
  std::optional<std::string> screen;  // a setup keyword: "ega", "cga-colour", ...
  std::optional<double> centre_altitude_degrees;
  std::optional<double> centre_azimuth_degrees;
  std::optional<double> magnification;
  bool scales = false;
  bool native = false;
  // Interactive program
  bool headless = false;
  std::optional<std::string> keys;   // --keys
  std::optional<std::string> clock;  // --clock YYYY-MM-DDTHH:MM:SS (local time of the PC)
  std::string record_dir;
  std::string dump_text_file;
  bool mono_adapter = false;
  // --classic: the DOS program's own computations (every mode); otherwise the precise sky.
  bool classic = false;
  // Catalogue fallback directory: unset = the shipped data directory, "" = none.
  std::optional<std::string> data_dir;
};

// Parses argv. On an error returns false with a one-line message in `error`.
bool ParseCommandLine(const std::vector<std::string>& args, Options& options, std::string& error);

// "51.48N", "0.01W": degrees with a hemisphere letter; positive north / east.
bool ParseLatitude(const std::string& text, double& north_degrees);
bool ParseLongitude(const std::string& text, double& east_degrees);

std::string UsageText();

// Today's date and time of day in universal time from the computer's clock.
void CurrentUniversalTime(CivilDate& date, CivilTime& time);
// The date and time the options give, each taken from the computer's clock (UT) when left out.
void ResolveUniversalTime(const Options& options, CivilDate& date, CivilTime& time);
// Puts a universal date and time into the chart's obs_year ... obs_second.
void SetChartTime(const CivilDate& date, const CivilTime& time);
// Puts --lat and --lon, where given, into the working latitude and longitude (radians; the
// program counts longitude positive towards the west).
void ApplyPlaceOptions(const Options& options);

}  // namespace zq
