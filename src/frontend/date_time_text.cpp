// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/date_time_text.h"

#include <cctype>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "astro/calendar.h"

namespace zq {

namespace {

// Turns command-line text into checked calendar values. ParseDateTime cuts its text at the "T" and
// hands the halves to ParseDate and ParseTimeOfDay, which split them into parts, read each as a
// whole number and then check the ranges. All three fill a local value and copy it to the caller's
// only on success, so a refused text changes nothing but `why`.
constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};

// A whole number of at most six characters, a leading minus sign allowed.
bool ParseWhole(const std::string& text, int& value) {
  // The length limit counts the minus sign and keeps the number well within an int, so atoi below
  // cannot overflow.
  if (text.empty() || text.size() > 6 || text == "-") return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool sign = i == 0 && text[i] == '-';
    if (!sign && !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  value = std::atoi(text.c_str());
  return true;
}

// Splits at `separator`; a minus sign at the very start belongs to the first part (a year
// before 1).
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // For "-43-03-15" the minus at index 0 stays, giving "-43", "03" and "15". An empty text still
    // gives one empty part.
    if (text[i] == separator && i > 0) {
      parts.emplace_back();
    } else {
      parts.back() += text[i];
    }
  }
  return parts;
}

enum class Era { None, BeforeChrist, AnnoDomini };

// Takes an era ("BC", "BCE", "AD" or "CE", in any case, blanks before it allowed) off the end
// of `text`.
Era TakeEra(std::string& text) {
  auto ends_with = [&](std::string_view word) {
    if (text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      const char c = text[text.size() - word.size() + i];
      // Only the text is put in upper case, so `word` must be passed in capitals.
      if (std::toupper(static_cast<unsigned char>(c)) != word[i]) return false;
    }
    return true;
  };
  Era era = Era::None;
  std::size_t length = 0;
  // "BCE" has to be tried before "CE": otherwise "44 BCE" would count as AD and leave "44 B".
  if (ends_with("BCE")) {
    era = Era::BeforeChrist, length = 3;
  } else if (ends_with("BC")) {
    era = Era::BeforeChrist, length = 2;
  } else if (ends_with("AD") || ends_with("CE")) {
    era = Era::AnnoDomini, length = 2;
  }
  if (era == Era::None) return era;
  text.resize(text.size() - length);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return era;
}

// "2026", "1 BC", "44 BC".
std::string YearText(int year) {
  return year >= 1 ? std::to_string(year) : std::to_string(1 - year) + " BC";
}

}  // namespace

bool ParseDate(const std::string& text, DateCalendar calendar, CivilDate& date, std::string& why) {
  std::string rest = text;
  Era era = TakeEra(rest);
  std::vector<std::string> parts = Split(rest, '-');
  // With no era at the end of the text, it may follow the year, as in "44BC-03-15", where parts[0]
  // is "44BC" and becomes "44".
  if (era == Era::None && !parts.empty()) era = TakeEra(parts[0]);
  CivilDate d;
  if (parts.size() != 3 || !ParseWhole(parts[0], d.year) || !ParseWhole(parts[1], d.month) ||
      !ParseWhole(parts[2], d.day)) {
    why = "expected YYYY-MM-DD";
    return false;
  }
  if (era != Era::None) {
    if (parts[0][0] == '-' || d.year < 1) {
      why = "a year with BC or AD counts from 1";
      return false;
    }
    // 1 BC becomes 0 and 44 BC becomes -43; an AD year is already astronomical.
    if (era == Era::BeforeChrist) d.year = 1 - d.year;
  }
  const bool chart = calendar == DateCalendar::Chart;
  const int first_year = chart ? -4711 : 1;
  if (d.year < first_year || d.year > 9999) {
    why = chart ? "years run from -4711 (4712 BC) to 9999" : "years run from 1 to 9999";
    return false;
  }
  // Must come before the day check, which uses the month as an index into kMonthNames.
  if (d.month < 1 || d.month > 12) {
    why = "there is no month " + std::to_string(d.month);
    return false;
  }
  // The chart's calendar has no year 0, so astronomical -43 is passed to DaysInMonth as -44.
  const int days =
      chart ? DaysInMonth(HistoricalYear(d.year), d.month) : GregorianDaysInMonth(d.year, d.month);
  if (d.day < 1 || d.day > days) {
    why = std::string(kMonthNames[d.month - 1]) + " " + YearText(d.year) + " has " +
          std::to_string(days) + " days";
    return false;
  }
  if (chart && InCalendarReformGap(d.year, d.month, d.day)) {
    why = "1582 October 5 to 14 were left out at the calendar reform";
    return false;
  }
  date = d;
  return true;
}

bool ParseTimeOfDay(const std::string& text, CivilTime& time, std::string& why) {
  const std::vector<std::string> parts = Split(text, ':');
  CivilTime t;
  // The count is tested first, so parts[1] and parts[2] are read only when they exist. With two
  // parts t.second keeps its initial 0.
  if (parts.size() < 2 || parts.size() > 3 || !ParseWhole(parts[0], t.hour) ||
      !ParseWhole(parts[1], t.minute) || (parts.size() == 3 && !ParseWhole(parts[2], t.second))) {
    why = "expected HH:MM:SS";
    return false;
  }
  if (t.hour < 0 || t.hour > 23) {
    why = "hours run from 0 to 23";
    return false;
  }
  if (t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59) {
    why = "minutes and seconds run from 0 to 59";
    return false;
  }
  time = t;
  return true;
}

bool ParseDateTime(const std::string& text, DateCalendar calendar, CivilDateTime& moment,
                   std::string& why) {
  const auto t = text.find('T');
  CivilDateTime m;
  if (t == std::string::npos) {
    why = "expected YYYY-MM-DDTHH:MM:SS";
    return false;
  }
  // The date is read first, so when both halves are bad the cause given is the date's.
  if (!ParseDate(text.substr(0, t), calendar, m.date, why) ||
      !ParseTimeOfDay(text.substr(t + 1), m.time, why)) {
    // A half that is malformed names only its own form, so the whole form replaces it; a cause
    // such as "hours run from 0 to 23" is kept.
    if (why.rfind("expected", 0) == 0) why = "expected YYYY-MM-DDTHH:MM:SS";
    return false;
  }
  moment = m;
  return true;
}

}  // namespace zq
