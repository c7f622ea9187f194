// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual PC's video adapter: display modes, pages, text cells, pixels and fonts.
//
// The operations named after the PC video services keep their meaning: a mode set clears the
// display memory and shows page 0, each page has its own cursor, characters in graphics modes
// are drawn into their cells in the foreground colour with the rest of the cell set to 0.
// Besides them the adapter offers read access for front-ends and tests (pixels, text cells,
// the shown page as a person sees it). Nothing here knows about windows or files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zq {

// One row of the mode table.
struct VideoModeInfo {
  int mode;           // 3, 4, 6, 14, 15, 16
  bool graphics;      // false for the text mode
  bool monochrome;    // mode 15
  int width, height;  // pixels (graphics) or the pixel size of the rendered text screen
  int text_columns;   // 80 or 40
  int text_rows;      // 25
  int cell_width, cell_height;
  int pages;        // display pages the system uses
  int colour_mask;  // bits of a pixel value that count (3, 1, 15)
};

// The mode table; nullptr for a mode that is not in it.
const VideoModeInfo* FindVideoMode(int mode);

struct TextCell {
  uint8_t character = ' ';
  uint8_t attribute = 0;
};

// --- Operations of the video services ---------------------------------------------------------
void SetVideoMode(int mode);
void GetVideoMode(int& mode, int& columns, int& active_page);
// which 0 = current font: bytes per character (the character height) and text rows - 1.
void GetFontInfo(int which, int& bytes_per_character, int& rows_minus_one);
// function 0x12: 8 x 8 set, 0x11: 8 x 14 set, 0x14: 8 x 16 set; block 0.
void LoadRomFont(int function, int block);
void SetCursorPosition(int column, int row, int page);
void SetActivePage(int page);
// Scrolls the rectangle of the shown page up by `lines` text lines, filling with 0; lines = 0
// clears the whole rectangle.
void ScrollWindowUp(int left, int top, int right, int bottom, int lines);
// Writes the character `count` times from the cursor of `page`; the cursor does not move.
void WriteCharAttribute(uint8_t character, uint8_t attribute, int page, int count);
void SetColourPalette(int id, int value);
void WritePixel(int page, int column, int row, int colour);
// WritePixel at each of `count` points, only where the pixel is 0 (black): what is drawn after
// everything else and is to lie below it. Points off the screen are dropped.
struct PixelPoint {
  int16_t column, row;
};
void WritePixelsBelow(int page, const PixelPoint* points, std::size_t count, int colour);
// WritePixel for each set bit of `rows[r]` (bit 7 the leftmost) at columns column .. column + 7
// of row top_row + r, r = 0 .. count - 1: a glyph drawn over what is there, clipped at the
// screen's edges.
void WritePixelBits(int page, int column, int top_row, const uint8_t* rows, int count, int colour);
uint16_t GetEquipmentList();
// Text on page 0 at row, column with attribute (background % 8) * 16 + foreground % 16,
// + 128 when blink is not 0; the cursor is left on the last character written.
void WriteTextAt(int row, int column, int blink, int background, int foreground,
                 std::string_view text);
// The standard text output: characters at the cursor of the shown page; '\n' is a line end
// (column 0 of the next row), the bottom row scrolls the page up.
void WriteStandardOutput(std::string_view text);

// --- The adapter as hardware ------------------------------------------------------------------
// Power-on state: mode 3, page 0, 8 x 14 font (EGA), colour adapter.
void ResetVideo();
// Makes GetEquipmentList report an 80 x 25 monochrome adapter (bits 4 and 5 set).
void SetMonochromeAdapter(bool mono);

int CurrentVideoMode();
int ShownPage();
int CurrentCharHeight();  // 8, 14 or 16
int TextRows();           // text rows of the current mode and font
int TextColumns();
void GetCursor(int page, int& column, int& row);

// Pixel value stored at (column, row) of `page` in a graphics mode (0 outside or in text mode).
uint8_t ReadPixel(int page, int column, int row);
// Character and attribute of a text cell of `page`; graphics modes keep the characters written
// into their cells too (blank once scrolled away or cleared).
TextCell ReadTextCell(int page, int row, int column);

// Counts every WritePixel call since the last mode set (for tests of walks that revisit
// pixels).
uint64_t PixelWriteCount();

// The shown page as a person sees it: 0xRRGGBB per pixel at the mode's own pixel size, with
// blinking attributes in the phase given (true: blinking parts visible).
struct RenderedPage {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
};
RenderedPage RenderShownPage(bool blink_visible);
// The same into `out`, whose pixels' memory is used again when it has room (a front-end that
// draws many pictures a second keeps two and takes turns).
void RenderShownPageInto(bool blink_visible, RenderedPage& out);
// Renders the shown page ahead of its showing, for a front-end that cannot show it yet (a
// window still opening): the next RenderShownPageInto takes that picture instead of rendering
// the page again, when it asks for the same blink phase and the display has not changed since.
void RenderShownPageAhead(bool blink_visible);
// The shown page of a graphics mode before its colouring: the stored pixel values, row after
// row at RenderShownPage's width and height (valid until the next video call), and the colour
// 0xRRGGBB each value shows in the blink phase given, so that a front-end can colour the page
// in its own pass. False in a text mode.
struct IndexedPage {
  int width = 0, height = 0;
  const uint8_t* pixels = nullptr;
  std::array<uint32_t, 256> colours{};
};
bool ShownIndexedPage(bool blink_visible, IndexedPage& out);
// False when the shown page looks the same in both blink phases (no blinking attribute in the
// text mode, no blinking grey in mode 15), so a front-end need not draw it again at a phase
// change.
bool ShownPageBlinks();

// Increments on every change to the shown image (pixel, text, page or mode), so a front-end
// can tell whether to present again.
uint64_t DisplayGeneration();

}  // namespace zq
