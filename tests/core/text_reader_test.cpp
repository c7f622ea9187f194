// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace zq {
namespace {

// Every real the reader takes is the double strtod makes of it, to the bit: the quick way for
// short numbers and the long way past its edges (2^53 digits, powers of ten beyond 22).
TEST(TextReaderTest, RealsAreTheDoublesOfTheirDecimals) {
  const char* const cases[] = {
      "0",
      "-0",
      "+0.0",
      "0.1",
      "-4.35",
      "22639.55",
      "412529.61",
      "0.000123",
      "123.456e-5",
      "1e22",
      "1E+22",
      "1e23",
      "1e-22",
      "1e-23",
      "9007199254740991",
      "9007199254740993",
      "900719925474099.1",
      "4503599627370497.5",
      "0.30000000000000004",
      "1.7976931348623157e308",
      "5e-324",
      "00012.50",
      "1.000000000000000000001",
      "-270.000000",
      "3.62767041756",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    double value = 1234.5;
    ASSERT_TRUE(ParseReal(text, value));
    const double expected = std::strtod(text, nullptr);
    EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << value << " against " << expected;
  }
}

TEST(TextReaderTest, RealsOfAnotherSyntaxOrOutOfRangeAreRefused) {
  for (const char* text : {"", "-", ".", "1e", "1e+", "1.2.3", "1x", "e5", "1e400", "-1e400"}) {
    SCOPED_TRACE(text);
    double value = 7;
    EXPECT_FALSE(ParseReal(text, value));
    EXPECT_EQ(value, 7);
  }
}

}  // namespace
}  // namespace zq
