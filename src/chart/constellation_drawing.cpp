// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/constellation_drawing.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "astro/star_places.h"
#include "chart/chart_text.h"
#include "chart/primitives.h"
#include "chart/projection.h"
#include "core/catalogues.h"
#include "core/constellations.h"
#include "core/program_state.h"

namespace zq {

namespace {

constexpr double kPi = std::numbers::pi;
// A figure point within this angle of a catalogue star is that star (0.1 degree).
const double kSnapCosine = std::cos(0.1 * kPi / 180);
// The widest stretch of a line's length by the projection that is still drawn, and the
// farthest zenith distance of its ends (160 degrees).
constexpr double kMostStretch = 4;
const double kFarthestCosine = std::cos(160 * kPi / 180);

// A figure point: its J2000 unit vector and the star it stands on (class and record), if any.
struct FigurePoint {
  double direction[3] = {};
  int star_class = 0;
  int star_record = -1;
};

struct FigureCache {
  const void* segments = nullptr;
  std::size_t segment_count = 0;
  int16_t stars = -1;
  std::vector<FigurePoint> ends;  // two per segment
};

FigurePoint MakePoint(const SkyPoint& place) {
  FigurePoint point;
  PlaceVector(place.ra, place.dec, point.direction);
  double best = kSnapCosine;
  for (int c = 1; c <= kStarClasses; ++c) {
    const std::vector<StarRecord>& block = star_block[c];
    const int count = std::min<int>(class_count[c], static_cast<int>(block.size()));
    for (int i = 0; i < count; ++i) {
      const double* d = block[i].direction;
      const double dot =
          d[0] * point.direction[0] + d[1] * point.direction[1] + d[2] * point.direction[2];
      if (dot > best) {
        best = dot;
        point.star_class = c;
        point.star_record = i;
      }
    }
  }
  return point;
}

// The figure points of the tables as they stand, found again when a catalogue was read.
const std::vector<FigurePoint>& FigureEnds() {
  static FigureCache cache;
  if (cache.segments != figure_segments.data() || cache.segment_count != figure_segments.size() ||
      cache.stars != star_total) {
    cache.segments = figure_segments.data();
    cache.segment_count = figure_segments.size();
    cache.stars = star_total;
    cache.ends.clear();
    cache.ends.reserve(2 * figure_segments.size());
    for (const FigureSegment& segment : figure_segments) {
      cache.ends.push_back(MakePoint(segment.from));
      cache.ends.push_back(MakePoint(segment.to));
    }
  }
  return cache.ends;
}

// A place of the chart for a J2000 direction, taken as the stars are.
struct Projected {
  bool ok = false;
  int16_t x = 0, y = 0;
  double cos_zenith = 0;
};

Projected ProjectDirection(const CatalogueCarry& carry, const double direction[3], double ra0,
                           double dec0) {
  static constexpr double kStill[3] = {0, 0, 0};
  if (carry.carried) {
    CarryPlace(carry.frame, direction, kStill, object_ra, object_dec);
  } else {
    object_ra = ra0;
    object_dec = dec0;
  }
  Projected p;
  p.ok = ProjectObject(p.x, p.y);
  p.cos_zenith = cos_zenith_distance;
  return p;
}

Projected ProjectFigurePoint(const CatalogueCarry& carry, const FigurePoint& point,
                             const SkyPoint& place) {
  if (point.star_record >= 0) {
    PlaceStar(carry, star_block[point.star_class][point.star_record], object_ra, object_dec);
    Projected p;
    p.ok = ProjectObject(p.x, p.y);
    p.cos_zenith = cos_zenith_distance;
    return p;
  }
  return ProjectDirection(carry, point.direction, place.ra, place.dec);
}

// Whether the line between two projected places (their directions a and b) is drawn: both ends
// within 160 degrees of the zenith, the chart length at most four times the sky length.
bool Drawable(const Projected& p, const Projected& q, const double a[3], const double b[3]) {
  if (!p.ok || !q.ok || p.cos_zenith < kFarthestCosine || q.cos_zenith < kFarthestCosine)
    return false;
  const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  const double sky = std::acos(std::fmax(-1.0, std::fmin(1.0, dot)));
  const double scale = chart_radius * magnification * 2 / kPi;  // pixels per radian
  const double dx = p.x - q.x, dy = (p.y - q.y) / static_cast<double>(pixel_aspect);
  return std::hypot(dx, dy) <= kMostStretch * sky * scale + 2;
}

// A line with every third pixel set, from (x1, y1) to (x2, y2), clipped to the screen.
void DrawDottedLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int value) {
  if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 >= screen_width && x2 >= screen_width) ||
      (y1 >= screen_height && y2 >= screen_height))
    return;
  const int32_t steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
  if (steps == 0) {
    PlotPixel(draw_page, x1, y1, value);
    return;
  }
  for (int32_t k = 0; k <= steps; k += 3) {
    const int32_t x = x1 + static_cast<int32_t>(std::lround(double(x2 - x1) * k / steps));
    const int32_t y = y1 + static_cast<int32_t>(std::lround(double(y2 - y1) * k / steps));
    PlotPixel(draw_page, x, y, value);
  }
}

}  // namespace

int FigureValue() {
  // Pixel value 1 is blue on the colour screens, cyan on the 320-pixel one, the dim grey of the
  // monochrome EGA screen and the one colour of the monochrome CGA screen.
  return 1;
}

int BoundaryValue() {
  return colour_map[8] != 0 ? colour_map[8] : 1;
}

int NameValue() {
  return colour_map[3];
}

void DrawConstellationFigures() {
  const std::vector<FigurePoint>& ends = FigureEnds();
  const CatalogueCarry carry = StarCarryOfChart();
  const int value = FigureValue();
  for (std::size_t s = 0; s < figure_segments.size(); ++s) {
    const FigureSegment& segment = figure_segments[s];
    const FigurePoint& a = ends[2 * s];
    const FigurePoint& b = ends[2 * s + 1];
    const Projected p = ProjectFigurePoint(carry, a, segment.from);
    const Projected q = ProjectFigurePoint(carry, b, segment.to);
    if (Drawable(p, q, a.direction, b.direction)) DrawLine(draw_page, p.x, p.y, q.x, q.y, value);
  }
}

void DrawConstellationBoundaries() {
  const CatalogueCarry carry = StarCarryOfChart();
  const int value = BoundaryValue();
  for (const BoundaryRing& ring : boundary_rings) {
    double previous_direction[3] = {};
    Projected previous;
    for (std::size_t k = 0; k < ring.points.size(); ++k) {
      double direction[3];
      PlaceVector(ring.points[k].ra, ring.points[k].dec, direction);
      const Projected now =
          ProjectDirection(carry, direction, ring.points[k].ra, ring.points[k].dec);
      if (k > 0 && Drawable(previous, now, previous_direction, direction))
        DrawDottedLine(previous.x, previous.y, now.x, now.y, value);
      previous = now;
      for (int i = 0; i < 3; ++i) previous_direction[i] = direction[i];
    }
  }
}

void DrawConstellationNames() {
  const CatalogueCarry carry = StarCarryOfChart();
  LabelSpace& space = ChartLabelSpace();
  const int h = ChartTextHeight();
  for (const ConstellationRecord& record : constellation_table) {
    for (const ConstellationLabel& label : record.labels) {
      const std::string& text = label.text.empty() ? record.name : label.text;
      double direction[3];
      PlaceVector(label.place.ra, label.place.dec, direction);
      const Projected p = ProjectDirection(carry, direction, label.place.ra, label.place.dec);
      if (!p.ok) continue;
      const int32_t w = ChartTextWidth(text);
      const ChartBox box{p.x - w / 2, p.y - h / 2, p.x - w / 2 + w - 1, p.y - h / 2 + h - 1};
      if (space.Take(box)) DrawChartText(draw_page, box.left, box.top, text, NameValue());
    }
  }
}

}  // namespace zq
