// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/numeric.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace zq {

namespace {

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

double Frac(double x) {
  return x - std::trunc(x);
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

int16_t RoundWhole(double x) {
  return RoundClamp(x, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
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

double RadiansLessTurns(double degrees) {
  return 2 * std::numbers::pi * Frac(degrees / 360);
}

}  // namespace zq
