// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/drawn_objects.h"

#include <array>

#include "core/program_state.h"

namespace zq {

namespace {

// Keeps a list of drawn objects for each of two display pages, in drawing order. Notes go to the
// list of draw_page while lookups name their page, so draw_page must be set before symbols are
// noted. Clearing a page before its new chart keeps the old chart's entries out of the searches.
std::array<std::vector<DrawnObject>, 2>& Tables() {
  static std::array<std::vector<DrawnObject>, 2> tables;
  return tables;
}

// Page 1 has its own table; every other number shares table 0.
std::vector<DrawnObject>& TableOf(int page) {
  return Tables()[page == 1 ? 1 : 0];
}

}  // namespace

bool SameObject(const DrawnObject& a, const DrawnObject& b) {
  return a.kind == b.kind && a.group == b.group && a.number == b.number;
}

void ClearDrawnObjects(int page) {
  TableOf(page).clear();
}

void NoteDrawnObject(DrawnKind kind, int16_t group, int16_t number, int16_t x, int16_t y) {
  TableOf(draw_page).push_back(DrawnObject{kind, group, number, x, y});
}

const std::vector<DrawnObject>& DrawnObjects(int page) {
  return TableOf(page);
}

// Writes found only on a hit, so the caller's value survives a false result.
bool NearestDrawnObject(int page, int column, int row, int radius, DrawnObject& found) {
  const int32_t x = column;
  // Chart y runs upwards: with 350 rows, row 100 is y 250.
  const int32_t y = screen_height - row;
  int32_t best = int32_t{radius} * radius + 1;
  bool any = false;
  for (const DrawnObject& object : TableOf(page)) {
    const int32_t dx = object.x - x, dy = object.y - y;
    const int32_t d = dx * dx + dy * dy;
    if (d <= best) {
      best = d;
      found = object;
      any = true;
    }
  }
  return any;
}

bool FindDrawnObject(int page, const DrawnObject& object, DrawnObject& found) {
  for (const DrawnObject& drawn : TableOf(page)) {
    if (SameObject(drawn, object)) {
      found = drawn;
      return true;
    }
  }
  return false;
}

}  // namespace zq
