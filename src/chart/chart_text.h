// SPDX-License-Identifier: GPL-3.0-or-later
// Text drawn into the chart at any pixel, in the chart's own font (the character cells of the
// screen mode: 8 x 8 on the 200-row screens, 8 x 14 on the 350-row ones), and the boxes that
// keep labels from overwriting each other.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zq {

// The glyph size of the chart's font in pixels.
int ChartTextWidth(std::string_view text);
int ChartTextHeight();

// Draws `text` with its top left pixel at chart coordinates (left, top) (y upwards, so the
// glyphs run down from `top`), only the glyphs' set pixels, clipped at the screen's edges.
void DrawChartText(int page, int32_t left, int32_t top, std::string_view text, int value);

// A rectangle of chart coordinates, both corners inside.
struct ChartBox {
  int32_t left = 0, bottom = 0, right = 0, top = 0;
};
bool BoxesOverlap(const ChartBox& a, const ChartBox& b);

// The boxes taken by the labels of one chart. Take() refuses a box that meets one taken before
// or leaves the screen.
class LabelSpace {
 public:
  void Clear() { boxes_.clear(); }
  bool Free(const ChartBox& box) const;
  bool Take(const ChartBox& box);
  const std::vector<ChartBox>& Boxes() const { return boxes_; }

 private:
  std::vector<ChartBox> boxes_;
};

// The label space of the chart being drawn (filled by the labels, then the names).
LabelSpace& ChartLabelSpace();

}  // namespace zq
