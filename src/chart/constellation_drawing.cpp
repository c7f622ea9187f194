// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/constellation_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

#include "astro/star_places.h"
#include "chart/chart_text.h"
#include "chart/drawn_objects.h"
#include "chart/primitives.h"
#include "chart/projection.h"
#include "core/catalogues.h"
#include "core/constellations.h"
#include "core/program_state.h"
#include "pc/video.h"

namespace zq {

namespace {

constexpr double kPi = std::numbers::pi;
// The widest stretch of a line's length by the projection that is still drawn, and the
// farthest zenith distance of its ends (160 degrees).
constexpr double kMostStretch = 4;
constexpr double kFarthest = 160 * kPi / 180;
// How far a point's chart place may lie from its catalogue direction as the zenith sees it: the
// aberration and, for a figure's star, its own motion over six thousand years.
constexpr double kBoundarySlack = 1 * kPi / 180;
constexpr double kFigureSlack = 10 * kPi / 180;

// A point `reach` radians from its farthest neighbour, `slack` as above, is left unprojected
// when the cosine of its zenith distance in the catalogue frame is below this: both ends of
// each of its lines are then below the horizon, and no line of it is drawn.
double CullCosine(double reach, double slack) {
  return -std::sin(std::fmin(reach + slack, kPi / 2));
}

// The chart's zenith in the frame of the catalogue places (J2000 when carried), so that the
// zenith distance of a catalogue direction is one dot product away.
std::array<double, 3> CatalogueZenith(const CatalogueCarry& carry) {
  const double t = kPi * local_sidereal_time / 12;
  const double z[3] = {cos_latitude * std::cos(t), cos_latitude * std::sin(t), sin_latitude};
  if (!carry.carried) return {z[0], z[1], z[2]};
  std::array<double, 3> w{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) w[i] += carry.frame.rotation[j][i] * z[j];
  }
  return w;
}

double Dot(const double a[3], const std::array<double, 3>& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// A figure point: its J2000 unit vector and the star it stands on (class and record), if any.
struct FigurePoint {
  double direction[3] = {};
  int star_class = 0;
  int star_record = -1;
};

// The figures as points, each once, and lines between them with their length on the sky.
struct FigureLine {
  int from = 0, to = 0;  // indexes into the points
  double sky = 0;        // radians
};
struct FigureCache {
  uint64_t generation = ~uint64_t{0};
  int16_t stars = -1;
  std::vector<FigurePoint> points;
  std::vector<SkyPoint> places;  // of the points
  std::vector<double> cull;      // of the points: CullCosine of their longest line
  std::vector<FigureLine> lines;
};

FigurePoint MakePoint(const SkyPoint& place, const StarLink& star) {
  FigurePoint point;
  PlaceVector(place.ra, place.dec, point.direction);
  if (star.star_class >= 1 && star.star_class <= kStarClasses && star.index >= 0 &&
      star.index < class_count[star.star_class] &&
      star.index < static_cast<int>(star_block[star.star_class].size())) {
    point.star_class = star.star_class;
    point.star_record = star.index;
  }
  return point;
}

double SkyAngle(const double a[3], const double b[3]) {
  const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  return std::acos(std::fmax(-1.0, std::fmin(1.0, dot)));
}

// For each of `count` points, CullCosine of the longest of its lines.
std::vector<double> Reaches(std::size_t count, const std::vector<FigureLine>& lines, double slack) {
  std::vector<double> reach(count, 0);
  for (const FigureLine& line : lines) {
    reach[line.from] = std::fmax(reach[line.from], line.sky);
    reach[line.to] = std::fmax(reach[line.to], line.sky);
  }
  for (double& r : reach) r = CullCosine(r, slack);
  return reach;
}

// The figures of the tables as they stand, made again when a catalogue was read.
const FigureCache& Figures() {
  static FigureCache cache;
  if (cache.generation != constellation_generation || cache.stars != star_total) {
    cache.generation = constellation_generation;
    cache.stars = star_total;
    cache.points.clear();
    cache.places.clear();
    cache.lines.clear();
    std::map<std::pair<double, double>, int> known;
    auto point_of = [&](const SkyPoint& place, const StarLink& star) {
      const auto [it, added] =
          known.emplace(std::make_pair(place.ra, place.dec), static_cast<int>(known.size()));
      if (added) {
        cache.points.push_back(MakePoint(place, star));
        cache.places.push_back(place);
      }
      return it->second;
    };
    for (const FigureSegment& segment : figure_segments) {
      FigureLine line;
      line.from = point_of(segment.from, segment.from_star);
      line.to = point_of(segment.to, segment.to_star);
      line.sky = SkyAngle(cache.points[line.from].direction, cache.points[line.to].direction);
      cache.lines.push_back(line);
    }
    cache.cull = Reaches(cache.points.size(), cache.lines, kFigureSlack);
  }
  return cache;
}

// The boundaries as points, each once, and the edges between them, each once (two neighbouring
// constellations share theirs).
struct BoundaryCache {
  uint64_t generation = ~uint64_t{0};
  std::vector<SkyPoint> places;
  std::vector<std::array<double, 3>> directions;
  std::vector<double> cull;  // of the places: CullCosine of their longest edge
  std::vector<FigureLine> edges;
};

const BoundaryCache& Boundaries() {
  static BoundaryCache cache;
  if (cache.generation == constellation_generation) return cache;
  cache.generation = constellation_generation;
  cache.places.clear();
  cache.directions.clear();
  cache.edges.clear();
  std::map<std::pair<double, double>, int> known;
  std::set<std::pair<int, int>> edges;
  for (const BoundaryRing& ring : boundary_rings) {
    int previous = -1;
    for (const SkyPoint& place : ring.points) {
      const auto [it, added] =
          known.emplace(std::make_pair(place.ra, place.dec), static_cast<int>(known.size()));
      if (added) {
        cache.places.push_back(place);
        std::array<double, 3> direction;
        PlaceVector(place.ra, place.dec, direction.data());
        cache.directions.push_back(direction);
      }
      const int now = it->second;
      if (previous >= 0 && previous != now &&
          edges.insert({std::min(previous, now), std::max(previous, now)}).second) {
        cache.edges.push_back(
            {previous, now,
             SkyAngle(cache.directions[previous].data(), cache.directions[now].data())});
      }
      previous = now;
    }
  }
  cache.cull = Reaches(cache.places.size(), cache.edges, kBoundarySlack);
  return cache;
}

// The unit vectors of the name places, in the order of the table and its labels, made again
// when a catalogue was read.
const std::vector<std::array<double, 3>>& NameDirections() {
  static uint64_t generation = ~uint64_t{0};
  static std::vector<std::array<double, 3>> directions;
  if (generation == constellation_generation) return directions;
  generation = constellation_generation;
  directions.clear();
  for (const ConstellationRecord& record : constellation_table) {
    for (const ConstellationLabel& label : record.labels) {
      std::array<double, 3> direction;
      PlaceVector(label.place.ra, label.place.dec, direction.data());
      directions.push_back(direction);
    }
  }
  return directions;
}

// A place of the chart for a J2000 direction, taken as the stars are.
struct Projected {
  bool ok = false;
  int16_t x = 0, y = 0;
  double zenith = 0;  // zenith distance, radians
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
  p.zenith = zenith_distance;
  return p;
}

// Where the stars of this chart were drawn: for class c and record i, the index into the
// page's table of drawn objects, or -1.
struct StarPixels {
  std::array<std::vector<int32_t>, kStarClasses + 1> index;
  const std::vector<DrawnObject>* table = nullptr;

  void Fill() {
    table = &DrawnObjects(draw_page);
    for (int c = 1; c <= kStarClasses; ++c) index[c].assign(std::max<int>(class_count[c], 0), -1);
    for (std::size_t k = 0; k < table->size(); ++k) {
      const DrawnObject& object = (*table)[k];
      if (object.kind != DrawnKind::kStar || object.group < 1 || object.group > kStarClasses)
        continue;
      std::vector<int32_t>& of_class = index[object.group];
      if (object.number >= 0 && object.number < static_cast<int>(of_class.size()))
        of_class[object.number] = static_cast<int32_t>(k);
    }
  }
};

// The zenith distance (radians) of a chart point, from its distance to the zenith's pixel.
double ZenithOfPixel(int16_t x, int16_t y) {
  const double scale = chart_radius * magnification * 2 / kPi;  // pixels per radian
  const double o = chart_radius * (2 * centre_altitude / kPi - 1) * magnification;
  const double zy = chart_centre_y - pixel_aspect * o;
  const double dx = x - chart_centre_x, dy = (y - zy) / static_cast<double>(pixel_aspect);
  return scale > 0 ? std::sqrt(dx * dx + dy * dy) / scale : 0;
}

Projected ProjectFigurePoint(const CatalogueCarry& carry, const FigurePoint& point,
                             const SkyPoint& place, const StarPixels& stars) {
  if (point.star_record >= 0) {
    const std::vector<int32_t>& of_class = stars.index[point.star_class];
    if (point.star_record < static_cast<int>(of_class.size()) && of_class[point.star_record] >= 0) {
      // Drawn: its pixel, as the star loop projected it.
      const DrawnObject& drawn = (*stars.table)[of_class[point.star_record]];
      Projected p;
      p.ok = true;
      p.x = drawn.x;
      p.y = drawn.y;
      p.zenith = ZenithOfPixel(drawn.x, drawn.y);
      return p;
    }
    PlaceStar(carry, star_block[point.star_class][point.star_record], object_ra, object_dec);
    Projected p;
    p.ok = ProjectObject(p.x, p.y);
    p.zenith = zenith_distance;
    return p;
  }
  return ProjectDirection(carry, point.direction, place.ra, place.dec);
}

// Whether the line between two projected places `sky` radians apart is drawn: one end above
// the horizon, both within 160 degrees of the zenith, the chart length at most four times the
// sky length.
bool Drawable(const Projected& p, const Projected& q, double sky) {
  if (!p.ok || !q.ok || p.zenith > kFarthest || q.zenith > kFarthest) return false;
  if (p.zenith > kPi / 2 && q.zenith > kPi / 2) return false;
  const double scale = chart_radius * magnification * 2 / kPi;  // pixels per radian
  const double dx = p.x - q.x, dy = (p.y - q.y) / static_cast<double>(pixel_aspect);
  const double most = kMostStretch * sky * scale + 2;
  return dx * dx + dy * dy <= most * most;
}

// Cuts the line from (x1, y1) to (x2, y2) to the screen (Liang and Barsky), so that no pixel
// off the screen is walked; false when no part of it is on the screen. An end on the screen
// stays where it is.
bool ClipToScreen(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
  auto on_screen = [](int32_t x, int32_t y) {
    return x >= 0 && x < screen_width && y >= 1 && y < screen_height;
  };
  if (on_screen(x1, y1) && on_screen(x2, y2)) return true;
  const double dx = x2 - x1, dy = y2 - y1;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {double(x1), double(screen_width - 1 - x1), double(y1 - 1),
                       double(screen_height - 1 - y1)};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  const int32_t ax = x1, ay = y1;
  if (t1 < 1) {
    x2 = ax + static_cast<int32_t>(std::lround(t1 * dx));
    y2 = ay + static_cast<int32_t>(std::lround(t1 * dy));
  }
  if (t0 > 0) {
    x1 = ax + static_cast<int32_t>(std::lround(t0 * dx));
    y1 = ay + static_cast<int32_t>(std::lround(t0 * dy));
  }
  return true;
}

// False for a line that lies wholly beyond one edge of the screen.
bool MayMeetScreen(const Projected& p, const Projected& q) {
  return !((p.x < 0 && q.x < 0) || (p.y < 1 && q.y < 1) ||
           (p.x >= screen_width && q.x >= screen_width) ||
           (p.y >= screen_height && q.y >= screen_height));
}

// A line of one pixel per column or row (the thinnest that has no gaps: Bresenham's), from
// (x1, y1) to (x2, y2) on the screen, below what is drawn; its ends are its first and last
// pixels.
void DrawFigureLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int value) {
  static std::vector<PixelPoint> points;
  points.clear();
  const int32_t dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int32_t sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int32_t error = dx + dy;
  for (int32_t x = x1, y = y1;;) {
    points.push_back({static_cast<int16_t>(x), static_cast<int16_t>(screen_height - y)});
    if (x == x2 && y == y2) break;
    const int32_t twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
  WritePixelsBelow(draw_page, points.data(), points.size(), value);
}

// A line with every third pixel set, from (x1, y1) to (x2, y2), below what is drawn.
void DrawDottedLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int value) {
  if (!ClipToScreen(x1, y1, x2, y2)) return;
  static std::vector<PixelPoint> points;
  points.clear();
  const int32_t steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
  for (int32_t k = 0; k <= steps; k += 3) {
    const int32_t x = steps == 0 ? x1 : x1 + (x2 - x1) * k / steps;
    const int32_t y = steps == 0 ? y1 : y1 + (y2 - y1) * k / steps;
    points.push_back({static_cast<int16_t>(x), static_cast<int16_t>(screen_height - y)});
  }
  WritePixelsBelow(draw_page, points.data(), points.size(), value);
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
  const FigureCache& figures = Figures();
  const CatalogueCarry carry = StarCarryOfChart();
  const int value = FigureValue();
  static StarPixels stars;
  stars.Fill();
  static std::vector<Projected> projected;
  projected.resize(figures.points.size());
  const std::array<double, 3> zenith = CatalogueZenith(carry);
  for (std::size_t k = 0; k < figures.points.size(); ++k) {
    projected[k] = Dot(figures.points[k].direction, zenith) < figures.cull[k]
                       ? Projected{}
                       : ProjectFigurePoint(carry, figures.points[k], figures.places[k], stars);
  }
  for (const FigureLine& line : figures.lines) {
    const Projected& p = projected[line.from];
    const Projected& q = projected[line.to];
    if (!MayMeetScreen(p, q) || !Drawable(p, q, line.sky)) continue;
    int32_t x1 = p.x, y1 = p.y, x2 = q.x, y2 = q.y;
    if (ClipToScreen(x1, y1, x2, y2)) DrawFigureLine(x1, y1, x2, y2, value);
  }
}

void DrawConstellationBoundaries() {
  const BoundaryCache& boundaries = Boundaries();
  const CatalogueCarry carry = StarCarryOfChart();
  const int value = BoundaryValue();
  static std::vector<Projected> projected;
  projected.resize(boundaries.places.size());
  const std::array<double, 3> zenith = CatalogueZenith(carry);
  for (std::size_t k = 0; k < boundaries.places.size(); ++k) {
    const SkyPoint& place = boundaries.places[k];
    const double* direction = boundaries.directions[k].data();
    projected[k] = Dot(direction, zenith) < boundaries.cull[k]
                       ? Projected{}
                       : ProjectDirection(carry, direction, place.ra, place.dec);
  }
  for (const FigureLine& edge : boundaries.edges) {
    const Projected& p = projected[edge.from];
    const Projected& q = projected[edge.to];
    if (MayMeetScreen(p, q) && Drawable(p, q, edge.sky)) DrawDottedLine(p.x, p.y, q.x, q.y, value);
  }
}

void DrawConstellationNames() {
  const CatalogueCarry carry = StarCarryOfChart();
  LabelSpace& space = ChartLabelSpace();
  const int h = ChartTextHeight();
  const std::vector<std::array<double, 3>>& directions = NameDirections();
  const std::array<double, 3> zenith = CatalogueZenith(carry);
  const double below = CullCosine(0, kBoundarySlack);
  std::size_t k = 0;
  for (const ConstellationRecord& record : constellation_table) {
    for (const ConstellationLabel& label : record.labels) {
      const std::string& text = label.text.empty() ? record.name : label.text;
      const double* direction = directions[k++].data();
      if (Dot(direction, zenith) < below) continue;
      const Projected p = ProjectDirection(carry, direction, label.place.ra, label.place.dec);
      if (!p.ok || p.zenith > kPi / 2) continue;
      const int32_t w = ChartTextWidth(text);
      const ChartBox box{p.x - w / 2, p.y - h / 2, p.x - w / 2 + w - 1, p.y - h / 2 + h - 1};
      if (space.Take(box)) DrawChartText(draw_page, box.left, box.top, text, NameValue());
    }
  }
}

}  // namespace zq
