// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/calendar.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zq {
namespace {

struct DateCase {
  double year, month, day;
  double jd;
};

TEST(JulianDay, KnownDatesOfBothCalendars) {
  const DateCase cases[] = {
      {1987, 6, 1, 2446947.5},    // the default chart date
      {2000, 1, 1.5, 2451545.0},  // J2000.0
      {1957, 10, 4.81, 2436116.31}, {1988, 1, 27, 2447187.5},
      {1600, 12, 31, 2305812.5},    {1582, 10, 15, 2299160.5},  // first Gregorian day
      {1582, 10, 4, 2299159.5},                                 // last Julian day
      {1583, 1, 1, 2299238.5},  // January already Gregorian in the year after
      {837, 4, 10.3, 2026871.8},    {333, 1, 27.5, 1842713.0},
      {-585, 5, 28.63, 1507900.13},  // historical 585 BC = astronomical year -584
      {-1001, 7, 12.5, 1356001.0},  {-1001, 2, 29, 1355866.5},  // a Julian leap day before the era
      {-4713, 1, 1.5, 0.0},                                     // Julian day 0
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    EXPECT_NEAR(JulianDay(c.year, c.month, c.day), c.jd, 1e-6);
    double y = 0, m = 0, d = 0;
    CalendarDate(c.jd, y, m, d);
    EXPECT_EQ(y, c.year);
    EXPECT_EQ(m, c.month);
    EXPECT_NEAR(d, c.day, 1e-6);
  }
}

TEST(JulianDay, EpochIsNoonOfTheLastDayOf1899) {
  EXPECT_EQ(JulianDay(1900, 1, 0.5), 2415020.0);
  double y = 0, m = 0, d = 0;
  CalendarDate(2415020.0, y, m, d);
  EXPECT_EQ(y, 1899);
  EXPECT_EQ(m, 12);
  EXPECT_EQ(d, 31.5);
}

TEST(JulianDay, CalendarReformAndTheYearBeforeOne) {
  // Gregorian 15 October follows Julian 4 October.
  EXPECT_EQ(JulianDay(1582, 10, 15) - JulianDay(1582, 10, 4), 1.0);
  // A dropped day counts as Julian: 10 days after 4 October, given back as 24 October.
  EXPECT_EQ(JulianDay(1582, 10, 14) - JulianDay(1582, 10, 4), 10.0);
  double y = 0, m = 0, d = 0;
  CalendarDate(JulianDay(1582, 10, 14), y, m, d);
  EXPECT_EQ(y, 1582);
  EXPECT_EQ(m, 10);
  EXPECT_EQ(d, 24);
  // Months 13 and 14 of the previous year: 1 January 1583 is Gregorian.
  EXPECT_EQ(JulianDay(1583, 1, 1) - JulianDay(1582, 12, 31), 1.0);
  // No year 0.
  EXPECT_EQ(JulianDay(1, 1, 1) - JulianDay(-1, 12, 31), 1.0);
  CalendarDate(JulianDay(1, 1, 1) - 1, y, m, d);
  EXPECT_EQ(y, -1);
  EXPECT_EQ(m, 12);
  EXPECT_EQ(d, 31);
}

// Walks every day from 4001 BC to AD 4000 (with a fraction of a day) and checks that
// CalendarDate gives a real date of the right calendar that JulianDay turns back into the
// same number, and that consecutive days follow each other.
TEST(JulianDay, RoundTripEveryDayFromMinus4000To4000) {
  const double first = JulianDay(-4001, 1, 1);
  const double last = JulianDay(4000, 12, 31);
  double prev_y = 0, prev_m = 0, prev_d = 0;
  int failures = 0;
  for (double jd = first; jd <= last && failures < 5; jd += 1) {
    double y = 0, m = 0, d = 0;
    CalendarDate(jd + 0.375, y, m, d);
    const double whole_day = std::floor(d);
    bool ok = y != 0 && m >= 1 && m <= 12 && whole_day >= 1 && whole_day <= 31 &&
              std::fabs(d - whole_day - 0.375) < 1e-6 &&
              std::fabs(JulianDay(y, m, d) - (jd + 0.375)) < 1e-6;
    if (jd > first) {
      const bool next_day = y == prev_y && m == prev_m && whole_day == prev_d + 1;
      const bool next_month = y == prev_y && m == prev_m + 1 && whole_day == 1;
      const bool next_year =
          (y == prev_y + 1 || (prev_y == -1 && y == 1)) && prev_m == 12 && m == 1 && whole_day == 1;
      const bool reform = prev_y == 1582 && prev_m == 10 && prev_d == 4 && whole_day == 15;
      ok = ok && (next_day || next_month || next_year || reform);
    }
    if (!ok) {
      ADD_FAILURE() << "jd " << jd << " gives " << y << "-" << m << "-" << d;
      ++failures;
    }
    prev_y = y;
    prev_m = m;
    prev_d = whole_day;
  }
}

TEST(JulianDay, MonthLengthsFollowTheCalendarOfTheYear) {
  struct Case {
    double year, month, days;
  };
  const Case cases[] = {
      {1900, 2, 28}, {2000, 2, 29},  {1700, 2, 28},  // Gregorian centuries
      {1500, 2, 29}, {1000, 2, 29},                  // Julian: every fourth year
      {-1, 2, 29},   {-5, 2, 29},    {-2, 2, 28},    // before the era, -1 is a leap year
      {1987, 6, 30}, {1987, 12, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
    const double next_y = c.month == 12 ? (c.year == -1 ? 1 : c.year + 1) : c.year;
    const double next_m = c.month == 12 ? 1 : c.month + 1;
    EXPECT_EQ(JulianDay(next_y, next_m, 1) - JulianDay(c.year, c.month, 1), c.days);
  }
}

// The month lengths that date checks use, against the day counts of JulianDay for every month
// of every year the command line takes; October 1582 lost its 5th to 14th.
TEST(DaysInMonth, AgreesWithJulianDayInEveryYear) {
  for (int year = -4712; year <= 9999; ++year) {
    if (year == 0) continue;
    for (int month = 1; month <= 12; ++month) {
      const int next_y = month == 12 ? (year == -1 ? 1 : year + 1) : year;
      const int next_m = month == 12 ? 1 : month + 1;
      const double counted = JulianDay(next_y, next_m, 1) - JulianDay(year, month, 1);
      const int dropped = year == 1582 && month == 10 ? 10 : 0;
      ASSERT_EQ(DaysInMonth(year, month) - dropped, counted) << year << "-" << month;
    }
  }
}

TEST(DaysInMonth, LeapRulesOfTheChartAndOfThePcClock) {
  struct Case {
    int year, month, chart_days, clock_days;
  };
  const Case cases[] = {
      {2000, 2, 29, 29},  {1900, 2, 28, 28},  {2100, 2, 28, 28}, {2024, 2, 29, 29},
      {2026, 2, 28, 28},  {1500, 2, 29, 28},  // a Julian leap year, a Gregorian common year
      {1582, 10, 31, 31}, {-1, 2, 29, 28},    // 1 BC: astronomical 0, Julian leap
      {2026, 4, 30, 30},  {2026, 12, 31, 31}, {2026, 0, 0, 0},   {2026, 13, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
    EXPECT_EQ(DaysInMonth(c.year, c.month), c.chart_days);
    EXPECT_EQ(GregorianDaysInMonth(c.year, c.month), c.clock_days);
  }
  EXPECT_FALSE(InCalendarReformGap(1582, 10, 4));
  EXPECT_TRUE(InCalendarReformGap(1582, 10, 5));
  EXPECT_TRUE(InCalendarReformGap(1582, 10, 14));
  EXPECT_FALSE(InCalendarReformGap(1582, 10, 15));
  EXPECT_FALSE(InCalendarReformGap(1583, 10, 10));
}

TEST(SiderealTime, DefaultChartDateAndRange) {
  // 1987 June 1, 12 h UT: 4.63 h to three figures.
  EXPECT_NEAR(SiderealTime(JulianDay(1987, 6, 1), 12), 4.63, 0.005);
  // A date before the epoch, where the fraction of revolutions is negative, still gives
  // 0..24: 1800 January 1, 0 h UT is 6 h 41 m 36 s (6.6933 h) to a second.
  const double before = SiderealTime(JulianDay(1800, 1, 1), 0);
  EXPECT_NEAR(before, 6.6933, 0.0003);
  for (double jd = JulianDay(-4000, 1, 1); jd < JulianDay(4000, 1, 1); jd += 3650.37) {
    for (double ut : {0.0, 11.5, 23.999}) {
      const double s = SiderealTime(std::floor(jd) + 0.5, ut);
      EXPECT_GE(s, 0);
      EXPECT_LT(s, 24);
    }
  }
  // One sidereal day later the same sidereal time comes back.
  EXPECT_NEAR(SiderealTime(JulianDay(2024, 3, 20), 23.9344696),
              SiderealTime(JulianDay(2024, 3, 20), 0), 1e-4);
}

}  // namespace
}  // namespace zq
