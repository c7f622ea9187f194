// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/labels.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "chart/chart_rounding.h"
#include "chart/chart_text.h"
#include "core/chart_extras.h"
#include "core/program_state.h"

namespace zq {

namespace {

// Writes names beside the symbols noted for draw_page and the compass letters inside the horizon
// circle. DrawLabels picks from the noted objects, sorts them by importance and lets PlaceLabel
// try each against the shared ChartLabelSpace, where an earlier box keeps its place.
// DrawCompassPoints takes boxes in the same space, so labels drawn after it keep clear of the
// letters.
constexpr double kPi = std::numbers::pi;

// The minor planets by their numbers, as asteroid.osc numbers its lines.
constexpr const char* kMinorPlanetNames[kAsteroidCount + 1] = {
    "", "Ceres", "Pallas", "Juno", "Vesta", "Astraea", "Hebe", "Iris", "Flora", "Metis", "Hygiea"};

// How far from the object's pixel a label begins: clear of the largest symbols.
constexpr int kBaseGap = 5;

// The sort key of DrawLabels: a smaller rank is placed earlier, so on a crowded chart the higher
// ranks are the ones left without room.
int Priority(const DrawnObject& object) {
  switch (object.kind) {
    case DrawnKind::kBody:
      return object.number == 1 ? 0 : 2;
    case DrawnKind::kMoon:
      return 1;
    case DrawnKind::kAsteroid:
      return 3;
    case DrawnKind::kStar:
      return 4;
    case DrawnKind::kMessier:
      return 5;
  }
  return 6;
}

// Only stars are filtered. Magnitudes fall as brightness grows, so with a limit of 2.0 a star of
// 1.5 is labelled and one of 2.5 is not.
bool Labelled(const DrawnObject& object) {
  if (object.kind != DrawnKind::kStar) return true;
  const std::vector<StarRecord>& block = star_block[object.group];
  if (object.number < 0 || static_cast<std::size_t>(object.number) >= block.size()) return false;
  return block[object.number].magnitude <= chart_extras.label_limit;
}

// Places one label: right, left, above, below its pixel.
void PlaceLabel(const DrawnObject& object, LabelSpace& space) {
  const std::string text = LabelText(object);
  if (text.empty()) return;
  const int32_t w = ChartTextWidth(text), h = ChartTextHeight();
  const int32_t x = object.x, y = object.y;
  // Chart y grows upwards, so the box's top row is y + half; a text 8 rows high covers y - 3 to y
  // + 4.
  const int32_t half = h / 2;
  // Clear of the symbol: the Sun's circle and the Moon's disc are the largest.
  const bool disc =
      object.kind == DrawnKind::kMoon || (object.kind == DrawnKind::kBody && object.number == 1);
  const int32_t kLabelGap = disc ? disc_radius + 5 : kBaseGap;
  // Box edges are inclusive, hence the ones added and subtracted: with x = 100, a gap of 5 and a
  // width of 32, the right box spans 105 to 136 and the left one 64 to 95.
  const ChartBox tries[] = {
      {x + kLabelGap, y + half - h + 1, x + kLabelGap + w - 1, y + half},
      {x - kLabelGap - w + 1, y + half - h + 1, x - kLabelGap, y + half},
      {x - w / 2, y + kLabelGap, x - w / 2 + w - 1, y + kLabelGap + h - 1},
      {x - w / 2, y - kLabelGap - h + 1, x - w / 2 + w - 1, y - kLabelGap},
  };
  for (const ChartBox& box : tries) {
    // The first free box ends the search; when all four are refused the object simply stays
    // unlabelled.
    if (space.Take(box)) {
      DrawChartText(draw_page, box.left, box.top, text, LabelValue());
      return;
    }
  }
}

}  // namespace

int LabelValue() {
  return colour_map[7];
}

int CompassValue() {
  return colour_map[14];
}

// An object whose number or group lies outside its table gets an empty text, which PlaceLabel
// takes as nothing to draw.
std::string LabelText(const DrawnObject& object) {
  switch (object.kind) {
    case DrawnKind::kBody:
      if (object.number >= 1 && object.number <= kBodyCount)
        return planet_table[object.number].name;
      return "";
    case DrawnKind::kMoon:
      return "Moon";
    case DrawnKind::kAsteroid:
      if (object.number >= 1 && object.number <= kAsteroidCount)
        return kMinorPlanetNames[object.number];
      return "";
    case DrawnKind::kMessier:
      return "M" + std::to_string(object.number);
    case DrawnKind::kStar: {
      if (object.group < 1 || object.group > kStarClasses) return "";
      const std::vector<StarRecord>& block = star_block[object.group];
      if (object.number < 0 || static_cast<std::size_t>(object.number) >= block.size()) return "";
      std::string name = block[object.number].name;
      // Star names carry underscores for spaces, so "Alpha_Cen" would be shown as "Alpha Cen".
      for (char& c : name) {
        if (c == '_') c = ' ';
      }
      return name;
    }
  }
  return "";
}

void DrawLabels() {
  LabelSpace& space = ChartLabelSpace();
  // The status lines at the top left (two text rows of 14 characters).
  const int32_t h = ChartTextHeight();
  // Taken before any label is tried, so that none lands in this corner; the result does not matter
  // here.
  space.Take({0, screen_height - 2 * h, 14 * 8 - 1, screen_height - 1});
  // Static only to reuse its storage from chart to chart. The pointers refer to the table's own
  // entries, so the table must not change until the last label is placed.
  static std::vector<const DrawnObject*> order;
  order.clear();
  for (const DrawnObject& object : DrawnObjects(draw_page)) {
    if (Labelled(object)) order.push_back(&object);
  }
  // Stable, so equal ranks keep the order in which they were noted; DrawStars notes its stars
  // class by class, from class 1 up.
  std::stable_sort(order.begin(), order.end(), [](const DrawnObject* a, const DrawnObject* b) {
    return Priority(*a) < Priority(*b);
  });
  for (const DrawnObject* object : order) PlaceLabel(*object, space);
}

void DrawCompassPoints() {
  static constexpr struct {
    const char* letter;
    double azimuth;  // degrees from the south, positive towards the west
  } kPoints[] = {{"N", 180}, {"E", -90}, {"S", 0}, {"W", 90}};
  const double horizon = chart_radius * magnification;
  // The same vertical offset as in ProjectObject, so the letters follow the projected sky. At a
  // centre altitude of 45 degrees it is minus half the horizon radius, which puts the zenith that
  // far above the chart centre.
  const double o = chart_radius * (2 * centre_altitude / kPi - 1) * magnification;
  const int h = ChartTextHeight();
  // The letter's centre lies inside the circle by its own size.
  const double r = horizon - 8;
  if (r <= 0) return;
  for (const auto& point : kPoints) {
    // Facing south (centre_azimuth 0), S has turn 0 and falls straight below the zenith, while W
    // has turn 90 degrees and falls to its right.
    const double turn = point.azimuth * kPi / 180 - centre_azimuth;
    const double cx = chart_centre_x + r * std::sin(turn);
    const double cy = chart_centre_y - pixel_aspect * (r * std::cos(turn) + o);
    // Written as a negated test so that a NaN is skipped too; it also keeps lround within range at
    // large magnifications.
    if (!(std::fabs(cx) < 30000 && std::fabs(cy) < 30000)) continue;
    const int32_t left = static_cast<int32_t>(std::lround(cx)) - 4;
    const int32_t top = static_cast<int32_t>(std::lround(cy)) + h / 2;
    // The letter is drawn even if its box is refused; taking it serves to keep later labels away.
    ChartLabelSpace().Take({left, top - h + 1, left + 7, top});
    DrawChartText(draw_page, left, top, point.letter, CompassValue());
  }
}

}  // namespace zq
