// Calendar and sidereal time, and the small numeric routines the whole program shares.
//
// Julian day numbers are days (double). Calendar dates are year, month (1..12) and day
// (1..31, a fraction of a day allowed) as doubles, with historical year counting (there is no
// year 0: the year before 1 is -1) and the Gregorian calendar from 1582 October 15 on, the
// Julian calendar before. Valid for any date from -4712 (Julian day 0) to beyond +9999.
#pragma once

#include <cstdint>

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

// Fractional part: x - Int(x) with Int truncating toward zero, so it has the sign of x
// (Frac(2.75) = 0.75, Frac(-0.25) = -0.25).
double Frac(double x);

// x rounded to the nearest whole number (halves to the even neighbour), then clamped to
// low..high. Values beyond the 16-bit range saturate at -32768 or 32767 before the clamp;
// NaN counts as 0.
int16_t RoundClamp(double x, int16_t low, int16_t high);

// Splits a decimal value (degrees or hours) into whole units, minutes and seconds: the
// seconds are rounded (halves to even) and a rounding to 60 carries into the minutes and the
// whole part. The sign goes on the whole part; a value strictly between -1 and 0 carries it
// on the minutes (or on the seconds when the minutes are 0), the form in which the settings
// block holds it. Saturates at the 16-bit limits (whole part -32768 or 32767, the rest 0);
// NaN gives 0, 0, 0.
void SplitDegrees(double x, int16_t& whole, int16_t& minutes, int16_t& seconds);

}  // namespace zq
