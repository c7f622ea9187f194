// SPDX-License-Identifier: GPL-3.0-or-later
// What every host takes from the virtual PC besides the keyboard: the shown page as a 4:3
// picture and as text, and a fixed clock from the command line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontend/command_line.h"
#include "frontend/date_time_text.h"
#include "pc/video.h"

namespace zq {

// Pictures of the shown page are 640 x 480, so that every mode fills a 4:3 picture as it does
// on a monitor (or, in PNG files that ask for it, the page's own pixels). The 4:3 picture repeats
// whole source pixels (nearest neighbour): output column x shows source column x * width / 640 and
// output row y shows source row y * height / 480, both rounded down. A 320 x 200 page thus has
// every column twice and each row two or three times (3, 2, 3, 2, 2, repeating every 5 rows); a 640
// x 200 page keeps its columns and repeats its rows the same way; a 640 x 350 page has each row
// once or twice (13 of every 35 rows twice). No colour is blended, so the picture stays sharp.
constexpr int kAspectWidth = 640;
constexpr int kAspectHeight = 480;

// The page scaled to 640 x 480 by the rule above.
RenderedPage ScaleTo4By3(const RenderedPage& page);
// The page column (row) of `size` that the rule above shows at picture column (row) `i` of
// `out_size`.
inline int NearestSource(int i, int size, int out_size) {
  return static_cast<int>(static_cast<int64_t>(i) * size / out_size);
}

// The window's picture of the shown page. The page fills the window's 4:3 area (as large as
// fits, centred; the rest is black). When whole-number scales of the two axes give that shape
// within 5 % and fill at least nine tenths of its width, every page pixel becomes a block of
// those scales, centred in the window. Otherwise the page is as if first enlarged by whole
// numbers (nearest pixel) to at least the area's size and then reduced to it with bilinear
// weights in 1/128 steps (pixel centres at the half, the edge pixels held, each channel of the
// four neighbours weighted and the sum cut to a whole number), so the pixels stay sharp and only
// their edges are blended. Both are one pass from the page to the window, from a plan made once
// per window and page size.
struct ScaleTap {
  int first = -1;   // the page column (row) that weighs 128 - weight; -1 outside the picture
  int second = -1;  // the page column (row) that weighs `weight`; equal to first when unblended
  int weight = 0;   // 0..127
};
struct WindowPicturePlan {
  int window_width = 0, window_height = 0;
  int page_width = 0, page_height = 0;
  std::vector<ScaleTap> columns;  // one per window column
  std::vector<ScaleTap> rows;     // one per window row
  // Per page column c, the window columns from reach_first[c] to reach_last[c] hold all those
  // whose taps take c (the first whose second tap is c or later, the last whose first tap is c
  // or earlier).
  std::vector<int> reach_first, reach_last;
};
WindowPicturePlan PlanWindowPicture(int window_width, int window_height, int page_width,
                                    int page_height);
// A run of page columns, both ends included.
struct ColumnSpan {
  int first = 0, last = -1;
};
// Brings a row of colour values shown as `row` (0xRRGGBB) to `now`: the pixels whose value
// differs from `before` take theirs from `colours`, and `before` becomes `now`. With
// `changed`, the runs of those pixels' columns are added to it, left to right.
void ColourChangedPixels(const uint8_t* now, uint8_t* before, size_t width,
                         const std::array<uint32_t, 256>& colours, uint32_t* row,
                         std::vector<ColumnSpan>* changed = nullptr);
// Writes the window rows [first_row, end_row) of the picture of `page` (0xRRGGBB, the plan's
// page size) to `out`, whose rows are `out_pitch` pixels apart (its first row is window row 0).
// With `before`, the page those rows of `out` show now, only the window pixels that the page's
// changes from it reach are written.
void DrawWindowRows(const WindowPicturePlan& plan, const uint32_t* page, int first_row, int end_row,
                    uint32_t* out, size_t out_pitch, const uint32_t* before = nullptr);
// The same with the page's changes from the picture those rows of `out` show now given as runs
// of columns per page row (`changed[r]` for page row r, left to right, holding at least every
// pixel that changed): only the window pixels they reach are written.
void DrawWindowRows(const WindowPicturePlan& plan, const uint32_t* page, int first_row, int end_row,
                    uint32_t* out, size_t out_pitch,
                    const std::vector<std::vector<ColumnSpan>>& changed);
// The page pixel that window pixel (x, y) of the plan's picture shows most of (the heavier of
// its two taps); false outside the picture (the black borders, beyond the window).
bool PagePixelAt(const WindowPicturePlan& plan, int x, int y, int& column, int& row);

// Blinking text and the blinking grey of the monochrome mode change phase about twice a second.
// The window and the page count the phases from the host's start, so the first page shows its
// blinking parts.
constexpr int kBlinkPhaseMs = 267;
// Whether the blinking parts show `ms` milliseconds after the host's start.
bool BlinkVisibleAt(double ms);
// The whole milliseconds from then to the next change of phase, at least 1.
int MillisecondsToBlinkChange(double ms);

// Starts the fake clock at `clock` (the computer's local time, in the zone TZ or the system
// gives, a date of the Gregorian calendar), or at the computer's time now when none is given.
// The program's PC clock then shows that instant in the setup's zone.
void StartHeadlessClock(const std::optional<CivilDateTime>& clock);

// The text cells of the shown page (graphics modes included), one line per text row, trailing
// blanks removed; block characters as '#', other codes outside printable ASCII as '?'.
std::string ShownPageText();

// The shade of the scales for --scales on a screen type: the one --scales=light|dark names,
// else `shade` (the setup's), unless that is the dark one and the screen cannot show it (its
// dark grey is its background, as on CGA monochrome): then the light one.
int16_t ScalesShade(const Options& options, int16_t screen_mode, int16_t shade);

// The chart options of the interactive program's command line (--lat, --lon, --screen,
// --centre, --magnification, --scales) as setup file lines, each one only when its option is
// given; empty without any. Read over the settings of setup.zdq they become the program's own
// settings: the menu shows them, RUN keeps them and QUIT saves them. The angles are whole
// degrees, minutes and seconds as the settings hold them.
std::string ChartOptionSetupLines(const Options& options);
// The window's and the page's first start (settings/first_start.h), when the setup file was
// not there and no --lat, --lon or --screen is given (for the classic program only when
// --first-start asks for it); the place is that of --zone's name, else of the computer's zone.
// True when it was taken.
bool ApplyFirstStart(const Options& options);

// --zone into the settings block: a name, or an offset (which clears the setup's name).
void ApplyZoneOption(const Options& options);
// The lines of the chart's extras alone (--constellations, --constellation-names,
// --boundaries, --labels, --compass), as ChartOptionSetupLines ends with them.
std::string ChartExtrasSetupLines(const Options& options);
// Reads those lines and --zone over the settings block and applies it (RunProgram's
// after_setup).
void ApplyChartOptionsToSetup(const Options& options);

}  // namespace zq
