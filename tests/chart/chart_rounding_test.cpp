// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chart_rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace zq {
namespace {

// The rounding through the double against std::rint, where the double alone would round
// wrongly: just beside a half, on a half (ties to even), negative, past 2^52, not finite.
TEST(ChartRoundingTest, RintThroughDoubleEqualsRintOfTheLongDouble) {
  if (std::numeric_limits<long double>::digits <= std::numeric_limits<double>::digits)
    GTEST_SKIP() << "long double is a double here";
  const long double tiny = std::ldexp(1.0L, -60);  // lost in the double nearest 2.5 + tiny
  const long double cases[] = {
      0.0L,           -0.0L,           0.4L,         0.5L,         1.5L,      2.5L,     -2.5L,
      2.5L + tiny,    2.5L - tiny,     -2.5L - tiny, -2.5L + tiny, 31.49999L, 32767.5L, -32768.5L,
      0x1p52L + 0.5L, -0x1p53L - 1.0L, 1e30L,        -1e30L,
  };
  for (const long double v : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(v));
    const long double got = RintThroughDouble(v);
    EXPECT_EQ(got, std::rint(v));
    EXPECT_EQ(std::signbit(got), std::signbit(std::rint(v)));
  }
  EXPECT_TRUE(std::isnan(RintThroughDouble(std::numeric_limits<long double>::quiet_NaN())));
  EXPECT_EQ(RintThroughDouble(-std::numeric_limits<long double>::infinity()),
            -std::numeric_limits<long double>::infinity());
}

// The rounding of a product through the double against the long double product's: at random,
// at the pixel aspects of the screens, and just beside halves, where only the long double can
// tell.
TEST(ChartRoundingTest, ProductsRoundThroughTheDoubleAsTheLongDoubleProduct) {
  const long double aspects[] = {0.9200000000000728L, 0.4600000000000364L, 0.75L};
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> spread(-40000.0, 40000.0);
  for (const long double a : aspects) {
    SCOPED_TRACE(static_cast<double>(a));
    for (int i = 0; i < 20000; ++i) {
      const double x = i < 10000 ? spread(random) : (i - 15000) / a + 0.5 / a;  // near halves
      for (const double y : {x, std::nextafter(x, 1e9), std::nextafter(x, -1e9)}) {
        int16_t fast = 0, slow = 0;
        const bool fits = NearestInt16(a * y, slow);
        ASSERT_EQ(NearestInt16OfProductThroughDouble(a, y, fast), fits) << y;
        if (fits) {
          ASSERT_EQ(fast, slow) << y;
        }
        ASSERT_EQ(NearestWideOfProductThroughDouble(a, y), NearestWide(a * y)) << y;
        ASSERT_EQ(NearestWideOfProductThroughDouble(a, y * 30000), NearestWide(a * (y * 30000)))
            << y;
      }
    }
  }
  int16_t out = 0;
  EXPECT_FALSE(NearestInt16OfProductThroughDouble(0.75L, std::nan(""), out));
  EXPECT_FALSE(NearestInt16OfProductThroughDouble(0.75L, 1e9, out));
  EXPECT_EQ(NearestWideOfProductThroughDouble(0.75L, 1e12), 1 << 30);
  EXPECT_EQ(NearestWideOfProductThroughDouble(0.75L, std::nan("")), 1 << 30);
}

// The chart's roundings to whole pixels: halves to even, out of range refused or pinned.
TEST(ChartRoundingTest, PixelsRoundHalvesToEvenAndStayInRange) {
  struct Row {
    long double v;
    bool fits;
    int16_t nearest;
    int32_t wide;
  };
  const Row rows[] = {
      {2.5L, true, 2, 2},
      {3.5L, true, 4, 4},
      {-2.5L, true, -2, -2},
      {2.5L + std::ldexp(1.0L, -60), true, 3, 3},
      {32767.4L, true, 32767, 32767},
      {32767.5L, false, 0, 32768},
      {-32768.5L, true, -32768, -32768},
      {1e12L, false, 0, 1 << 30},
      {-1e12L, false, 0, -(1 << 30)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(r.v));
    int16_t out = 0;
    EXPECT_EQ(NearestInt16(r.v, out), r.fits);
    if (r.fits) {
      EXPECT_EQ(out, r.nearest);
    }
    EXPECT_EQ(NearestWide(r.v), r.wide);
  }
  int16_t out = 0;
  EXPECT_FALSE(NearestInt16(std::numeric_limits<long double>::quiet_NaN(), out));
}

}  // namespace
}  // namespace zq
