// SPDX-License-Identifier: GPL-3.0-or-later
// The command line on any arguments (the input split at line ends): the parser either takes
// them, and then every value it hands on is one the program can use (a real date of its
// calendar, a time of day, a clock date of the Gregorian calendar, values within their
// ranges), or refuses them with a one-line cause.
#include "frontend/command_line.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "fuzz_support.h"

namespace {

void CheckTime(const zq::CivilTime& t) {
  ZQ_FUZZ_CHECK(t.hour >= 0 && t.hour <= 23);
  ZQ_FUZZ_CHECK(t.minute >= 0 && t.minute <= 59);
  ZQ_FUZZ_CHECK(t.second >= 0 && t.second <= 59);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zq;
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  Options options;
  std::string error;
  if (!ParseCommandLine(args, options, error)) {
    ZQ_FUZZ_CHECK(!error.empty());
    ZQ_FUZZ_CHECK(error.find('\n') == std::string::npos);
    return 0;
  }
  ZQ_FUZZ_CHECK(error.empty());
  if (options.date) {
    // A date the parser takes (an astronomical year) is one JulianDay and CalendarDate give
    // back unchanged in the chart's historical years.
    const CivilDate& d = *options.date;
    ZQ_FUZZ_CHECK(d.year >= -4711 && d.year <= 9999);
    const int year = HistoricalYear(d.year);
    double y = 0, m = 0, day = 0;
    CalendarDate(JulianDay(year, d.month, d.day), y, m, day);
    ZQ_FUZZ_CHECK(y == year && m == d.month && day == d.day);
  }
  if (options.time) CheckTime(*options.time);
  ZQ_FUZZ_CHECK(options.days >= 1 && options.days <= 3660);
  if (options.clock) {
    const CivilDate& d = options.clock->date;
    ZQ_FUZZ_CHECK(d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12);
    ZQ_FUZZ_CHECK(d.day >= 1 && d.day <= GregorianDaysInMonth(d.year, d.month));
    CheckTime(options.clock->time);
  }
  if (options.latitude_north_degrees) {
    ZQ_FUZZ_CHECK(*options.latitude_north_degrees >= -90 && *options.latitude_north_degrees <= 90);
  }
  if (options.longitude_east_degrees) {
    ZQ_FUZZ_CHECK(*options.longitude_east_degrees >= -180 &&
                  *options.longitude_east_degrees <= 180);
  }
  if (options.magnification) {
    ZQ_FUZZ_CHECK(*options.magnification >= 0.1 && *options.magnification <= 100);
  }
  if (options.centre_altitude_degrees) {
    ZQ_FUZZ_CHECK(*options.centre_altitude_degrees >= 0 && *options.centre_altitude_degrees <= 90);
    ZQ_FUZZ_CHECK(*options.centre_azimuth_degrees >= -180 &&
                  *options.centre_azimuth_degrees <= 180);
  }
  if (options.find) {
    ZQ_FUZZ_CHECK(options.find->find_first_not_of(" _\t") != std::string::npos);
  }
  ZQ_FUZZ_CHECK(options.command == Command::Interactive || !options.headless ||
                options.command == Command::Help || options.command == Command::Version);
  // Options outside their modes are refused.
  if (options.command != Command::Help && options.command != Command::Version) {
    const unsigned mode = ModeOfOptions(options);
    if (options.keys || options.clock || !options.record_dir.empty() ||
        !options.dump_text_file.empty())
      ZQ_FUZZ_CHECK(mode == kHeadlessMode);
    if (options.json || options.stars) ZQ_FUZZ_CHECK(mode == kEphemerisMode);
    if (options.native) ZQ_FUZZ_CHECK(mode == kSnapshotMode);
    if (options.screen_mode || options.magnification || options.scales)
      ZQ_FUZZ_CHECK(mode != kEphemerisMode);
  }
  if (options.command == Command::Snapshot) ZQ_FUZZ_CHECK(!options.snapshot_file.empty());
  return 0;
}
