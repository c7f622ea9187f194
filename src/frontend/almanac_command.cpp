// SPDX-License-Identifier: GPL-3.0-or-later
// zodique --almanac: rise, transit and set of the Sun, the Moon and the planets, the
// twilights, the Moon's quarters and the equinoxes and solstices, for local days of a zone, as
// text (local times), CSV or JSON (UT), from the almanac of src/astro/almanac.h.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include "astro/almanac.h"
#include "astro/calendar.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "frontend/commands.h"
#include "frontend/date_time_text.h"
#include "pc/time_zone.h"
#include "program/almanac_rows.h"
#include "settings/setup_file.h"

namespace zq {

namespace {

// The setup's latitude and longitude are held in radians, while AlmanacPlace takes degrees.
constexpr double kDegreesPerRadian = 180 / 3.14159265358979323846;
// The precise sky's years (astronomical numbering).
constexpr int kFirstYear = -4000, kLastYear = 4000;

// "2026-03-20", with astronomical year numbers (year 0 is 1 BC, -0044 is 45 BC).
std::string DateText(double historical_year, double month, double day) {
  // The incoming year has no year 0, so years before it move up by one: -1 (1 BC) becomes 0 and
  // -45 becomes -44. Positive years pass unchanged.
  const int year = static_cast<int>(historical_year < 0 ? historical_year + 1 : historical_year);
  char text[32];
  // The minus sign is written apart from the digits because %04d counts a sign in its width: -44
  // would come out as "-044" instead of "-0044".
  std::snprintf(text, sizeof text, "%s%04d-%02d-%02d", year < 0 ? "-" : "", year < 0 ? -year : year,
                static_cast<int>(month), static_cast<int>(day));
  return text;
}

// A Julian date split into its civil day (0 h, a Julian date) and whole seconds of the day,
// rounded to the second.
void SplitSeconds(double jd, double& day_start, long& seconds) {
  // Julian dates begin at noon, so half a day is added to make civil midnight fall on a whole
  // number. For 2451545.0, noon on 1 January 2000, n is 2451545, the seconds are 43200 and
  // day_start is 2451544.5.
  double n = std::floor(jd + 0.5);
  seconds = std::lround((jd + 0.5 - n) * 86400);
  // Rounding can reach a full day: 23:59:59.7 gives 86400 s. That becomes second 0 of the next
  // day, so callers can format the hours as 0 to 23 and get the right date with them.
  if (seconds >= 86400) {
    n += 1;
    seconds -= 86400;
  }
  day_start = n - 0.5;
}

std::string DateOf(double day_start) {
  double y = 0, m = 0, d = 0;
  CalendarDate(day_start, y, m, d);
  // The small allowance keeps a day that comes back a hair under a whole number, such as
  // 19.9999999999, from being cut down to 19.
  return DateText(y, m, std::floor(d + 1e-9));
}

// "2026-03-20T05:46:12Z".
std::string UtText(double jd) {
  double day = 0;
  long s = 0;
  SplitSeconds(jd, day, s);
  char time[32];
  // Whole-number division splits the seconds of the day: 20772 gives 5 h, 46 min and 12 s.
  std::snprintf(time, sizeof time, "T%02ld:%02ld:%02ldZ", s / 3600, s / 60 % 60, s % 60);
  return DateOf(day) + time;
}

std::string Number(double x, const char* format = "%.10g") {
  // Negative zero compares equal to 0, so this assignment replaces it with a plain zero.
  if (x == 0) x = 0;  // no "-0"
  char text[40];
  std::snprintf(text, sizeof text, format, x);
  return text;
}

const char* AllDayWord(AllDay all_day) {
  // AllDay::kNo gives an empty word, which leaves the CSV field blank. PrintJson tests for kNo
  // itself, because there it has to write null.
  return all_day == AllDay::kUp ? "up" : all_day == AllDay::kDown ? "down" : "";
}

// The first or second event of a list, as T or null (JSON) or empty (CSV).
std::string JsonTime(const std::vector<double>& list, std::size_t i) {
  // An index past the end is allowed and gives null, so callers can ask for event 1 of a day that
  // has only one.
  return i < list.size() ? "\"" + UtText(list[i]) + "\"" : "null";
}
std::string JsonTime(const std::optional<double>& t) {
  return t ? "\"" + UtText(*t) + "\"" : "null";
}
std::string CsvTime(const std::vector<double>& list, std::size_t i) {
  return i < list.size() ? UtText(list[i]) : "";
}
std::string CsvTime(const std::optional<double>& t) {
  return t ? UtText(*t) : "";
}

// One list with two entries is enough. The printers then write entry 1 of all three lists, with
// their mark for "none" where a list is shorter.
bool HasSecond(const BodyDay& b) {
  return b.rises.size() > 1 || b.transits.size() > 1 || b.sets.size() > 1;
}

// Pairs a twilight's printed name with the AlmanacDay member that holds it, so a loop can reach
// each one as d.*slot. The order of kTwilights is the order of output. PrintJson counts its three
// rows by a literal 3, which has to follow a change in the table's length.
struct TwilightRow {
  const char* name;
  Twilight AlmanacDay::*slot;
};
constexpr TwilightRow kTwilights[] = {{"civil", &AlmanacDay::civil},
                                      {"nautical", &AlmanacDay::nautical},
                                      {"astronomical", &AlmanacDay::astronomical}};

std::string DayDate(const AlmanacDay& d) {
  return DateText(d.year, d.month, d.day);
}

// The day in which `ut_jd` falls (the first or last for a time outside the span).
const AlmanacDay& DayOf(const Almanac& almanac, double ut_jd) {
  // The days are taken to be in time order. A time equal to a day's end belongs to the next day, a
  // time before the span meets the first day's end at once, and a later one falls through to
  // back(), which needs at least one day.
  for (const AlmanacDay& d : almanac.days)
    if (ut_jd < d.end) return d;
  return almanac.days.back();
}

// `tz_name` is the tz database name of a zone given by name, else empty (such names hold only
// letters, digits and "/_+-", nothing JSON would escape).
void PrintJson(const AlmanacPlace& place, int zone, const std::string& tz_name,
               const Almanac& almanac) {
  // The object is built in one string and written in a single call. Each list puts its comma
  // before an item, except for the first, so none is left trailing.
  std::string out = "{\n";
  out += "  \"latitude\": " + Number(place.latitude_degrees) + ",\n";
  out += "  \"longitude\": " + Number(place.longitude_east_degrees) + ",\n";
  // Zones are kept in minutes and written in hours, so 330 becomes 5.5.
  out += "  \"zone\": " + Number(zone / 60.0) + ",\n";
  if (!tz_name.empty()) out += "  \"zone_name\": \"" + tz_name + "\",\n";
  out += "  \"days\": [";
  for (std::size_t k = 0; k < almanac.days.size(); ++k) {
    const AlmanacDay& d = almanac.days[k];
    out += k == 0 ? "\n" : ",\n";
    out += "    {\"date\": \"" + DayDate(d) + "\",";
    // Only a named zone can have a different offset from one day to the next, so only then does
    // each day carry its own.
    if (!tz_name.empty()) out += " \"zone\": " + Number(d.zone_minutes / 60.0) + ",";
    out += "\n     \"bodies\": {";
    for (std::size_t i = 0; i < d.bodies.size(); ++i) {
      const BodyDay& b = d.bodies[i];
      out += i == 0 ? "\n" : ",\n";
      // JSON has no form for NaN, so a transit altitude that is NaN is written as null.
      out += "       \"" + std::string(AlmanacBodyName(b.body)) +
             "\": {\"rise\": " + JsonTime(b.rises, 0) +
             ", \"transit\": " + JsonTime(b.transits, 0) + ", \"set\": " + JsonTime(b.sets, 0) +
             ", \"transit_altitude\": " +
             (std::isnan(b.transit_altitude) ? "null" : Number(b.transit_altitude, "%.4f")) +
             ", \"all_day\": " +
             (b.all_day == AllDay::kNo ? "null" : "\"" + std::string(AllDayWord(b.all_day)) + "\"");
      // Here the key is left out when there is no value, unlike transit_altitude, which stays as
      // null.
      if (!std::isnan(b.illuminated)) out += ", \"illuminated\": " + Number(b.illuminated, "%.4f");
      if (HasSecond(b)) {
        out += ", \"second\": {\"rise\": " + JsonTime(b.rises, 1) +
               ", \"transit\": " + JsonTime(b.transits, 1) + ", \"set\": " + JsonTime(b.sets, 1) +
               "}";
      }
      out += "}";
    }
    out += "},\n     \"twilight\": {";
    for (std::size_t i = 0; i < 3; ++i) {
      const Twilight& t = d.*kTwilights[i].slot;
      out += std::string(i == 0 ? "" : ", ") + "\"" + kTwilights[i].name +
             "\": {\"begin\": " + JsonTime(t.begin) + ", \"end\": " + JsonTime(t.end) + "}";
    }
    out += "}}";
  }
  out += "\n  ],\n  \"events\": [";
  for (std::size_t i = 0; i < almanac.events.size(); ++i) {
    const AlmanacEvent& e = almanac.events[i];
    out += std::string(i == 0 ? "\n" : ",\n") + "    {\"time\": \"" + UtText(e.time) +
           "\", \"event\": \"" + AlmanacEventName(e.kind) + "\"}";
  }
  // With no events the bracket opened above is closed on the same line, giving "[]".
  out += almanac.events.empty() ? "]\n}\n" : "\n  ]\n}\n";
  std::fputs(out.c_str(), stdout);
}

// Every row has the header's twelve columns, so fields without a value still need their commas.
// Twilight rows put the begin under "rise" and the end under "set", with the transit column empty
// between them.
void PrintCsv(const Almanac& almanac) {
  std::string out =
      "date,body,rise,transit,set,transit_altitude,all_day,illuminated,second_rise,"
      "second_transit,second_set,time\n";
  for (const AlmanacDay& d : almanac.days) {
    const std::string date = DayDate(d);
    for (const BodyDay& b : d.bodies) {
      out += date + "," + AlmanacBodyName(b.body) + "," + CsvTime(b.rises, 0) + "," +
             CsvTime(b.transits, 0) + "," + CsvTime(b.sets, 0) + "," +
             (std::isnan(b.transit_altitude) ? "" : Number(b.transit_altitude, "%.4f")) + "," +
             AllDayWord(b.all_day) + "," +
             (std::isnan(b.illuminated) ? "" : Number(b.illuminated, "%.4f")) + "," +
             CsvTime(b.rises, 1) + "," + CsvTime(b.transits, 1) + "," + CsvTime(b.sets, 1) + ",\n";
    }
    for (const TwilightRow& row : kTwilights) {
      const Twilight& t = d.*row.slot;
      out += date + "," + row.name + " twilight," + CsvTime(t.begin) + ",," + CsvTime(t.end) +
             ",,,,,,,\n";
    }
  }
  for (const AlmanacEvent& e : almanac.events) {
    // The date column is the local day, while the time column is UT, so the two can differ: at
    // zone +1 an event at 23:30 UT on 20 March is listed under 21 March.
    out += DayDate(DayOf(almanac, e.time)) + "," + AlmanacEventName(e.kind) + ",,,,,,,,,," +
           UtText(e.time) + "\n";
  }
  std::fputs(out.c_str(), stdout);
}

// "51.4800N 0.0100W".
std::string PlaceText(const AlmanacPlace& place) {
  char text[64];
  // The letter carries the sign, so the number is printed without one. Zero takes N and E.
  std::snprintf(text, sizeof text, "%.4f%c %.4f%c", std::fabs(place.latitude_degrees),
                place.latitude_degrees < 0 ? 'S' : 'N', std::fabs(place.longitude_east_degrees),
                place.longitude_east_degrees < 0 ? 'W' : 'E');
  return text;
}

void PrintText(const AlmanacPlace& place, int zone, const std::string& tz_name,
               const Almanac& almanac) {
  // This local hides the outer zone_name that RunAlmanacCommand reads.
  std::string zone_name = AlmanacZoneName(zone);
  if (!tz_name.empty()) zone_name += " (" + tz_name + ")";
  std::string out = "Almanac for " + PlaceText(place) + ", local times " + zone_name + "\n";
  char line[160];
  for (const AlmanacDay& d : almanac.days) {
    out += "\n" + DayDate(d);
    // A named zone's offset that day, and where the clocks change.
    if (!tz_name.empty()) out += "  " + AlmanacZoneName(d.zone_minutes);
    // zone_change is NaN on a day without a clock change. Otherwise the heading also gives the new
    // offset and the moment from which it holds.
    if (!std::isnan(d.zone_change)) {
      out +=
          ", " + AlmanacZoneName(d.zone_minutes_after) + " from " + AlmanacClock(d.zone_change, d);
    }
    out += "\n";
    std::snprintf(line, sizeof line, "  %-9s %-6s %-7s %-6s %s\n", "", "rise", "transit", "set",
                  "altitude");
    out += line;
    for (const BodyDay& b : d.bodies) {
      // Shows "--:--" for an event that does not occur. The strings it returns live until the end
      // of the snprintf call that uses their c_str().
      auto clock = [&](const std::vector<double>& list, std::size_t i) {
        return i < list.size() ? AlmanacClock(list[i], d) : std::string("--:--");
      };
      std::snprintf(line, sizeof line, "  %-9s %-6s %-7s %-6s", AlmanacBodyName(b.body),
                    clock(b.rises, 0).c_str(), clock(b.transits, 0).c_str(),
                    clock(b.sets, 0).c_str());
      out += line;
      if (!std::isnan(b.transit_altitude)) {
        std::snprintf(line, sizeof line, " %+6.1f", b.transit_altitude);
      } else {
        // The same seven columns as the altitude format above, so what follows stays aligned.
        std::snprintf(line, sizeof line, " %6s", "");
      }
      out += line;
      if (b.all_day != AllDay::kNo)
        out += b.all_day == AllDay::kUp ? "   up all day" : "   down all day";
      if (!std::isnan(b.illuminated)) {
        std::snprintf(line, sizeof line, "   lit %.2f", b.illuminated);
        out += line;
      }
      out += "\n";
      if (HasSecond(b)) {
        std::snprintf(line, sizeof line, "  %-9s %-6s %-7s %s\n", "  again",
                      clock(b.rises, 1).c_str(), clock(b.transits, 1).c_str(),
                      clock(b.sets, 1).c_str());
        out += line;
      }
    }
    out += "  twilight ";
    for (const TwilightRow& row : kTwilights) {
      std::snprintf(line, sizeof line, "  %s %s", row.name,
                    AlmanacTwilightText(d.*row.slot, d).c_str());
      out += line;
    }
    out += "\n";
  }
  if (!almanac.events.empty()) {
    out += "\nEvents (" + zone_name + ")\n";
    for (const AlmanacEvent& e : almanac.events) {
      // The local date and time, to the nearest minute.
      double day = 0;
      long s = 0;
      // The offset is the one in force at the event itself, which matters on a day when the clocks
      // change. The added 30 s turn the cut to whole minutes below into rounding: 14:46:40 becomes
      // 14:47:10 and prints as 14:47, and 23:59:40 moves to 00:00 of the next day.
      SplitSeconds(e.time + AlmanacZoneAt(DayOf(almanac, e.time), e.time) / 1440.0 + 30.0 / 86400,
                   day, s);
      std::snprintf(line, sizeof line, "  %s %02ld:%02ld  %s\n", DateOf(day).c_str(), s / 3600,
                    s / 60 % 60, AlmanacEventName(e.kind));
      out += line;
    }
  }
  std::fputs(out.c_str(), stdout);
}

// The local date today in the zone, with an astronomical year as the command line gives it.
CivilDate Today(int zone) {
  CivilDate date;
  CivilTime time;
  CurrentUniversalTime(date, time);
  // The zone is added before the day is taken, so at 23:30 UT in zone +60 minutes the result is
  // already tomorrow's date.
  const double now = JulianDay(HistoricalYear(date.year), date.month, date.day) +
                     (time.hour * 3600 + time.minute * 60 + time.second) / 86400.0 + zone / 1440.0;
  double y = 0, m = 0, d = 0;
  CalendarDate(std::floor(now + 0.5) - 0.5, y, m, d);
  const int year = static_cast<int>(y);
  // Undoes the historical numbering, since RunAlmanacCommand applies HistoricalYear to this date
  // just as it does to one from --date.
  return {year < 0 ? year + 1 : year, static_cast<int>(m), static_cast<int>(std::floor(d + 1e-9))};
}

// Exit status 2 means the request was refused; RunAlmanacCommand returns 1 when the output could
// not be written.
int Refused(const char* message) {
  std::fprintf(stderr, "zodique: %s\n", message);
  return 2;
}

}  // namespace

int RunAlmanacCommand(const Options& options) {
  if (options.classic) {
    return Refused(
        "--almanac computes on the precise sky only: the classic positions are not good to a "
        "minute (leave out --classic)");
  }
  // Place and zone: the setup file's, unless given.
  LoadSetupFile();
  // Must come after the setup file is loaded, or the file's place would replace the one given.
  // Latitude and longitude are replaced independently.
  ApplyPlaceOptions(options);
  // The zone: --zone, else the setup's (with its minutes, or by name). A named zone's offset
  // follows the tz database from day to day, and within the day where the clocks change.
  const TimeZone given = options.zone ? *options.zone : TimeZone{ZoneTotalMinutes(), zone_name};
  const CivilDate first =
      options.date ? *options.date : Today(ZoneOffsetMinutes(given, std::time(nullptr)));
  const int first_year = HistoricalYear(first.year);
  const double first_jd = JulianDay(first_year, first.month, first.day);
  // Both tests are written as negated comparisons, so a NaN would be refused too. The span's end
  // may equal 1 January 4001: one day from 31 December 4000 is accepted, two are not.
  if (!(first_jd >= JulianDay(HistoricalYear(kFirstYear), 1, 1)) ||
      !(first_jd + options.days <= JulianDay(HistoricalYear(kLastYear + 1), 1, 1))) {
    return Refused("--almanac covers the years -4000 to 4000 (the precise sky's range)");
  }
  const std::string& tz_name = given.name;
  // The program's longitude grows towards the west, as ApplyPlaceOptions stores it, so its sign is
  // turned here to give degrees east.
  const AlmanacPlace place{latitude * kDegreesPerRadian, -longitude * kDegreesPerRadian};
  const Almanac almanac =
      ComputeAlmanac(place, first_year, first.month, first.day, options.days, ZoneOffsetsOf(given));
  // front() relies on at least one day; --days accepts nothing below 1.
  const int zone = almanac.days.front().zone_minutes;  // the header's: the first day's
  // When both --json and --csv are given, JSON is printed.
  if (options.json) {
    PrintJson(place, zone, tz_name, almanac);
  } else if (options.csv) {
    PrintCsv(almanac);
  } else {
    PrintText(place, zone, tz_name, almanac);
  }
  // Output is buffered, so a full disk may show only at the flush. Its result therefore decides
  // the exit status.
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace zq
