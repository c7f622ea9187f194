// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/video.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/font.h"

namespace zq {
namespace {

class VideoTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetVideo(); }
};

// Counts the pixels of a page that are not 0.
int LitPixels(int page) {
  const VideoModeInfo* m = FindVideoMode(CurrentVideoMode());
  int lit = 0;
  for (int y = 0; y < m->height; ++y)
    for (int x = 0; x < m->width; ++x) lit += ReadPixel(page, x, y) != 0;
  return lit;
}

bool RenderedBlank(const RenderedPage& page) {
  for (uint32_t rgb : page.rgb)
    if (rgb != 0) return false;
  return true;
}

// What each graphics mode of the PC adapters offers, seen through the services: CGA 320 x 200
// in four colours and 40 text columns, CGA 640 x 200 in two, the EGA's 640 x 200 and
// 640 x 350 in sixteen with two display pages, and the EGA monochrome mode whose pixel values
// keep the bits 0 (video) and 2 (intensity) only. The 350-row modes have 14-line characters.
TEST_F(VideoTest, EachGraphicsModeHasItsPixelsPagesColoursAndTextGrid) {
  struct Row {
    int mode, width, height, columns, cell_height, pages, white;  // white: 15 as stored
  };
  const Row rows[] = {{4, 320, 200, 40, 8, 1, 3},
                      {6, 640, 200, 80, 8, 1, 1},
                      {14, 640, 200, 80, 8, 2, 15},
                      {15, 640, 350, 80, 14, 2, 5},
                      {16, 640, 350, 80, 14, 2, 15}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.mode);
    SetVideoMode(r.mode);
    int mode, columns, page;
    GetVideoMode(mode, columns, page);
    EXPECT_EQ(mode, r.mode);
    EXPECT_EQ(columns, r.columns);
    EXPECT_EQ(page, 0);
    EXPECT_EQ(TextRows(), 25);
    int bytes_per_character, rows_minus_one;
    GetFontInfo(0, bytes_per_character, rows_minus_one);
    EXPECT_EQ(bytes_per_character, r.cell_height);
    EXPECT_EQ(r.cell_height * 25, r.height);
    const RenderedPage shown = RenderShownPage(true);
    EXPECT_EQ(shown.width, r.width);
    EXPECT_EQ(shown.height, r.height);

    // The last pixel of the screen holds a value, the next ones do not exist.
    WritePixel(0, r.width - 1, r.height - 1, 15);
    WritePixel(0, r.width, 0, 15);
    WritePixel(0, 0, r.height, 15);
    EXPECT_EQ(int{ReadPixel(0, r.width - 1, r.height - 1)}, r.white);
    EXPECT_EQ(LitPixels(0), 1);
    // The second page exists on the EGA only.
    WritePixel(1, 5, 5, 15);
    EXPECT_EQ(int{ReadPixel(1, 5, 5)}, r.pages == 2 ? r.white : 0);
  }
  EXPECT_EQ(FindVideoMode(5), nullptr);
}

TEST_F(VideoTest, PowerOnIsColourTextModeWithTheFourteenLineFont) {
  int mode, columns, page, height, rows_minus_one;
  GetVideoMode(mode, columns, page);
  GetFontInfo(0, height, rows_minus_one);
  EXPECT_EQ(mode, 3);
  EXPECT_EQ(columns, 80);
  EXPECT_EQ(page, 0);
  EXPECT_EQ(height, 14);
  EXPECT_EQ(rows_minus_one, 24);
  EXPECT_EQ(GetEquipmentList() & 0x30, 0x20);
  SetMonochromeAdapter(true);
  EXPECT_EQ(GetEquipmentList() & 0x30, 0x30);
}

TEST_F(VideoTest, RomFontSetsTheTextRows) {
  struct Row {
    int function, height, rows, picture_height;
  };
  const Row rows[] = {{0x12, 8, 43, 350}, {0x11, 14, 25, 350}, {0x14, 16, 25, 400}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.function);
    LoadRomFont(r.function, 0);
    int height, rows_minus_one;
    GetFontInfo(0, height, rows_minus_one);
    EXPECT_EQ(height, r.height);
    EXPECT_EQ(rows_minus_one, r.rows - 1);
    EXPECT_EQ(TextRows(), r.rows);
    EXPECT_EQ(RenderShownPage(true).height, r.picture_height);
  }
  // The bottom row of the 43-row screen can be written and read.
  LoadRomFont(0x12, 0);
  WriteTextAt(42, 0, 0, 0, 7, "x");
  EXPECT_EQ(ReadTextCell(0, 42, 0).character, 'x');
  // A mode set brings back the 8 x 14 set; the graphics modes report their cell height.
  SetVideoMode(3);
  int height, rows_minus_one;
  GetFontInfo(0, height, rows_minus_one);
  EXPECT_EQ(height, 14);
  EXPECT_EQ(rows_minus_one, 24);
  SetVideoMode(14);
  GetFontInfo(0, height, rows_minus_one);
  EXPECT_EQ(height, 8);
  EXPECT_EQ(rows_minus_one, 24);
}

TEST_F(VideoTest, ModeSetClearsBothPagesAndShowsPageZero) {
  SetVideoMode(16);
  WritePixel(0, 10, 10, 4);
  WritePixel(1, 20, 20, 9);
  SetCursorPosition(5, 6, 1);
  WriteCharAttribute('A', 15, 1, 1);
  SetActivePage(1);
  SetVideoMode(16);
  EXPECT_EQ(ShownPage(), 0);
  EXPECT_EQ(LitPixels(0), 0);
  EXPECT_EQ(LitPixels(1), 0);
  EXPECT_EQ(ReadTextCell(1, 6, 5).character, ' ');
  int column, row;
  GetCursor(1, column, row);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(PixelWriteCount(), 0u);
}

TEST_F(VideoTest, DrawingOnTheHiddenPageIsSeenOnlyOnceItIsShown) {
  SetVideoMode(16);
  EXPECT_TRUE(RenderedBlank(RenderShownPage(true)));
  const uint64_t before = DisplayGeneration();
  WritePixel(1, 100, 50, 14);
  EXPECT_EQ(ReadPixel(1, 100, 50), 14);
  EXPECT_EQ(ReadPixel(0, 100, 50), 0);
  EXPECT_TRUE(RenderedBlank(RenderShownPage(true)));
  EXPECT_EQ(DisplayGeneration(), before);  // nothing shown has changed
  SetActivePage(1);
  EXPECT_NE(DisplayGeneration(), before);
  RenderedPage shown = RenderShownPage(true);
  EXPECT_EQ(shown.rgb[50 * 640 + 100], 0xFFFF55u);
  // A page the mode does not have is not shown.
  SetActivePage(2);
  EXPECT_EQ(ShownPage(), 1);
  SetVideoMode(4);
  SetActivePage(1);
  EXPECT_EQ(ShownPage(), 0);
}

TEST_F(VideoTest, ScrollWithNoLinesClearsTheShownPageOnly) {
  SetVideoMode(16);
  for (int page = 0; page < 2; ++page) {
    for (int x = 0; x < 640; x += 7) WritePixel(page, x, x % 350, 12);
    SetCursorPosition(3, 24, page);
    WriteCharAttribute('Z', 10, page, 4);
  }
  const int hidden_lit = LitPixels(1);
  ScrollWindowUp(0, 0, 79, 24, 0);
  EXPECT_EQ(LitPixels(0), 0);
  EXPECT_TRUE(RenderedBlank(RenderShownPage(true)));
  EXPECT_EQ(ReadTextCell(0, 24, 3).character, ' ');
  EXPECT_EQ(LitPixels(1), hidden_lit);
  EXPECT_EQ(ReadTextCell(1, 24, 3).character, 'Z');
}

TEST_F(VideoTest, ScrollMovesTheRectangleUpAndFillsWithZero) {
  // Text mode: rows 0..4 hold '0'..'4' across the screen; rows 1..4, columns 10..19 scroll by 2.
  for (int row = 0; row < 5; ++row) {
    SetCursorPosition(0, row, 0);
    WriteCharAttribute(static_cast<uint8_t>('0' + row), 0x1E, 0, 80);
  }
  ScrollWindowUp(10, 1, 19, 4, 2);
  struct Cell {
    int row, column;
    char character;
    uint8_t attribute;
  };
  const Cell cells[] = {
      {0, 15, '0', 0x1E},                      // above the rectangle
      {1, 10, '3', 0x1E}, {2, 19, '4', 0x1E},  // moved up two rows
      {3, 10, ' ', 0x00}, {4, 19, ' ', 0x00},  // freed rows: blank with attribute 0
      {1, 9, '1', 0x1E},  {4, 20, '4', 0x1E},  // beside the rectangle
  };
  for (const Cell& c : cells) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
    TextCell cell = ReadTextCell(0, c.row, c.column);
    EXPECT_EQ(cell.character, c.character);
    EXPECT_EQ(cell.attribute, c.attribute);
  }

  // Graphics: a pixel in text row 3 moves up one cell height; the freed row is 0.
  SetVideoMode(14);
  WritePixel(0, 83, 3 * 8 + 5, 9);
  WritePixel(0, 83, 24 * 8 + 7, 9);
  ScrollWindowUp(0, 0, 79, 24, 1);
  EXPECT_EQ(ReadPixel(0, 83, 2 * 8 + 5), 9);
  EXPECT_EQ(ReadPixel(0, 83, 3 * 8 + 5), 0);
  EXPECT_EQ(ReadPixel(0, 83, 23 * 8 + 7), 9);
  EXPECT_EQ(ReadPixel(0, 83, 24 * 8 + 7), 0);
}

TEST_F(VideoTest, EachPageHasItsOwnCursor) {
  SetVideoMode(16);
  SetCursorPosition(10, 3, 0);
  SetCursorPosition(40, 20, 1);
  WriteCharAttribute('P', 15, 1, 1);
  WriteCharAttribute('Q', 15, 0, 1);
  EXPECT_EQ(ReadTextCell(1, 20, 40).character, 'P');
  EXPECT_EQ(ReadTextCell(0, 3, 10).character, 'Q');
  EXPECT_EQ(ReadTextCell(0, 20, 40).character, ' ');
  int column, row;
  GetCursor(0, column, row);
  EXPECT_EQ(column, 10);
  EXPECT_EQ(row, 3);
  GetCursor(1, column, row);
  EXPECT_EQ(column, 40);
  EXPECT_EQ(row, 20);
}

TEST_F(VideoTest, WriteCharAttributeRepeatsWithoutMovingTheCursor) {
  SetCursorPosition(77, 2, 0);
  WriteCharAttribute('#', 0x4F, 0, 5);
  int column, row;
  GetCursor(0, column, row);
  EXPECT_EQ(column, 77);
  EXPECT_EQ(row, 2);
  for (int col = 77; col < 80; ++col) EXPECT_EQ(ReadTextCell(0, 2, col).character, '#');
  // The count goes on through the page memory into the next row.
  EXPECT_EQ(ReadTextCell(0, 3, 0).character, '#');
  EXPECT_EQ(ReadTextCell(0, 3, 1).attribute, 0x4F);
  EXPECT_EQ(ReadTextCell(0, 3, 2).character, ' ');
  // Past the end of the page nothing is written.
  SetCursorPosition(79, 24, 0);
  WriteCharAttribute('x', 7, 0, 10);
  EXPECT_EQ(ReadTextCell(0, 24, 79).character, 'x');
  EXPECT_EQ(ReadTextCell(0, 0, 0).character, ' ');
}

TEST_F(VideoTest, WriteTextAtUsesTheAttributeAndLeavesTheCursorOnTheLastCharacter) {
  SetCursorPosition(5, 5, 0);
  WriteTextAt(23, 37, 1, 3, 0, "Moon");
  for (int i = 0; i < 4; ++i) {
    TextCell cell = ReadTextCell(0, 23, 37 + i);
    EXPECT_EQ(cell.character, static_cast<uint8_t>("Moon"[i]));
    EXPECT_EQ(cell.attribute, 0x80 + 0x30 + 0x00);
  }
  int column, row;
  GetCursor(0, column, row);
  EXPECT_EQ(column, 40);
  EXPECT_EQ(row, 23);
  // Background modulo 8, foreground modulo 16, no blink.
  WriteTextAt(0, 0, 0, 11, 20, "a");
  EXPECT_EQ(ReadTextCell(0, 0, 0).attribute, 0x34);
  // Blinking black on cyan: visible phase shows the glyph, hidden phase only the cyan.
  RenderedPage on = RenderShownPage(true);
  RenderedPage off = RenderShownPage(false);
  bool glyph_seen = false, other_seen = false;
  for (int y = 23 * 14; y < 24 * 14; ++y)
    for (int x = 37 * 8; x < 38 * 8; ++x) {
      glyph_seen |= on.rgb[y * 640 + x] == 0x000000;
      other_seen |= off.rgb[y * 640 + x] != 0x00AAAA;
    }
  EXPECT_TRUE(glyph_seen);
  EXPECT_FALSE(other_seen);
}

TEST_F(VideoTest, StandardOutputFollowsLineEndsAndScrollsAtTheBottom) {
  SetCursorPosition(78, 0, 0);
  WriteStandardOutput("abc\nd");
  EXPECT_EQ(ReadTextCell(0, 0, 78).character, 'a');
  EXPECT_EQ(ReadTextCell(0, 0, 79).character, 'b');
  EXPECT_EQ(ReadTextCell(0, 1, 0).character, 'c');  // wrapped at the last column
  EXPECT_EQ(ReadTextCell(0, 2, 0).character, 'd');  // after the line end
  int column, row;
  GetCursor(0, column, row);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(row, 2);

  // At the bottom row a line end scrolls the page up.
  SetCursorPosition(0, 24, 0);
  WriteStandardOutput("last\n");
  EXPECT_EQ(ReadTextCell(0, 23, 0).character, 'l');
  EXPECT_EQ(ReadTextCell(0, 24, 0).character, ' ');
  EXPECT_EQ(ReadTextCell(0, 1, 0).character, 'd');  // row 2 moved to row 1
  GetCursor(0, column, row);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(row, 24);
}

TEST_F(VideoTest, StandardOutputGoesToTheShownPageInGraphicsModes) {
  SetVideoMode(16);
  SetActivePage(1);
  SetCursorPosition(0, 0, 1);
  WriteStandardOutput(" 1  6 1987\n12  0  0 UT\n");
  EXPECT_EQ(ReadTextCell(1, 0, 1).character, '1');
  EXPECT_EQ(ReadTextCell(1, 1, 9).character, 'U');
  EXPECT_EQ(ReadTextCell(0, 0, 1).character, ' ');
  EXPECT_GT(LitPixels(1), 0);
  EXPECT_EQ(LitPixels(0), 0);
  // The characters lie inside their cells.
  for (int y = 2 * 14; y < 350; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(ReadPixel(1, x, y), 0) << x << "," << y;
}

TEST_F(VideoTest, CharactersInGraphicsModesUseTheForegroundAndClearTheCell) {
  struct Row {
    int mode;
    uint8_t attribute;
    uint8_t stored;
    uint32_t seen;
  };
  const Row rows[] = {
      {4, 15, 3, 0xFFFFFF},     {6, 15, 1, 0xFFFFFF},  {14, 0x1C, 12, 0xFF5555},
      {16, 0x2E, 14, 0xFFFF55}, {15, 15, 5, 0xFFFFFF}, {15, 7, 5, 0xFFFFFF},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.mode);
    SetVideoMode(r.mode);
    const VideoModeInfo* m = FindVideoMode(r.mode);
    // A cell full of another colour first: the character clears what it does not cover.
    for (int y = 0; y < m->cell_height; ++y)
      for (int x = 8; x < 16; ++x) WritePixel(0, x, y, 1);
    SetCursorPosition(1, 0, 0);
    WriteCharAttribute('H', r.attribute, 0, 1);
    const uint8_t* glyph = GlyphRows(m->cell_height, 'H');
    RenderedPage shown = RenderShownPage(true);
    for (int y = 0; y < m->cell_height; ++y)
      for (int x = 0; x < 8; ++x) {
        const bool lit = glyph[y] & (0x80 >> x);
        ASSERT_EQ(ReadPixel(0, 8 + x, y), lit ? r.stored : 0) << x << "," << y;
        ASSERT_EQ(shown.rgb[y * m->width + 8 + x], lit ? r.seen : 0u);
      }
  }
}

TEST_F(VideoTest, PixelValuesShowInTheColoursOfEachMode) {
  struct Row {
    int mode, value;
    uint32_t visible, hidden;  // blinking parts shown / not shown
  };
  const Row rows[] = {
      {4, 0, 0x000000, 0x000000},  {4, 1, 0x55FFFF, 0x55FFFF},   {4, 2, 0xFF55FF, 0xFF55FF},
      {4, 3, 0xFFFFFF, 0xFFFFFF},  {4, 7, 0xFFFFFF, 0xFFFFFF},   {6, 1, 0xFFFFFF, 0xFFFFFF},
      {6, 2, 0x000000, 0x000000},  {14, 1, 0x0000AA, 0x0000AA},  {14, 6, 0xAA5500, 0xAA5500},
      {16, 8, 0x555555, 0x555555}, {16, 15, 0xFFFFFF, 0xFFFFFF}, {15, 1, 0xAAAAAA, 0xAAAAAA},
      {15, 4, 0xAAAAAA, 0x000000}, {15, 5, 0xFFFFFF, 0xFFFFFF},  {15, 0, 0x000000, 0x000000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "mode " << r.mode << " value " << r.value);
    SetVideoMode(r.mode);
    if (r.mode == 4) SetColourPalette(1, 1);
    WritePixel(0, 3, 4, r.value);
    const int width = FindVideoMode(r.mode)->width;
    EXPECT_EQ(RenderShownPage(true).rgb[4 * width + 3], r.visible);
    EXPECT_EQ(RenderShownPage(false).rgb[4 * width + 3], r.hidden);
    // The page before its colouring: the stored value, coloured the same.
    IndexedPage indexed;
    ASSERT_TRUE(ShownIndexedPage(false, indexed));
    EXPECT_EQ(indexed.width, width);
    EXPECT_EQ(indexed.height, FindVideoMode(r.mode)->height);
    EXPECT_EQ(indexed.colours[indexed.pixels[4 * width + 3]], r.hidden);
  }
  IndexedPage indexed;
  SetVideoMode(3);
  EXPECT_FALSE(ShownIndexedPage(true, indexed));
  SetVideoMode(4);
  SetColourPalette(1, 0);
  WritePixel(0, 0, 0, 2);
  EXPECT_EQ(RenderShownPage(true).rgb[0], 0xFF5555u);
}

// A page rendered ahead is the picture the next rendering gives while the display stays as it
// was and the blink phase is the one asked for; once anything is drawn, or for the other phase,
// the page is rendered afresh.
TEST_F(VideoTest, APageRenderedAheadIsTakenOnlyWhileTheDisplayIsUnchanged) {
  for (const int mode : {3, 15, 16}) {
    SCOPED_TRACE(mode);
    SetVideoMode(mode);
    WriteTextAt(2, 3, 1, 1, 14, "SKY");  // blinking
    if (mode != 3) WritePixel(0, 5, 7, 4);
    const RenderedPage fresh = RenderShownPage(true);
    RenderShownPageAhead(true);
    RenderedPage taken;
    RenderShownPageInto(true, taken);
    EXPECT_EQ(taken.width, fresh.width);
    EXPECT_EQ(taken.height, fresh.height);
    EXPECT_EQ(taken.rgb, fresh.rgb);

    RenderShownPageAhead(true);
    RenderedPage hidden;
    RenderShownPageInto(false, hidden);
    if (mode != 16) {  // the EGA colour screen has no blinking
      EXPECT_NE(hidden.rgb, fresh.rgb);
    }
    EXPECT_EQ(hidden.rgb, RenderShownPage(false).rgb);

    RenderShownPageAhead(true);
    WriteTextAt(4, 3, 0, 0, 15, "MOON");
    RenderedPage changed;
    RenderShownPageInto(true, changed);
    EXPECT_NE(changed.rgb, fresh.rgb);
    EXPECT_EQ(changed.rgb, RenderShownPage(true).rgb);
  }
}

TEST_F(VideoTest, ModeSetCountsPixelWritesAfresh) {
  SetVideoMode(6);
  WritePixel(0, 1, 1, 1);
  WritePixel(0, 1, 1, 1);
  EXPECT_EQ(PixelWriteCount(), 2u);
  SetVideoMode(6);
  EXPECT_EQ(PixelWriteCount(), 0u);
}

}  // namespace
}  // namespace zq
