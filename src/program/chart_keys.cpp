// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/chart_keys.h"

#include <algorithm>
#include <array>
#include <optional>

#include "chart/drawn_objects.h"
#include "chart/sky_extras.h"
#include "core/chart_extras.h"
#include "core/program_state.h"
#include "pc/keyboard.h"
#include "pc/video.h"
#include "program/identify.h"

namespace zq {

namespace {

constexpr uint8_t kScanUp = 0x48, kScanDown = 0x50, kScanLeft = 0x4B, kScanRight = 0x4D;
// How near a click must be to an object, in pixels.
constexpr int kPickRadius = 6;
// How far one arrow key moves the cross, in pixels.
constexpr int kCursorStep = 4;
constexpr int kMarkRadius = 6;
constexpr int kCrossArm = 5;

// What the picks wrote on one page, and what was there before, so that it can be taken back.
struct Overlay {
  struct Pixel {
    int column, row;
    uint8_t value;
  };
  std::vector<Pixel> pixels;
  std::vector<std::array<int, 2>> cells;  // text row, column
};

std::array<Overlay, 2> overlays;
std::optional<DrawnObject> identified;
std::vector<std::string> identified_lines;
bool cursor_on = false;
int cursor_column = 0, cursor_row = 0;
// A click that came while the shown page was being drawn, named once the chart is there.
std::optional<std::array<int, 2>> pending_click;

// The shown page is the one being drawn (the CGA screens, the first chart of the EGA ones): its
// table fills as it is drawn, and the picks wait for the finished chart.
bool ShownPageBeingDrawn() {
  return draw_page == visible_page && main_state >= kDrawFrame && main_state <= kDrawMoon;
}

Overlay& OverlayOf(int page) {
  return overlays[page == 1 ? 1 : 0];
}

void OverlayPixel(int page, int column, int row, int value) {
  if (column < 0 || row < 0 || column >= screen_width || row >= screen_height) return;
  OverlayOf(page).pixels.push_back({column, row, ReadPixel(page, column, row)});
  WritePixel(page, column, row, value);
}

void TakeBack(int page) {
  Overlay& overlay = OverlayOf(page);
  for (const auto& cell : overlay.cells) {
    SetCursorPosition(cell[1], cell[0], page);
    WriteCharAttribute(' ', 0, page, 1);
  }
  for (auto it = overlay.pixels.rbegin(); it != overlay.pixels.rend(); ++it)
    WritePixel(page, it->column, it->row, it->value);
  overlay = Overlay{};
}

void OverlayText(int page, int row, int column, const std::string& text, int value) {
  const VideoModeInfo* mode = FindVideoMode(screen_mode);
  if (!mode || !mode->graphics) return;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int col = column + static_cast<int>(i);
    if (col >= mode->text_columns) break;
    for (int y = 0; y < mode->cell_height; ++y) {
      for (int x = 0; x < mode->cell_width; ++x) {
        const int pc = col * mode->cell_width + x, pr = row * mode->cell_height + y;
        OverlayOf(page).pixels.push_back({pc, pr, ReadPixel(page, pc, pr)});
      }
    }
    OverlayOf(page).cells.push_back({row, col});
    SetCursorPosition(col, row, page);
    WriteCharAttribute(static_cast<uint8_t>(text[i]), static_cast<uint8_t>(value), page, 1);
  }
}

// Corners of a square about the object's pixel.
void DrawMark(int page, const DrawnObject& object) {
  const int column = object.x, row = screen_height - object.y;
  const int value = colour_map[14];
  for (int d = 2; d <= kMarkRadius; ++d) {
    for (int sx : {-1, 1}) {
      for (int sy : {-1, 1}) {
        OverlayPixel(page, column + sx * kMarkRadius, row + sy * d, value);
        OverlayPixel(page, column + sx * d, row + sy * kMarkRadius, value);
      }
    }
  }
}

void DrawCross(int page) {
  const int value = colour_map[15];
  for (int d = 2; d <= kCrossArm; ++d) {
    OverlayPixel(page, cursor_column + d, cursor_row, value);
    OverlayPixel(page, cursor_column - d, cursor_row, value);
    OverlayPixel(page, cursor_column, cursor_row + d, value);
    OverlayPixel(page, cursor_column, cursor_row - d, value);
  }
}

int TextColumns() {
  const VideoModeInfo* mode = FindVideoMode(screen_mode);
  return mode ? mode->text_columns : 80;
}

void ShowLines(int page) {
  const int rows = 25;
  const int first = rows - static_cast<int>(identified_lines.size());
  for (std::size_t i = 0; i < identified_lines.size(); ++i)
    OverlayText(page, first + static_cast<int>(i), 0, identified_lines[i], colour_map[15]);
}

// The picks drawn again on `page`: the mark and lines of the named object, the cross.
void ShowPicks(int page) {
  if (identified) {
    DrawnObject now;
    if (FindDrawnObject(page, *identified, now)) {
      identified = now;
      identified_lines = FlowFacts(IdentifyFacts(now), TextColumns());
      DrawMark(page, now);
    } else {
      identified.reset();
      identified_lines.clear();
    }
  }
  // Three rows (the menu's) on the 80-column screens, seven on the 40-column one.
  const std::size_t max_lines = TextColumns() < 80 ? 7 : 3;
  if (identified_lines.size() > max_lines) identified_lines.resize(max_lines);
  ShowLines(page);
  if (cursor_on) DrawCross(page);
}

void Redraw() {
  if (ShownPageBeingDrawn()) return;
  TakeBack(visible_page);
  ShowPicks(visible_page);
}

void MoveCursor(int dx, int dy) {
  if (!cursor_on) {
    cursor_on = true;
    cursor_column = chart_centre_x;
    cursor_row = screen_height - chart_centre_y;
  }
  cursor_column = std::clamp(cursor_column + dx, 0, screen_width - 1);
  cursor_row = std::clamp(cursor_row + dy, 0, screen_height - 1);
  Redraw();
}

void Pick(int page, int column, int row) {
  DrawnObject found;
  if (NearestDrawnObject(page, column, row, kPickRadius, found)) {
    identified = found;
  } else {
    identified.reset();
    identified_lines = {"nothing drawn within " + std::to_string(kPickRadius) + " pixels"};
  }
}

// The extra that a letter switches, null for other keys.
uint8_t* ExtraOfKey(uint8_t c) {
  static constexpr struct {
    uint8_t letter;
    uint8_t ChartExtras::*flag;
  } kKeys[] = {{'C', &ChartExtras::figures},
               {'N', &ChartExtras::names},
               {'B', &ChartExtras::boundaries},
               {'L', &ChartExtras::labels},
               {'D', &ChartExtras::compass}};
  for (const auto& key : kKeys) {
    if (key.letter == c) return &(chart_extras.*key.flag);
  }
  return nullptr;
}

void Toggle(uint8_t& flag) {
  flag = flag ? 0 : 1;
  ClearChartPicks();
  main_state = kRestart;
}

}  // namespace

const std::vector<std::string>& IdentifiedLines() {
  return identified_lines;
}

void ClearChartPicks() {
  if (ShownPageBeingDrawn()) {
    OverlayOf(visible_page) = Overlay{};
  } else {
    TakeBack(visible_page);
  }
  pending_click.reset();
  identified.reset();
  identified_lines.clear();
  cursor_on = false;
}

void IdentifyAt(int column, int row) {
  if (ShownPageBeingDrawn()) {
    pending_click = {column, row};
    return;
  }
  Pick(visible_page, column, row);
  Redraw();
}

bool HandleChartKey() {
  if (!KeyAvailable()) return false;
  const KeyStroke key = PeekKey();
  const uint8_t c = key.character >= 'a' && key.character <= 'z'
                        ? static_cast<uint8_t>(key.character - 'a' + 'A')
                        : key.character;
  const bool drawing = main_state > kDrawFrame && main_state <= kDrawMoon;
  bool redraws = false;
  if (key.scan == kClickScan && c == 0) {
    IdentifyAt(key.x, key.y);
  } else if (c == 0 && key.scan == kScanUp) {
    MoveCursor(0, -kCursorStep);
  } else if (c == 0 && key.scan == kScanDown) {
    MoveCursor(0, kCursorStep);
  } else if (c == 0 && key.scan == kScanLeft) {
    MoveCursor(-kCursorStep, 0);
  } else if (c == 0 && key.scan == kScanRight) {
    MoveCursor(kCursorStep, 0);
  } else if (c == 13 && cursor_on) {
    IdentifyAt(cursor_column, cursor_row);
  } else if (uint8_t* flag = ExtraOfKey(c)) {
    Toggle(*flag);
    redraws = true;
  } else {
    // The classic path: ESC opens the menu, any other key starts a new chart.
    ClearChartPicks();
    return false;
  }
  ReadKey();
  // A key stops the star loop of a chart being drawn; that chart is drawn again from its frame
  // (the same chart, so the picture is the one it would have been).
  if (!redraws && drawing) main_state = kDrawFrame;
  return true;
}

void FinishChartAnnotations() {
  DrawChartExtras();
  // The page has been drawn afresh: nothing of the picks is on it.
  OverlayOf(draw_page) = Overlay{};
  if (!identified) identified_lines.clear();
  if (pending_click && draw_page == visible_page) {
    Pick(draw_page, (*pending_click)[0], (*pending_click)[1]);
    pending_click.reset();
  }
  ShowPicks(draw_page);
}

}  // namespace zq
