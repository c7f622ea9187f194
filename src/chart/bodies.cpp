// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/bodies.h"

#include "astro/asteroids.h"
#include "astro/planets.h"
#include "astro/precise_sky.h"
#include "chart/drawn_objects.h"
#include "chart/primitives.h"
#include "chart/projection.h"
#include "core/program_state.h"

namespace zq {

namespace {

// A figure as rows from the top: each row lists runs of x offsets, {first, last}.
struct FigureRow {
  // Offset from the centre, positive towards the top of the figure: the first row of a sign has
  // its largest dy.
  int dy;
  // Both ends are included, so {0, 0} is one pixel and {-1, 1} is three. Three runs is the most a
  // row can hold, as in the row dy = -1 of kJupiter.
  int runs[3][2];
  // Must match the runs written out. Unused entries are zero-filled, and counting one would plot a
  // stray pixel in the centre column.
  int run_count;
};

// Points at rows it does not own, so they must outlive it; the tables here are constants of static
// storage. A count of 0 draws nothing, whatever the pointer.
struct Figure {
  const FigureRow* rows;
  int count;
};

// Plots the figure pixel by pixel about (x, y) on draw_page and leaves the gaps between runs
// untouched. The top row of kMercury at (100, 50) sets (98, 54) and (102, 54).
void DrawFigure(int32_t x, int32_t y, const Figure& figure, int value) {
  for (int r = 0; r < figure.count; ++r) {
    const FigureRow& row = figure.rows[r];
    for (int k = 0; k < row.run_count; ++k)
      for (int dx = row.runs[k][0]; dx <= row.runs[k][1]; ++dx)
        PlotPixel(draw_page, x + dx, y + row.dy, value);
  }
}

// The classic program's figures, pixel for pixel: the planets' signs, the asteroids' ring and
// the numbers 1 to 10 inside it.
// clang-format off
constexpr FigureRow kMercury[] = {
    {4, {{-2, -2}, {2, 2}}, 2},  {3, {{-2, -2}, {2, 2}}, 2}, {2, {{-1, 1}}, 1},
    {1, {{-2, -2}, {2, 2}}, 2},  {0, {{-2, -2}, {2, 2}}, 2}, {-1, {{-1, 1}}, 1},
    {-2, {{0, 0}}, 1},           {-3, {{-2, 2}}, 1},         {-4, {{0, 0}}, 1}};
constexpr FigureRow kVenus[] = {
    {4, {{-1, 1}}, 1},  {3, {{-2, -2}, {2, 2}}, 2}, {2, {{-2, -2}, {2, 2}}, 2},
    {1, {{-1, 1}}, 1},  {0, {{0, 0}}, 1},           {-1, {{-2, 2}}, 1},
    {-2, {{0, 0}}, 1},  {-3, {{0, 0}}, 1}};
constexpr FigureRow kMars[] = {
    {2, {{0, 3}}, 1},            {1, {{2, 3}}, 1},             {0, {{-2, 1}, {3, 3}}, 2},
    {-1, {{-3, -3}, {1, 1}}, 2}, {-2, {{-3, -3}, {1, 1}}, 2}, {-3, {{-2, 0}}, 1}};
constexpr FigureRow kJupiter[] = {
    {3, {{-1, -1}}, 1},          {2, {{-2, -2}, {0, 0}}, 2},  {1, {{0, 0}, {2, 2}}, 2},
    {0, {{-1, -1}, {1, 1}}, 2},  {-1, {{-2, -2}, {1, 1}, {3, 3}}, 3},
    {-2, {{-3, 2}}, 1},          {-3, {{0, 0}}, 1}};
constexpr FigureRow kSaturn[] = {
    {3, {{-1, -1}}, 1},           {2, {{-2, -1}}, 1},          {1, {{-1, -1}}, 1},
    {0, {{-1, 1}}, 1},            {-1, {{-1, -1}, {2, 2}}, 2}, {-2, {{-1, -1}, {2, 2}}, 2},
    {-3, {{2, 2}}, 1},            {-4, {{3, 3}}, 1}};
constexpr FigureRow kUranus[] = {
    {3, {{-2, -2}, {2, 2}}, 2},  {2, {{-2, -2}, {2, 2}}, 2},
    {1, {{-2, 2}}, 1},           {0, {{-2, -2}, {0, 0}, {2, 2}}, 3},
    {-1, {{-2, -2}, {0, 0}, {2, 2}}, 3}, {-2, {{0, 0}}, 1},
    {-3, {{-1, -1}, {1, 1}}, 2}, {-4, {{0, 0}}, 1}};
constexpr FigureRow kNeptune[] = {
    {3, {{-2, -2}, {0, 0}, {2, 2}}, 3}, {2, {{-2, -2}, {0, 0}, {2, 2}}, 3},
    {1, {{-2, -2}, {0, 0}, {2, 2}}, 3}, {0, {{-1, 1}}, 1},
    {-1, {{0, 0}}, 1},  {-2, {{-1, 1}}, 1},  {-3, {{0, 0}}, 1}};
constexpr FigureRow kPluto[] = {
    {3, {{-1, 1}}, 1},           {2, {{-1, -1}, {2, 2}}, 2}, {1, {{-1, -1}, {2, 2}}, 2},
    {0, {{-1, 1}}, 1},           {-1, {{-1, -1}}, 1},        {-2, {{-1, -1}}, 1},
    {-3, {{-1, 2}}, 1}};

// Leaves x offsets -2..2 free in the rows dy = -1..1 and -1..1 in the rows dy = -2 and 2. The
// number figures keep within that space, so they share no pixel with the ring; a changed digit has
// to do the same.
constexpr FigureRow kRing[] = {
    {3, {{-1, 1}}, 1},           {2, {{-2, -2}, {2, 2}}, 2},  {1, {{-3, -3}, {3, 3}}, 2},
    {0, {{-3, -3}, {3, 3}}, 2},  {-1, {{-3, -3}, {3, 3}}, 2}, {-2, {{-2, -2}, {2, 2}}, 2},
    {-3, {{-1, 1}}, 1}};

constexpr FigureRow kDigit1[] = {
    {2, {{0, 0}}, 1}, {1, {{-1, 0}}, 1}, {0, {{0, 0}}, 1}, {-1, {{0, 0}}, 1}, {-2, {{-1, 1}}, 1}};
constexpr FigureRow kDigit2[] = {
    {2, {{0, 0}}, 1}, {1, {{-1, -1}, {1, 1}}, 2}, {0, {{1, 1}}, 1}, {-1, {{0, 0}}, 1},
    {-2, {{-1, 1}}, 1}};
constexpr FigureRow kDigit3[] = {
    {2, {{-1, 0}}, 1}, {1, {{1, 1}}, 1}, {0, {{-1, 0}}, 1}, {-1, {{1, 1}}, 1},
    {-2, {{-1, 0}}, 1}};
constexpr FigureRow kDigit4[] = {
    {2, {{1, 1}}, 1}, {1, {{0, 1}}, 1}, {0, {{-1, -1}, {1, 1}}, 2}, {-1, {{-2, 2}}, 1},
    {-2, {{1, 1}}, 1}};
constexpr FigureRow kDigit5[] = {
    {2, {{-1, 1}}, 1}, {1, {{-1, -1}}, 1}, {0, {{-1, 0}}, 1}, {-1, {{1, 1}}, 1},
    {-2, {{-1, 0}}, 1}};
constexpr FigureRow kDigit6[] = {
    {2, {{0, 1}}, 1}, {1, {{-1, -1}}, 1}, {0, {{-1, 1}}, 1}, {-1, {{-1, -1}, {2, 2}}, 2},
    {-2, {{0, 1}}, 1}};
constexpr FigureRow kDigit7[] = {
    {1, {{-1, 2}}, 1}, {0, {{1, 1}}, 1}, {-1, {{0, 0}}, 1}, {-2, {{-1, -1}}, 1}};
constexpr FigureRow kDigit8[] = {
    {2, {{0, 1}}, 1}, {1, {{-1, -1}, {2, 2}}, 2}, {0, {{0, 1}}, 1},
    {-1, {{-1, -1}, {2, 2}}, 2}, {-2, {{0, 1}}, 1}};
constexpr FigureRow kDigit9[] = {
    {2, {{0, 1}}, 1}, {1, {{-1, -1}, {1, 1}}, 2}, {0, {{0, 1}}, 1}, {-1, {{1, 1}}, 1},
    {-2, {{1, 1}}, 1}};
// Two digits squeezed into the ring: the 1 is the column x = -1, and the 0 has its sides at x = 0
// and 2 and its top and bottom at x = 1. In the middle rows the run {-1, 0} is the 1 together with
// the left side of the 0.
constexpr FigureRow kNumber10[] = {
    {2, {{-1, -1}, {1, 1}}, 2},  {1, {{-1, 0}, {2, 2}}, 2}, {0, {{-1, 0}, {2, 2}}, 2},
    {-1, {{-1, 0}, {2, 2}}, 2},  {-2, {{-1, -1}, {1, 1}}, 2}};
// clang-format on

template <size_t N>
constexpr Figure MakeFigure(const FigureRow (&rows)[N]) {
  // N comes from the array's type, so the row count follows the table when rows are added or
  // removed.
  return Figure{rows, static_cast<int>(N)};
}

// Index 2..9: Mercury to Pluto; index 1, the Sun, is drawn as a circle.
constexpr Figure kPlanetFigures[] = {{nullptr, 0},        {nullptr, 0},        MakeFigure(kMercury),
                                     MakeFigure(kVenus),  MakeFigure(kMars),   MakeFigure(kJupiter),
                                     MakeFigure(kSaturn), MakeFigure(kUranus), MakeFigure(kNeptune),
                                     MakeFigure(kPluto)};
// The classic program's logical colours: white for the Sun, Mercury and Venus, yellow for Mars
// to Saturn, light green for Uranus to Pluto.
constexpr int kPlanetColours[] = {0, 15, 15, 15, 14, 14, 14, 10, 10, 10};

// The index is the asteroid's number, with an empty figure at 0 to keep the two equal. The table
// has to reach kAsteroidCount, the bound DrawAsteroidSymbol tests before it reads an entry.
constexpr Figure kNumberFigures[] = {{nullptr, 0},        MakeFigure(kDigit1),  MakeFigure(kDigit2),
                                     MakeFigure(kDigit3), MakeFigure(kDigit4),  MakeFigure(kDigit5),
                                     MakeFigure(kDigit6), MakeFigure(kDigit7),  MakeFigure(kDigit8),
                                     MakeFigure(kDigit9), MakeFigure(kNumber10)};

}  // namespace

// Takes a pixel position already projected and reads no object state, so it can also draw a symbol
// apart from the sky positions. Numbers outside 1..kBodyCount would index past the tables and are
// ignored.
void DrawPlanetSymbol(int16_t x, int16_t y, int16_t body) {
  if (body < 1 || body > kBodyCount) return;
  // The table holds logical colours; colour_map turns them into the values that PlotPixel and
  // DrawCircle receive.
  const int value = colour_map[kPlanetColours[body]];
  // The Sun's entry in kPlanetFigures is empty, so it has to be handled before DrawFigure. Its
  // circle follows disc_radius, with a dot at the centre, while the other signs have a fixed size.
  if (body == 1) {
    PlotPixel(draw_page, x, y, value);
    DrawCircle(draw_page, x, y, disc_radius, value);
    return;
  }
  DrawFigure(x, y, kPlanetFigures[body], value);
}

// Each pass hands its result on through the program state: PlaceBody leaves the place in
// object_ra, object_dec and object_valid, and ProjectObject turns the current object into a pixel.
// Nothing that changes that state may come between the two.
void DrawPlanets() {
  for (int16_t n = 1; n <= kBodyCount; ++n) {
    PlaceBody(n);
    // Copied before the projection test, because the next PlaceBody overwrites object_ra and
    // object_dec, and so that the Sun's place is kept even when it is not on the chart.
    if (n == 1) {
      sun_ra = object_ra;
      sun_dec = object_dec;
    }
    if (!object_valid) continue;
    int16_t x = 0, y = 0;
    if (!ProjectObject(x, y)) continue;
    // Reached only by bodies that have a valid place and a pixel, so the record holds what is
    // really drawn, at the same x and y as the symbol.
    NoteDrawnObject(DrawnKind::kBody, 0, n, x, y);
    DrawPlanetSymbol(x, y, n);
  }
}

// The ring is drawn for any n, the number only for 1..kAsteroidCount, so another n gives an empty
// ring.
void DrawAsteroidSymbol(int16_t x, int16_t y, int16_t n) {
  DrawFigure(x, y, MakeFigure(kRing), colour_map[8]);
  if (n >= 1 && n <= kAsteroidCount) DrawFigure(x, y, kNumberFigures[n], colour_map[2]);
}

void DrawAsteroids() {
  for (int16_t n = 1; n <= kAsteroidCount; ++n) {
    // Slots without an asteroid are passed over before PlaceAsteroid, which saves the computation
    // and keeps the numbering: if slot 2 is empty, the asteroid in slot 3 still shows a 3.
    if (!asteroid_table[n].present) continue;
    PlaceAsteroid(n);
    if (!object_valid) continue;
    int16_t x = 0, y = 0;
    if (!ProjectObject(x, y)) continue;
    // The kind is what tells asteroid n from planet n, as both loops record numbers counted from
    // 1.
    NoteDrawnObject(DrawnKind::kAsteroid, 0, n, x, y);
    DrawAsteroidSymbol(x, y, n);
  }
}

}  // namespace zq
