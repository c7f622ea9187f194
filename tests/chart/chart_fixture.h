// SPDX-License-Identifier: GPL-3.0-or-later
// Shared helpers of the chart tests: a screen in a given mode, the pixels on it in chart
// coordinates, and figures written as rows of offsets.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <utility>

#include "chart/projection.h"
#include "core/program_state.h"
#include "pc/keyboard.h"
#include "pc/video.h"

namespace zq::chart_test {

using Point = std::pair<int, int>;  // chart x, chart y (y upwards)
using PointSet = std::set<Point>;
using PixelMap = std::map<Point, int>;  // point -> pixel value

// Fresh program state on the classic sky (the computations the tests compare with), the screen
// geometry of `mode` and a cleared screen in that mode.
inline void StartScreen(int mode, int shade = 1) {
  ResetProgramState();
  precise_sky = 0;
  ClearKeys();
  screen_mode = static_cast<int16_t>(mode);
  scale_shade = static_cast<int16_t>(shade);
  SetScreenGeometry();
  SetVideoMode(mode);
}

// Every non-zero pixel of `page` in chart coordinates (y = screen_height - row).
inline PixelMap ScreenPixels(int page = 0) {
  PixelMap out;
  for (int row = 0; row < screen_height; ++row)
    for (int column = 0; column < screen_width; ++column) {
      const int v = ReadPixel(page, column, row);
      if (v != 0) out[{column, screen_height - row}] = v;
    }
  return out;
}

inline PointSet Points(const PixelMap& pixels) {
  PointSet out;
  for (const auto& [p, v] : pixels) out.insert(p);
  return out;
}

// The pixels of `pixels` as offsets from (x, y).
inline PointSet Offsets(const PixelMap& pixels, int x, int y) {
  PointSet out;
  for (const auto& [p, v] : pixels) out.insert({p.first - x, p.second - y});
  return out;
}

// Parses a figure written as "+4: -2, +2; +2: -1..+1; 0: 0" (row, then the x offsets and
// runs of that row) into its offsets.
inline PointSet Figure(const std::string& text) {
  PointSet out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(';', pos);
    if (end == std::string::npos) end = text.size();
    const std::string row = text.substr(pos, end - pos);
    const size_t colon = row.find(':');
    const int dy = std::stoi(row.substr(0, colon));
    size_t item = colon + 1;
    while (item < row.size()) {
      size_t comma = row.find(',', item);
      if (comma == std::string::npos) comma = row.size();
      const std::string part = row.substr(item, comma - item);
      const size_t dots = part.find("..");
      const int first = std::stoi(part.substr(0, dots));
      const int last = dots == std::string::npos ? first : std::stoi(part.substr(dots + 2));
      for (int dx = first; dx <= last; ++dx) out.insert({dx, dy});
      item = comma + 1;
    }
    pos = end + 1;
  }
  return out;
}

// Puts into object_ra and object_dec the position that stands at zenith distance z and
// azimuth a (radians, from south towards west) for the current latitude and sidereal time.
inline void PlaceAt(double z, double a) {
  const double phi = latitude;
  const double sin_dec = std::sin(phi) * std::cos(z) - std::cos(phi) * std::sin(z) * std::cos(a);
  const double dec = std::asin(sin_dec);
  const double h =
      std::atan2(std::sin(z) * std::sin(a),
                 std::cos(z) * std::cos(phi) + std::sin(z) * std::cos(a) * std::sin(phi));
  object_dec = dec;
  object_ra = std::numbers::pi * local_sidereal_time / 12 - h;
}

}  // namespace zq::chart_test
