#include "frontend/date_time_text.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "astro/calendar.h"

namespace zq {

namespace {

constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};

// A whole number of at most six characters, a leading minus sign allowed.
bool ParseWhole(const std::string& text, int& value) {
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
    if (text[i] == separator && i > 0) {
      parts.emplace_back();
    } else {
      parts.back() += text[i];
    }
  }
  return parts;
}

}  // namespace

bool ParseDate(const std::string& text, DateCalendar calendar, CivilDate& date, std::string& why) {
  const std::vector<std::string> parts = Split(text, '-');
  CivilDate d;
  if (parts.size() != 3 || !ParseWhole(parts[0], d.year) || !ParseWhole(parts[1], d.month) ||
      !ParseWhole(parts[2], d.day)) {
    why = "expected YYYY-MM-DD";
    return false;
  }
  const bool chart = calendar == DateCalendar::Chart;
  const int first_year = chart ? -4712 : 1;
  if (d.year < first_year || d.year > 9999) {
    why = "years run from " + std::to_string(first_year) + " to 9999";
    return false;
  }
  if (d.year == 0) {
    why = "there is no year 0; the year before 1 is -1";
    return false;
  }
  if (d.month < 1 || d.month > 12) {
    why = "there is no month " + std::to_string(d.month);
    return false;
  }
  const int days = chart ? DaysInMonth(d.year, d.month) : GregorianDaysInMonth(d.year, d.month);
  if (d.day < 1 || d.day > days) {
    why = std::string(kMonthNames[d.month - 1]) + " " + std::to_string(d.year) + " has " +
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
  if (!ParseDate(text.substr(0, t), calendar, m.date, why) ||
      !ParseTimeOfDay(text.substr(t + 1), m.time, why)) {
    if (why.rfind("expected", 0) == 0) why = "expected YYYY-MM-DDTHH:MM:SS";
    return false;
  }
  moment = m;
  return true;
}

}  // namespace zq
