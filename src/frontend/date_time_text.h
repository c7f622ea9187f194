// SPDX-License-Identifier: GPL-3.0-or-later
// Dates and times of day written on the command line: "YYYY-MM-DD", "HH:MM[:SS]" and the two
// joined by a "T". One parser for --date, --time and --clock, so every one of them takes and
// refuses the same texts.
//
// Years are astronomical, as ISO 8601 counts them: 0 is 1 BC and -43 is 44 BC. A chart date may
// also name the era: "44BC-03-15", "44 BCE-03-15" and "44-03-15 BC" are all -43-03-15 ("AD" and
// "CE" are taken as well). The chart itself counts years historically (no year 0, the year
// before 1 is -1), so a date goes to it through HistoricalYear.
#pragma once

#include <string>

namespace zq {

struct CivilDate {
  int year = 0, month = 0, day = 0;
};
struct CivilTime {
  int hour = 0, minute = 0, second = 0;
};
struct CivilDateTime {
  CivilDate date;
  CivilTime time;
};

// Which calendar a date is checked against.
enum class DateCalendar {
  // The chart's: astronomical years -4711..9999 (4712 BC to AD 9999, the range the chart keeps
  // to), Julian up to 1582 October 4, Gregorian from October 15 (the days between never were).
  Chart,
  // The PC clock's: the Gregorian calendar throughout, years 1..9999.
  PcClock,
};

// The chart's (historical) year of an astronomical year: 1 BC, astronomical 0, is -1.
constexpr int HistoricalYear(int astronomical_year) {
  return astronomical_year <= 0 ? astronomical_year - 1 : astronomical_year;
}

// Each returns false for a text that is not of the form or not a real date or time, with the
// cause in `why` (a short phrase, such as "February 2026 has 28 days").
bool ParseDate(const std::string& text, DateCalendar calendar, CivilDate& date, std::string& why);
// Hours 0..23, minutes and seconds 0..59; the seconds may be left out (then 0).
bool ParseTimeOfDay(const std::string& text, CivilTime& time, std::string& why);
// A date and a time of day joined by "T".
bool ParseDateTime(const std::string& text, DateCalendar calendar, CivilDateTime& moment,
                   std::string& why);

}  // namespace zq
