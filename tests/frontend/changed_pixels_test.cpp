// SPDX-License-Identifier: GPL-3.0-or-later
// A row of colour values brought up to date pixel by pixel: the same row as colouring it whole.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "frontend/host_support.h"

namespace zq {
namespace {

TEST(ColourChangedPixelsTest, GivesTheRowColouredWholeAndKeepsTheNewValues) {
  std::array<uint32_t, 256> colours{};
  for (size_t i = 0; i < colours.size(); ++i) colours[i] = 0x010203u * static_cast<uint32_t>(i);
  struct Case {
    size_t width;
    std::vector<size_t> changed;  // columns whose value changes
  };
  const Case cases[] = {
      {0, {}},
      {5, {0, 4}},    // shorter than a block of eight
      {8, {7}},       // the last of a whole block
      {13, {8, 12}},  // the tail after a block
      {16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {640, {0, 7, 8, 319, 632, 639}},  // 7 and 8 in two blocks, one run
      {640, {}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> before(c.width), now(c.width);
    for (size_t x = 0; x < c.width; ++x) before[x] = now[x] = static_cast<uint8_t>(x * 7);
    for (const size_t x : c.changed) now[x] = static_cast<uint8_t>(now[x] + 100);
    std::vector<uint32_t> row(c.width);
    for (size_t x = 0; x < c.width; ++x) row[x] = colours[before[x]];
    std::vector<ColumnSpan> runs;
    ColourChangedPixels(now.data(), before.data(), c.width, colours, row.data(), &runs);
    for (size_t x = 0; x < c.width; ++x) {
      EXPECT_EQ(row[x], colours[now[x]]) << "width " << c.width << ", column " << x;
      EXPECT_EQ(before[x], now[x]) << "width " << c.width << ", column " << x;
    }
    // The runs are those of the changed columns, neighbours joined (across blocks too).
    std::vector<ColumnSpan> expected;
    for (const size_t x : c.changed) {
      const int column = static_cast<int>(x);
      if (!expected.empty() && expected.back().last == column - 1)
        expected.back().last = column;
      else
        expected.push_back(ColumnSpan{column, column});
    }
    ASSERT_EQ(runs.size(), expected.size()) << "width " << c.width;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].first, expected[i].first) << "width " << c.width << ", run " << i;
      EXPECT_EQ(runs[i].last, expected[i].last) << "width " << c.width << ", run " << i;
    }
  }
}

}  // namespace
}  // namespace zq
