#include "astro/calendar.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace zq {

namespace {

// Int(x): x truncated toward zero, as a real.
double Int(double x) {
  return std::trunc(x);
}

// Truncation toward zero into a wide integer, saturated far beyond the 16-bit range so that
// the callers' own saturation decides.
int64_t TruncWide(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 1e9) return 1000000000;
  if (x <= -1e9) return -1000000000;
  return static_cast<int64_t>(std::trunc(x));
}

int16_t Saturate16(int64_t n) {
  if (n < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  if (n > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  return static_cast<int16_t>(n);
}

}  // namespace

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

double Frac(double x) {
  return x - Int(x);
}

int16_t RoundClamp(double x, int16_t low, int16_t high) {
  int64_t n = 0;
  if (!std::isnan(x)) {
    // Half to even: nearbyint under the default rounding mode.
    if (x >= 40000) {
      n = 40000;
    } else if (x <= -40000) {
      n = -40000;
    } else {
      n = static_cast<int64_t>(std::nearbyint(x));
    }
  }
  const int16_t r = Saturate16(n);
  if (r < low) return low;
  if (r > high) return high;
  return r;
}

void SplitDegrees(double x, int16_t& whole, int16_t& minutes, int16_t& seconds) {
  if (std::isnan(x)) {
    whole = minutes = seconds = 0;
    return;
  }
  const bool negative = x < 0;
  double a = std::fabs(x);
  if (a >= 32768) {
    // Beyond the 16-bit range: the whole part saturates, the rest is dropped.
    whole = negative ? std::numeric_limits<int16_t>::min() : std::numeric_limits<int16_t>::max();
    minutes = seconds = 0;
    return;
  }
  int64_t w = TruncWide(a);
  a = (a - static_cast<double>(w)) * 60;
  int64_t m = TruncWide(a);
  int64_t s = RoundClamp((a - static_cast<double>(m)) * 60, 0, 60);
  if (s == 60) {
    s = 0;
    m = m + 1;
    if (m == 60) {
      m = 0;
      w = w + 1;
    }
  }
  if (negative) {
    // With whole units the sign goes on them. An angle of less than a degree south or west has
    // none, so the minutes and the seconds both carry the sign: the settings block adds them as
    // they stand when the degrees are 0, so 0 -59 -59 reads back as -(59 + 59 / 60) minutes.
    if (w != 0) {
      w = -w;
    } else {
      m = -m;
      s = -s;
    }
  }
  if (w > std::numeric_limits<int16_t>::max()) {
    w = std::numeric_limits<int16_t>::max();
    m = s = 0;
  } else if (w < std::numeric_limits<int16_t>::min()) {
    w = std::numeric_limits<int16_t>::min();
    m = s = 0;
  }
  whole = static_cast<int16_t>(w);
  minutes = static_cast<int16_t>(m);
  seconds = static_cast<int16_t>(s);
}

}  // namespace zq
