// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/calendar_range.h"

#include <cmath>

#include "astro/calendar.h"

namespace zq {

// Keeps chart dates within two fixed limits, each computed on first call and then shared by both
// clamps.
double FirstChartDay() {
  static const double day = JulianDay(-4712, 1, 1);
  return day;
}

double LastChartDay() {
  static const double day = JulianDay(9999, 12, 31);
  return day;
}

bool ClampChartTime(double& julian_day, double& hour, double& minute, double& second) {
  // NaN fails both range comparisons, so it is tested by name and goes to the first day.
  if (julian_day < FirstChartDay() || std::isnan(julian_day)) {
    julian_day = FirstChartDay();
    hour = minute = second = 0;
    return true;
  }
  if (julian_day > LastChartDay()) {
    julian_day = LastChartDay();
    hour = 23;
    minute = second = 59;
    return true;
  }
  return false;
}

bool ClampCalendarDate(int16_t& year, int16_t& month, int16_t& day) {
  // December 31 of -4713 gives 364.5, below the first day's 365.5, and becomes January 1 of -4712.
  const double jd = JulianDay(year, month, day);
  if (jd < FirstChartDay()) {
    year = -4712;
    month = 1;
    day = 1;
    return true;
  }
  if (jd > LastChartDay()) {
    year = 9999;
    month = 12;
    day = 31;
    return true;
  }
  return false;
}

}  // namespace zq
