// SPDX-License-Identifier: GPL-3.0-or-later
// Small numeric routines shared by the whole program: fractional part, rounding with a clamp,
// the split of an angle into degrees, minutes and seconds, and degrees to radians.
#pragma once

#include <cstdint>
#include <numbers>

namespace zq {

// Fractional part: x - Int(x) with Int truncating toward zero, so it has the sign of x
// (Frac(2.75) = 0.75, Frac(-0.25) = -0.25).
double Frac(double x);

// x rounded to the nearest whole number (halves to the even neighbour), then clamped to
// low..high. Values beyond the 16-bit range saturate at -32768 or 32767 before the clamp;
// NaN counts as 0.
int16_t RoundClamp(double x, int16_t low, int16_t high);
// RoundClamp over the whole 16-bit range: a working value as the settings block holds it.
int16_t RoundWhole(double x);

// Splits a decimal value (degrees or hours) into whole units, minutes and seconds: the
// seconds are rounded (halves to even) and a rounding to 60 carries into the minutes and the
// whole part. The sign goes on the whole part; a value strictly between -1 and 0 carries it
// on the minutes (or on the seconds when the minutes are 0), the form in which the settings
// block holds it. Saturates at the 16-bit limits (whole part -32768 or 32767, the rest 0);
// NaN gives 0, 0, 0.
void SplitDegrees(double x, int16_t& whole, int16_t& minutes, int16_t& seconds);

// Degrees to radians, computed as degrees x pi / 180 (in that order, so every caller gets the
// same bits for the same angle).
constexpr double Radians(double degrees) {
  return degrees * std::numbers::pi / 180;
}

// Degrees to radians with the whole turns removed first: 2 pi Frac(degrees / 360), so the
// result keeps the sign of the angle and lies strictly between -2 pi and 2 pi. The solar
// elements use it for their long polynomials in time.
double RadiansLessTurns(double degrees);

}  // namespace zq
