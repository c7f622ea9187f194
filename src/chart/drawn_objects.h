// SPDX-License-Identifier: GPL-3.0-or-later
// What is where on a drawn chart: the pixel and the identity of every object the chart drew,
// one table for each display page. The symbol loops note each object they draw (one call,
// NoteDrawnObject); labels, identify and the marks read the table of their page.
#pragma once

#include <cstdint>
#include <vector>

namespace zq {

enum class DrawnKind : uint8_t { kStar, kMessier, kBody, kAsteroid, kMoon };

struct DrawnObject {
  DrawnKind kind = DrawnKind::kStar;
  int16_t group = 0;     // stars: the magnitude class 1..6 of star_block
  int16_t number = 0;    // stars: the record 0.. of the class; Messier 1..109; bodies 1..9
                         // (Sun, Mercury .. Pluto); asteroids 1..10; the Moon 0
  int16_t x = 0, y = 0;  // chart coordinates
  bool operator==(const DrawnObject&) const = default;
};

// Same object (the kind and the numbers), wherever it was drawn.
bool SameObject(const DrawnObject& a, const DrawnObject& b);

// Empties the table of `page` (a new chart on it begins).
void ClearDrawnObjects(int page);
// Notes an object drawn at (x, y) on draw_page.
void NoteDrawnObject(DrawnKind kind, int16_t group, int16_t number, int16_t x, int16_t y);
const std::vector<DrawnObject>& DrawnObjects(int page);

// The object of `page` nearest to the screen pixel (column, row) (origin at the top left)
// within `radius` pixels; false when there is none that near. Later drawings win ties, as they
// lie on top.
bool NearestDrawnObject(int page, int column, int row, int radius, DrawnObject& found);

// The same object on `page` now (after a new chart), false when it is not drawn there.
bool FindDrawnObject(int page, const DrawnObject& object, DrawnObject& found);

}  // namespace zq
