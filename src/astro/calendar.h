// Calendar and sidereal time, and the small numeric routines the whole program shares.
//
// Julian day numbers are days (double); calendar dates are year, month, day as doubles with
// historical year counting (no year 0) and the Gregorian calendar from 1582 October 15 on.
#pragma once

#include <cstdint>

namespace zq {

// Julian day number of a calendar date (day may carry a fraction).
double JulianDay(double year, double month, double day);
// Calendar date of a Julian day number.
void CalendarDate(double jd, double& year, double& month, double& day);
// Greenwich sidereal time in hours (0 <= result < 24) for a Julian day at 0 h UT and a time of
// day in hours.
double SiderealTime(double jd, double ut);
// x - Int(x), with the sign of x.
double Frac(double x);
// Round half to even, then clamp to low..high; saturates at the 16-bit limits.
int16_t RoundClamp(double x, int16_t low, int16_t high);
// Splits a decimal value into whole units, minutes and seconds (seconds rounded, carried).
void SplitDegrees(double x, int16_t& whole, int16_t& minutes, int16_t& seconds);

}  // namespace zq
