// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/found_mark.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "astro/object_place.h"
#include "chart/primitives.h"
#include "chart/projection.h"
#include "core/name_index.h"
#include "core/program_state.h"
#include "pc/video.h"

namespace zq {

namespace {

// The strokes run from this many pixels off the object to the outer distance (across; up and
// down scaled by the pixel aspect, so that they look as long), clear of a star's symbol; the
// Moon's disc pushes them out by its radius.
constexpr int kInner = 5;
constexpr int kOuter = 11;
// The status lines take the first columns of the top rows.
constexpr int kStatusColumns = 14;
constexpr int kMostRows = 6;
constexpr int kStrokeColour = 12;  // light red
constexpr int kTextColour = 15;

// Plots four strokes around the object, one for each direction: with inner 5, d runs from 5 to 11,
// and a larger inner moves the strokes outward without changing their length.
void DrawStrokes(int16_t x, int16_t y, int inner) {
  const int value = colour_map[kStrokeColour];
  const double aspect = static_cast<double>(pixel_aspect);
  for (int d = inner; d <= inner + kOuter - kInner; ++d) {
    PlotPixel(draw_page, x + d, y, value);
    PlotPixel(draw_page, x - d, y, value);
    // With an aspect of 0.8, a distance of 10 across becomes 8 rows up or down.
    const int up = static_cast<int>(std::lround(d * aspect));
    PlotPixel(draw_page, x, y + up, value);
    PlotPixel(draw_page, x, y - up, value);
  }
}

void WriteRows(const std::vector<std::string>& rows) {
  const int column = FoundTextColumn();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t i = 0; i < rows[r].size(); ++i) {
      SetCursorPosition(column + static_cast<int>(i), static_cast<int>(r), draw_page);
      WriteCharAttribute(static_cast<uint8_t>(rows[r][i]),
                         static_cast<uint8_t>(colour_map[kTextColour]), draw_page, 1);
    }
  }
}

}  // namespace

// Fills each row with as many pieces as fit before starting the next. With width 10 and a
// one-blank separator, "Alpha" and "Beta" share a row (5 + 1 + 4 = 10), and "Gamma" opens a new
// one.
std::vector<std::string> FlowPieces(const std::vector<std::string>& pieces, int width,
                                    std::string_view separator, int max_rows) {
  std::vector<std::string> rows;
  // Tested before the cast below, which would turn a negative width into a huge unsigned one.
  if (width <= 0 || max_rows <= 0) return rows;
  const auto w = static_cast<std::size_t>(width);
  std::string row;
  for (const std::string& whole : pieces) {
    // A piece longer than a whole row is cut to the width; its tail is dropped, not carried over.
    const std::string piece = whole.substr(0, w);
    if (!row.empty() && row.size() + separator.size() + piece.size() > w) {
      rows.push_back(row);
      row.clear();
      // The last allowed row is full, so this piece and all later ones are left out.
      if (static_cast<int>(rows.size()) == max_rows) return rows;
    }
    if (!row.empty()) row += separator;
    row += piece;
  }
  if (!row.empty()) rows.push_back(row);
  return rows;
}

std::vector<std::string> FlowWords(const std::string& text, int width, int max_rows) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at < text.size();) {
    // After the last word find returns npos, which min turns into the text's length, so the loop
    // ends. Where blanks follow each other, blank equals at and no empty word is stored.
    const std::size_t blank = std::min(text.find(' ', at), text.size());
    if (blank > at) words.push_back(text.substr(at, blank - at));
    at = blank + 1;
  }
  return FlowPieces(words, width, " ", max_rows);
}

int FoundTextColumn() {
  return kStatusColumns;
}

// Marks the found object and writes its text line. ProjectObject takes its input from object_ra
// and object_dec, so these are overwritten with the sighting first. When the projection fails only
// the strokes are skipped; the text still appears in a graphics mode.
void DrawFoundMark() {
  if (found_object.object.kind == ObjectKind::kNone) return;
  Sighting sighting;
  if (!SightObject(found_object.object, sighting)) return;
  object_ra = sighting.ra;
  object_dec = sighting.dec;
  int16_t x = 0, y = 0;
  if (ProjectObject(x, y)) {
    const bool moon = found_object.object.kind == ObjectKind::kMoon;
    DrawStrokes(x, y, moon ? kInner + disc_radius : kInner);
  }
  const VideoModeInfo* mode = FindVideoMode(screen_mode);
  if (mode == nullptr || !mode->graphics) return;
  // The text gets the columns right of the status lines: 66 of 80, or 26 of 40.
  WriteRows(FlowWords(SightingLine(found_object, sighting), mode->text_columns - kStatusColumns,
                      kMostRows));
}

}  // namespace zq
