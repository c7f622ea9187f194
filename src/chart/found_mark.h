// SPDX-License-Identifier: GPL-3.0-or-later
// The object found by name (found_object, core/name_index.h) marked on the chart being drawn:
// four short strokes pointing at it from left, right, above and below, in light red (what the
// screen type shows for it), and in the top right corner what it is and where it stands at the
// chart's instant (the status lines keep the top left).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zq {

// Called once the chart is drawn (after the Moon); nothing without a found object, or when the
// object has no place at the chart's instant.
void DrawFoundMark();

// The words of `text` in rows of at most `width` characters (a longer word is cut), at most
// `max_rows` rows.
std::vector<std::string> FlowWords(const std::string& text, int width, int max_rows);
// The pieces in rows of at most `width` characters, `separator` between the pieces of a row; a
// piece is never split (one longer than a row is cut); at most `max_rows` rows.
std::vector<std::string> FlowPieces(const std::vector<std::string>& pieces, int width,
                                    std::string_view separator, int max_rows);

// The first text column of the rows that DrawFoundMark writes; they run to the last column.
int FoundTextColumn();

}  // namespace zq
