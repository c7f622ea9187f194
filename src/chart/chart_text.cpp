// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chart_text.h"

#include "core/program_state.h"
#include "pc/font.h"
#include "pc/video.h"

namespace zq {

namespace {

// Draws text into the chart as pixels and records which rectangles labels occupy. A character is 8
// pixels wide and the height follows the current screen mode, so a caller can size a box from its
// text, claim it with Take and draw once that succeeds; drawing itself does not look at the boxes.
// ChartLabelSpace hands out one shared object, which keeps its boxes until Clear.
constexpr int kGlyphWidth = 8;

int CellHeight() {
  const VideoModeInfo* info = FindVideoMode(screen_mode);
  return info && info->graphics ? info->cell_height : 8;
}

}  // namespace

int ChartTextWidth(std::string_view text) {
  return static_cast<int>(text.size()) * kGlyphWidth;
}

int ChartTextHeight() {
  return CellHeight();
}

void DrawChartText(int page, int32_t left, int32_t top, std::string_view text, int value) {
  const int height = CellHeight();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const uint8_t* rows = GlyphRows(height, static_cast<uint8_t>(text[i]));
    const int32_t x0 = left + static_cast<int32_t>(i) * kGlyphWidth;
    if (x0 + kGlyphWidth <= 0 || x0 >= screen_width) continue;
    // Chart rows 1 .. screen_height - 1 are on the screen, as PlotPixel has them: the glyph's
    // top row r = 0 is chart row `top`, screen row screen_height - top.
    const int32_t top_row = screen_height - top;
    // A glyph reaching above the screen loses its upper rows: with height 8 and top_row -3, first
    // becomes 4, and glyph rows 4 to 7 go to screen rows 1 to 4.
    int first = 0, count = height;
    if (top_row < 1) first = 1 - top_row;  // screen row 0 is chart row screen_height: dropped
    if (first >= count) continue;
    WritePixelBits(page, static_cast<int>(x0), static_cast<int>(top_row + first), rows + first,
                   count - first, value);
  }
}

// Boxes sharing a single pixel column count as overlapping: right 15 meets left 15 but not left
// 16.
bool BoxesOverlap(const ChartBox& a, const ChartBox& b) {
  return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

bool LabelSpace::Free(const ChartBox& box) const {
  if (box.left < 0 || box.bottom < 1 || box.right >= screen_width || box.top >= screen_height)
    return false;
  for (const ChartBox& taken : boxes_) {
    if (BoxesOverlap(taken, box)) return false;
  }
  return true;
}

bool LabelSpace::Take(const ChartBox& box) {
  if (!Free(box)) return false;
  boxes_.push_back(box);
  return true;
}

LabelSpace& ChartLabelSpace() {
  static LabelSpace space;
  return space;
}

}  // namespace zq
