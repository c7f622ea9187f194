// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/calendar.h"

#include <cmath>

#include "core/numeric.h"

namespace zq {

namespace {

// Int(x): x truncated toward zero, as a real.
double Int(double x) {
  return std::trunc(x);
}

}  // namespace

// The classic program's Julian day: INT(365.25 y) + INT(30.6001 (m + 1)) + D + 1720994.5 + B
// with the Gregorian correction B = 2 - A + INT(A / 4), A = INT(y / 100), as in Meeus,
// Astronomical Formulae for Calculators (Willmann-Bell), chapter on the Julian day and the
// calendar date; CalendarDate is the same chapter's inverse.
double JulianDay(double year, double month, double day) {
  double y = year;
  double m = month;
  const double d = day;
  if (y < 0) y = y + 1;
  if (m < 3) {
    y = y - 1;
    m = m + 12;
  }
  double b = 0;
  if (y > 1582 || (y == 1582 && m > 10) || (y == 1582 && m == 10 && d >= 15)) {
    const double a = Int(y / 100);
    b = 2 - a + Int(a / 4);
  }
  const double c = y >= 0 ? Int(365.25 * y) : Int(365.25 * y - 0.75);
  const double dd = Int(30.6001 * (m + 1));
  return b + c + dd + d + 1720994.5;
}

void CalendarDate(double jd, double& year, double& month, double& day) {
  const double j = jd + 0.5;
  const double i = Int(j);
  const double f = j - i;
  double b = i;
  if (i >= 2299161) {
    const double a = Int((i - 1867216.25) / 36524.25);
    b = i + 1 + a - Int(a / 4);
  }
  const double c = b + 1524;
  const double d = Int((c - 122.1) / 365.25);
  const double e = Int(365.25 * d);
  const double g = Int((c - e) / 30.6001);
  day = (c - e) - Int(30.6001 * g) + f;
  month = g < 13.5 ? g - 1 : g - 13;
  year = month > 2.5 ? d - 4716 : d - 4715;
  if (year <= 0) year = year - 1;
}

namespace {

int MonthLength(int month, bool leap) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

bool GregorianLeap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

int DaysInMonth(int year, int month) {
  if (year > 1582) return MonthLength(month, GregorianLeap(year));
  // Julian leap years are those divisible by 4 in astronomical counting, so historical
  // -1, -5, -9, ... (astronomical 0, -4, -8, ...).
  const int astronomical = year < 0 ? year + 1 : year;
  return MonthLength(month, astronomical % 4 == 0);
}

int GregorianDaysInMonth(int year, int month) {
  return MonthLength(month, GregorianLeap(year));
}

bool InCalendarReformGap(int year, int month, int day) {
  return year == 1582 && month == 10 && day >= 5 && day <= 14;
}

// Newcomb's mean sidereal time at 0 h UT, 6h 38m 45.836s + 8640184.542s T + 0.0929s T^2, here
// in revolutions, and 1.002737908 sidereal per solar time, as in Meeus, Astronomical Formulae
// for Calculators, chapter on sidereal time at Greenwich (the classic program's constants).
double SiderealTime(double jd, double ut) {
  const double t = (jd - 2415020) / 36525;
  double s = 24 * Frac(0.276919398 + 100.0021359 * t + 0.000001075 * (t * t)) + 1.002737908 * ut;
  if (!std::isfinite(s)) return 0;
  // The loops of the classical form; a time of day far outside one day is first brought
  // close so that they stay short.
  if (std::fabs(s) > 24 * 64) s = std::fmod(s, 24.0);
  while (s >= 24) s -= 24;
  while (s < 0) s += 24;
  return s;
}

}  // namespace zq
