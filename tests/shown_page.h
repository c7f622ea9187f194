// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's shown page as the tests compare it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/program_state.h"
#include "pc/video.h"

namespace test_page {

// Every pixel value of the chart's shown page, row after row.
inline std::vector<uint8_t> ShownPixels() {
  std::vector<uint8_t> pixels;
  for (int row = 0; row < zq::screen_height; ++row)
    for (int column = 0; column < zq::screen_width; ++column)
      pixels.push_back(zq::ReadPixel(zq::visible_page, column, row));
  return pixels;
}

}  // namespace test_page
