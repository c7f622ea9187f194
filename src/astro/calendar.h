// SPDX-License-Identifier: GPL-3.0-or-later
// Calendar and sidereal time.
//
// Julian day numbers are days (double). Calendar dates are year, month (1..12) and day
// (1..31, a fraction of a day allowed) as doubles, with historical year counting (there is no
// year 0: the year before 1 is -1) and the Gregorian calendar from 1582 October 15 on, the
// Julian calendar before. Valid for any date from -4712 (Julian day 0) to beyond +9999.
#pragma once

namespace zq {

// Julian day number of a calendar date. The day may carry a fraction (0 h UT is the whole
// day number, so the result then ends in .5). Dates of the ten days dropped in 1582
// (October 5 to 14) count as Julian dates. Exact: the result is whole multiples of 0.5 for
// whole days, no rounding beyond that of the day fraction.
double JulianDay(double year, double month, double day);

// Calendar date of a Julian day number (>= -0.5): the inverse of JulianDay for every date of
// either calendar, the day's fraction included (year <= 0 is returned as year - 1).
void CalendarDate(double jd, double& year, double& month, double& day);

// Greenwich mean sidereal time in hours, 0 <= result < 24, for a Julian day number at 0 h UT
// and a universal time of day in hours, from the 1900 polynomial of the mean sun
// (0.276919398 + 100.0021359 T + 0.000001075 T^2 revolutions, T in Julian centuries from
// JD 2415020) plus 1.002737908 x ut. Good to about a second of time over 1900..2100.
// A non-finite input gives 0.
double SiderealTime(double jd, double ut);

// Days in a month (1..12) of the calendar the chart counts by: historical years (no year 0),
// the Julian leap rule up to 1582 and the Gregorian rule after it. October 1582 counts 31 days
// though its 5th to 14th never were (see InCalendarReformGap). 0 for a month outside 1..12.
int DaysInMonth(int year, int month);
// Days in a month of the Gregorian calendar run back before 1582 with astronomical year
// numbers, the calendar a PC clock counts by. 0 for a month outside 1..12.
int GregorianDaysInMonth(int year, int month);
// True for 1582 October 5 to 14, the days the calendar reform left out.
bool InCalendarReformGap(int year, int month, int day);

}  // namespace zq
