// SPDX-License-Identifier: GPL-3.0-or-later
// Rounding of chart arithmetic to whole pixels: to the nearest integer, halves to the even
// neighbour, with a check that the result fits the 16-bit chart coordinates.
//
// std::rint rounds exactly as std::nearbyint does (the current rounding mode, nearest with
// halves to even by default); it may also raise the inexact flag, which nothing reads. For long
// double it is one x87 instruction, where nearbyint saves and restores the whole floating-point
// environment, some forty times slower, on every projected point and every pixel of a circle.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace zq {

// std::rint(v) for a long double wider than a double, by way of the double nearest v: rounding
// to a double keeps v on its side of every half-integer below 2^52 (each is a double), so the
// whole number nearest it is v's unless the double lands on a half-integer itself. That one
// case, and values beyond 2^52, NaN and infinities, take std::rint(v). Where long double is a
// software type (WebAssembly's 128 bits) this is some ten times faster.
inline long double RintThroughDouble(long double v) {
  const double d = static_cast<double>(v);
  if (std::fabs(d) < 0x1p52 && d - std::floor(d) != 0.5) return std::rint(d);
  return std::rint(v);
}

// std::rint for the chart's long doubles: one instruction on the x87, through the double where
// long double is wider than the x87's.
inline long double RintLong(long double v) {
  if constexpr (std::numeric_limits<long double>::digits > 64) {
    return RintThroughDouble(v);
  } else {
    return std::rint(v);
  }
}

// Rounds v and stores it in out when the result is a finite value that fits 16 bits.
inline bool NearestInt16(long double v, int16_t& out) {
  const long double r = RintLong(v);
  if (!(r >= -32768.0L && r <= 32767.0L)) return false;  // also false for NaN
  out = static_cast<int16_t>(r);
  return true;
}

// NearestInt16(a * x, out) by way of the double product, where a long double product is slow
// (software): the double product lies within 2^-50 of its size of the exact one, and so of the
// long double one, so where it is farther than that from a half-integer the whole number
// nearest it is theirs. Nearer a half, and for what does not fit, the long double product
// decides.
inline bool NearestInt16OfProductThroughDouble(long double a, double x, int16_t& out) {
  const double p = static_cast<double>(a) * x;
  if (std::fabs(p) < 32000.0) {
    const double below = std::floor(p);
    const double fraction = p - below;
    if (std::fabs(fraction - 0.5) > std::fabs(p) * 0x1p-50 + 0x1p-60) {
      out = static_cast<int16_t>(fraction < 0.5 ? below : below + 1);
      return true;
    }
  }
  return NearestInt16(a * x, out);
}

// NearestInt16(a * x, out) as fast as the long double allows.
inline bool NearestInt16OfProduct(long double a, double x, int16_t& out) {
  if constexpr (std::numeric_limits<long double>::digits > 64) {
    return NearestInt16OfProductThroughDouble(a, x, out);
  } else {
    return NearestInt16(a * x, out);
  }
}

// Rounds v into a wide integer; values beyond +-2^30 (and NaN) are pinned to +-2^30, far off
// every screen, so that wide shape arithmetic stays defined.
inline int32_t NearestWide(long double v) {
  constexpr long double kLimit = 1073741824.0L;
  const long double r = RintLong(v);
  if (std::isnan(r)) return static_cast<int32_t>(kLimit);
  if (r > kLimit) return static_cast<int32_t>(kLimit);
  if (r < -kLimit) return -static_cast<int32_t>(kLimit);
  return static_cast<int32_t>(r);
}

// NearestWide(a * x) by way of the double product, as NearestInt16OfProductThroughDouble
// does it.
inline int32_t NearestWideOfProductThroughDouble(long double a, double x) {
  const double p = static_cast<double>(a) * x;
  if (std::fabs(p) < 1073741800.0) {
    const double below = std::floor(p);
    const double fraction = p - below;
    if (std::fabs(fraction - 0.5) > std::fabs(p) * 0x1p-50 + 0x1p-60)
      return static_cast<int32_t>(fraction < 0.5 ? below : below + 1);
  }
  return NearestWide(a * x);
}

// NearestWide(a * x) as fast as the long double allows.
inline int32_t NearestWideOfProduct(long double a, double x) {
  if constexpr (std::numeric_limits<long double>::digits > 64) {
    return NearestWideOfProductThroughDouble(a, x);
  } else {
    return NearestWide(a * x);
  }
}

// The sum of two wide coordinates, pinned to +-2^30 like NearestWide, so that a point offset
// from a far-off centre stays defined.
inline int32_t AddWide(int32_t a, int32_t b) {
  constexpr int64_t kLimit = int64_t{1} << 30;
  const int64_t sum = int64_t{a} + b;
  return static_cast<int32_t>(sum > kLimit ? kLimit : sum < -kLimit ? -kLimit : sum);
}

}  // namespace zq
