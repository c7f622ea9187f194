// SPDX-License-Identifier: GPL-3.0-or-later
// The calendar the chart keeps to: from -4712 January 1, 0 h UT, to 9999 December 31, the last
// second of the day (historical years: -4712 is 4712 BC, which --date takes as -4711). Outside it the calendar
// arithmetic gives no real dates, so neither a repeat step nor a setup value takes the chart
// date beyond it.
#pragma once

#include <cstdint>

namespace zq {

// Julian days at 0 h UT of the first and the last date of the range.
double FirstChartDay();
double LastChartDay();

// Brings a chart time (a Julian day at 0 h UT and a time of day already in 0..24 hours) to the
// nearest moment in range: the first date at 0:00:00, or the last at 23:59:59. True when it
// had to be moved.
bool ClampChartTime(double& julian_day, double& hour, double& minute, double& second);

// A calendar date as the setup file holds it brought to the nearest date in range (the first
// or the last date); a date within it stays as it is. True when it was moved.
bool ClampCalendarDate(int16_t& year, int16_t& month, int16_t& day);

}  // namespace zq
