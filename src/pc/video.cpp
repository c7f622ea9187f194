// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/video.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <utility>

#include "pc/font.h"
#include "pc/screen_types.h"

namespace zq {

namespace {

// Text mode scan lines: 350 on the EGA with the 8 x 8 and 8 x 14 sets; the 8 x 16 set is shown
// on 400 lines, as a VGA does.
constexpr int kTextLines350 = 350;
constexpr int kTextLines400 = 400;
constexpr int kTextPages = 8;
constexpr int kMaxPages = 8;
constexpr uint8_t kTextModeBlankAttribute = 0x07;

// A graphics mode of a screen type: its pixels from the screen type table, two pages on the
// EGA screens and one on the CGA screens.
constexpr VideoModeInfo GraphicsMode(int mode, bool mono, int columns, int cell_height,
                                     int colour_mask) {
  const ScreenType& type = *FindScreenType(mode);
  return {mode, true, mono,        type.width,       type.height, columns,
          25,   8,    cell_height, type.ega ? 2 : 1, colour_mask};
}

constexpr std::array<VideoModeInfo, 6> kModes = {{
    // mode graphics mono width height cols rows cell_w cell_h pages mask
    {3, false, false, 640, 350, 80, 25, 8, 14, kTextPages, 0xFF},
    // mode mono cols cell_h mask
    GraphicsMode(4, false, 40, 8, 0x03),
    GraphicsMode(6, false, 80, 8, 0x01),
    GraphicsMode(14, false, 80, 8, 0x0F),
    GraphicsMode(15, true, 80, 14, 0x05),
    GraphicsMode(16, false, 80, 14, 0x0F),
}};

struct Page {
  std::vector<uint8_t> pixels;  // graphics modes: one value per pixel
  std::vector<TextCell> cells;  // text cells (the characters written, in graphics modes)
  int cursor_column = 0;
  int cursor_row = 0;
};

struct Adapter {
  const VideoModeInfo* info = nullptr;
  int char_height = 14;  // the loaded font (text mode) or the mode's cell height
  int text_rows = 25;
  int shown_page = 0;
  int palette = 1;     // mode 4: colour set 0 (green, red, brown) or 1 (cyan, magenta, white)
  int background = 0;  // mode 4: colour of pixel value 0
  bool monochrome_adapter = false;
  std::array<Page, kMaxPages> pages;
  uint64_t pixel_writes = 0;
  uint64_t generation = 1;
  // The shown page rendered ahead (RenderShownPageAhead), at that generation and blink phase;
  // ahead_generation 0 when none is held.
  RenderedPage ahead;
  uint64_t ahead_generation = 0;
  bool ahead_blink = true;
};

Adapter& A() {
  static Adapter adapter;
  return adapter;
}

bool initialised = false;

void EnsureInitialised();

int PageCount() {
  return A().info->pages;
}

bool ValidPage(int page) {
  return page >= 0 && page < PageCount();
}

void Touch(int page) {
  if (page == A().shown_page) ++A().generation;
}

TextCell BlankCell() {
  TextCell cell;
  cell.character = ' ';
  cell.attribute = A().info->graphics ? 0 : kTextModeBlankAttribute;
  return cell;
}

// Pages past the mode's page count are never drawn on, so they get no pixels.
void ClearPage(Page& page, bool in_mode) {
  const VideoModeInfo& m = *A().info;
  page.pixels.assign(m.graphics && in_mode ? static_cast<size_t>(m.width) * m.height : 0, 0);
  page.cells.assign(static_cast<size_t>(m.text_columns) * A().text_rows, BlankCell());
  page.cursor_column = 0;
  page.cursor_row = 0;
}

void SetMode(const VideoModeInfo& info, int char_height) {
  Adapter& a = A();
  a.info = &info;
  if (info.graphics) {
    a.char_height = info.cell_height;
    a.text_rows = info.text_rows;
  } else {
    a.char_height = char_height;
    a.text_rows = (char_height == 16 ? kTextLines400 : kTextLines350) / char_height;
  }
  a.shown_page = 0;
  a.palette = 1;
  a.background = 0;
  for (int p = 0; p < kMaxPages; ++p) ClearPage(a.pages[p], p < info.pages);
  a.pixel_writes = 0;
  ++a.generation;
}

void EnsureInitialised() {
  if (!initialised) {
    initialised = true;
    SetMode(kModes[0], 14);
  }
}

// Draws the glyph of `character` into the cell at (column, row) of a graphics page.
void DrawGlyph(Page& page, int column, int row, uint8_t character, uint8_t colour) {
  const VideoModeInfo& m = *A().info;
  const uint8_t* rows = GlyphRows(m.cell_height, character);
  int x0 = column * m.cell_width;
  int y0 = row * m.cell_height;
  for (int y = 0; y < m.cell_height; ++y) {
    uint8_t* line = &page.pixels[static_cast<size_t>(y0 + y) * m.width + x0];
    for (int x = 0; x < 8; ++x) line[x] = (rows[y] & (0x80 >> x)) ? colour : 0;
  }
}

// Writes one character with its attribute into a cell of `page_number`.
void PutCell(int page_number, int column, int row, uint8_t character, uint8_t attribute) {
  Adapter& a = A();
  const VideoModeInfo& m = *a.info;
  if (column < 0 || column >= m.text_columns || row < 0 || row >= a.text_rows) return;
  Page& page = a.pages[page_number];
  TextCell& cell = page.cells[static_cast<size_t>(row) * m.text_columns + column];
  cell.character = character;
  cell.attribute = attribute;
  if (m.graphics) {
    uint8_t colour = static_cast<uint8_t>(attribute & 0x0F & m.colour_mask);
    DrawGlyph(page, column, row, character, colour);
  }
  Touch(page_number);
}

// Moves the text rows top..bottom, columns left..right, of `page` up by `lines`; lines = 0 or
// lines beyond the rectangle clear it.
void ScrollPage(Page& page, int left, int top, int right, int bottom, int lines,
                uint8_t text_fill_attribute) {
  Adapter& a = A();
  const VideoModeInfo& m = *a.info;
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, m.text_columns - 1);
  bottom = std::min(bottom, a.text_rows - 1);
  if (left > right || top > bottom) return;
  int height = bottom - top + 1;
  if (lines <= 0 || lines > height) lines = height;
  TextCell blank;
  blank.character = ' ';
  blank.attribute = m.graphics ? 0 : text_fill_attribute;
  for (int row = top; row <= bottom; ++row) {
    int from = row + lines;
    for (int col = left; col <= right; ++col) {
      TextCell& dst = page.cells[static_cast<size_t>(row) * m.text_columns + col];
      dst = from <= bottom ? page.cells[static_cast<size_t>(from) * m.text_columns + col] : blank;
    }
    if (m.graphics) {
      int x0 = left * m.cell_width;
      int x1 = (right + 1) * m.cell_width;
      for (int y = 0; y < m.cell_height; ++y) {
        uint8_t* dst = &page.pixels[static_cast<size_t>(row * m.cell_height + y) * m.width];
        if (from <= bottom) {
          const uint8_t* src =
              &page.pixels[static_cast<size_t>(from * m.cell_height + y) * m.width];
          std::copy(src + x0, src + x1, dst + x0);
        } else {
          std::fill(dst + x0, dst + x1, uint8_t{0});
        }
      }
    }
  }
}

uint32_t Rgb16(int value) {
  static const std::array<uint32_t, 16> kPalette = {
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  return kPalette[value & 15];
}

// The colour a person sees for a pixel value of the current graphics mode.
uint32_t GraphicsColour(uint8_t value, bool blink_visible) {
  Adapter& a = A();
  switch (a.info->mode) {
    case 4: {
      // Colour set 1: cyan, magenta, white; colour set 0: green, red, brown (high intensity,
      // as the adapter shows them after a mode set).
      static const std::array<uint32_t, 3> kSet0 = {0x55FF55, 0xFF5555, 0xFFFF55};
      static const std::array<uint32_t, 3> kSet1 = {0x55FFFF, 0xFF55FF, 0xFFFFFF};
      int v = value & 3;
      if (v == 0) return Rgb16(a.background);
      return a.palette ? kSet1[v - 1] : kSet0[v - 1];
    }
    case 6:
      return (value & 1) ? 0xFFFFFF : 0x000000;
    case 15:
      switch (value & 5) {
        case 1:
          return 0xAAAAAA;
        case 4:
          return blink_visible ? 0xAAAAAA : 0x000000;
        case 5:
          return 0xFFFFFF;
        default:
          return 0x000000;
      }
    default:
      return Rgb16(value);
  }
}

}  // namespace

const VideoModeInfo* FindVideoMode(int mode) {
  for (const VideoModeInfo& m : kModes)
    if (m.mode == mode) return &m;
  return nullptr;
}

void SetVideoMode(int mode) {
  EnsureInitialised();
  const VideoModeInfo* info = FindVideoMode(mode & 0x7F);
  if (!info) return;
  SetMode(*info, 14);
}

void GetVideoMode(int& mode, int& columns, int& active_page) {
  EnsureInitialised();
  mode = A().info->mode;
  columns = A().info->text_columns;
  active_page = A().shown_page;
}

void GetFontInfo(int, int& bytes_per_character, int& rows_minus_one) {
  EnsureInitialised();
  bytes_per_character = A().char_height;
  rows_minus_one = A().text_rows - 1;
}

void LoadRomFont(int function, int block) {
  EnsureInitialised();
  if (block != 0) return;
  int height = 0;
  switch (function & 0x0F) {
    case 0x1:
      height = 14;
      break;
    case 0x2:
      height = 8;
      break;
    case 0x4:
      height = 16;
      break;
    default:
      return;
  }
  Adapter& a = A();
  if (a.info->graphics) return;
  // The text mode is set up again for the new character height: the rows the height allows,
  // the page contents kept where they still fit.
  std::array<Page, kMaxPages> old = a.pages;
  int old_rows = a.text_rows;
  a.char_height = height;
  a.text_rows = (height == 16 ? kTextLines400 : kTextLines350) / height;
  const int cols = a.info->text_columns;
  for (int p = 0; p < kMaxPages; ++p) {
    Page& page = a.pages[p];
    page.cells.assign(static_cast<size_t>(cols) * a.text_rows, BlankCell());
    for (int row = 0; row < std::min(old_rows, a.text_rows); ++row)
      for (int col = 0; col < cols; ++col)
        page.cells[static_cast<size_t>(row) * cols + col] =
            old[p].cells[static_cast<size_t>(row) * cols + col];
    page.cursor_row = std::min(page.cursor_row, a.text_rows - 1);
  }
  ++a.generation;
}

void SetCursorPosition(int column, int row, int page) {
  EnsureInitialised();
  if (page < 0 || page >= kMaxPages) return;
  A().pages[page].cursor_column = column;
  A().pages[page].cursor_row = row;
  if (page == A().shown_page && !A().info->graphics) ++A().generation;
}

void SetActivePage(int page) {
  EnsureInitialised();
  if (!ValidPage(page)) return;
  if (A().shown_page != page) {
    A().shown_page = page;
    ++A().generation;
  }
}

void ScrollWindowUp(int left, int top, int right, int bottom, int lines) {
  EnsureInitialised();
  ScrollPage(A().pages[A().shown_page], left, top, right, bottom, lines, 0);
  ++A().generation;
}

void WriteCharAttribute(uint8_t character, uint8_t attribute, int page, int count) {
  EnsureInitialised();
  if (!ValidPage(page)) return;
  Adapter& a = A();
  const int cols = a.info->text_columns;
  int column = a.pages[page].cursor_column;
  int row = a.pages[page].cursor_row;
  if (column < 0 || row < 0) return;
  // The characters follow one another through the page memory: past the last column they go on
  // at the start of the next row, and stop at the end of the page.
  int64_t index = static_cast<int64_t>(row) * cols + column;
  const int64_t end = static_cast<int64_t>(cols) * a.text_rows;
  for (int i = 0; i < count && index < end; ++i, ++index)
    PutCell(page, static_cast<int>(index % cols), static_cast<int>(index / cols), character,
            attribute);
}

void SetColourPalette(int id, int value) {
  EnsureInitialised();
  if (id == 1)
    A().palette = value & 1;
  else if (id == 0)
    A().background = value & 15;
  ++A().generation;
}

// Every pixel of a chart passes here: the adapter is looked up once and the page checks are
// written out rather than called.
void WritePixel(int page, int column, int row, int colour) {
  EnsureInitialised();
  Adapter& a = A();
  ++a.pixel_writes;
  const VideoModeInfo& m = *a.info;
  if (!m.graphics || page < 0 || page >= m.pages) return;
  if (column < 0 || column >= m.width || row < 0 || row >= m.height) return;
  a.pages[page].pixels[static_cast<size_t>(row) * m.width + column] =
      static_cast<uint8_t>(colour & m.colour_mask);
  if (page == a.shown_page) ++a.generation;
}

void WritePixelBits(int page, int column, int top_row, const uint8_t* rows, int count, int colour) {
  EnsureInitialised();
  Adapter& a = A();
  const VideoModeInfo& m = *a.info;
  if (!m.graphics || page < 0 || page >= m.pages || column <= -8 || column >= m.width) return;
  // The bits of the columns off the screen are dropped.
  unsigned keep = 0xFF;
  if (column < 0) keep = 0xFFu >> -column;
  if (column + 8 > m.width) keep &= 0xFF00u >> (m.width - column);
  const auto value = static_cast<uint8_t>(colour & m.colour_mask);
  const int width = m.width;
  const int first = std::max(0, -top_row), end = std::min(count, m.height - top_row);
  // The pixel bytes may alias anything: the counts are kept apart and added once.
  uint8_t* const pixels = a.pages[page].pixels.data();
  uint64_t writes = 0;
  for (int r = first; r < end; ++r) {
    unsigned bits = rows[r] & keep;
    if (bits == 0) continue;
    // Bit 7 - k is column + k (a bit kept is a column on the screen).
    const std::ptrdiff_t last = static_cast<std::ptrdiff_t>(top_row + r) * width + column + 7;
    for (; bits != 0; bits &= bits - 1, ++writes) pixels[last - std::countr_zero(bits)] = value;
  }
  a.pixel_writes += writes;
  if (writes != 0 && page == a.shown_page) ++a.generation;
}

void WritePixelsBelow(int page, const PixelPoint* points, std::size_t count, int colour) {
  EnsureInitialised();
  Adapter& a = A();
  const VideoModeInfo& m = *a.info;
  if (!m.graphics || page < 0 || page >= m.pages) return;
  uint8_t* const pixels = a.pages[page].pixels.data();
  const int width = m.width, height = m.height;
  const auto value = static_cast<uint8_t>(colour & m.colour_mask);
  uint64_t writes = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const PixelPoint p = points[i];
    if (p.column < 0 || p.column >= width || p.row < 0 || p.row >= height) continue;
    uint8_t& pixel = pixels[static_cast<size_t>(p.row) * width + p.column];
    if (pixel != 0) continue;
    pixel = value;
    ++writes;
  }
  a.pixel_writes += writes;
  if (writes != 0 && page == a.shown_page) ++a.generation;
}

uint16_t GetEquipmentList() {
  EnsureInitialised();
  // Bits 4 and 5: initial video mode, 10 = 80 x 25 colour, 11 = 80 x 25 monochrome.
  // Bit 0: diskette drives present.
  return static_cast<uint16_t>(A().monochrome_adapter ? 0x0031 : 0x0021);
}

void WriteTextAt(int row, int column, int blink, int background, int foreground,
                 std::string_view text) {
  EnsureInitialised();
  auto attribute = static_cast<uint8_t>(((background % 8 + 8) % 8) * 16 +
                                        ((foreground % 16 + 16) % 16) + (blink != 0 ? 128 : 0));
  for (size_t i = 0; i < text.size(); ++i) {
    SetCursorPosition(column + static_cast<int>(i), row, 0);
    WriteCharAttribute(static_cast<uint8_t>(text[i]), attribute, 0, 1);
  }
}

void WriteStandardOutput(std::string_view text) {
  EnsureInitialised();
  Adapter& a = A();
  const VideoModeInfo& m = *a.info;
  const int page_number = a.shown_page;
  Page& page = a.pages[page_number];
  const int cols = m.text_columns;
  const int rows = a.text_rows;
  auto line_feed = [&] {
    if (page.cursor_row >= rows - 1) {
      page.cursor_row = rows - 1;
      ScrollPage(page, 0, 0, cols - 1, rows - 1, 1, kTextModeBlankAttribute);
      Touch(page_number);
    } else {
      ++page.cursor_row;
    }
  };
  for (char ch : text) {
    auto c = static_cast<uint8_t>(ch);
    page.cursor_column = std::clamp(page.cursor_column, 0, cols - 1);
    page.cursor_row = std::clamp(page.cursor_row, 0, rows - 1);
    switch (c) {
      case '\n':
        page.cursor_column = 0;
        line_feed();
        continue;
      case '\r':
        page.cursor_column = 0;
        continue;
      case '\b':
        if (page.cursor_column > 0) --page.cursor_column;
        continue;
      case '\a':
        continue;
      default:
        break;
    }
    uint8_t attribute;
    if (m.graphics) {
      // Text output in the graphics modes is drawn in the mode's brightest colour.
      attribute = static_cast<uint8_t>(0x0F & m.colour_mask);
    } else {
      // In text mode the cell keeps its attribute; a cell cleared to 0 (black on black) gets
      // the ordinary light grey on black so the text can be read.
      attribute =
          page.cells[static_cast<size_t>(page.cursor_row) * cols + page.cursor_column].attribute;
      if (attribute == 0) attribute = kTextModeBlankAttribute;
    }
    PutCell(page_number, page.cursor_column, page.cursor_row, c, attribute);
    if (++page.cursor_column >= cols) {
      page.cursor_column = 0;
      line_feed();
    }
  }
  ++a.generation;
}

void ResetVideo() {
  initialised = true;
  A().monochrome_adapter = false;
  SetMode(kModes[0], 14);
}

void SetMonochromeAdapter(bool mono) {
  EnsureInitialised();
  A().monochrome_adapter = mono;
}

int CurrentVideoMode() {
  EnsureInitialised();
  return A().info->mode;
}

int ShownPage() {
  EnsureInitialised();
  return A().shown_page;
}

int CurrentCharHeight() {
  EnsureInitialised();
  return A().char_height;
}

int TextRows() {
  EnsureInitialised();
  return A().text_rows;
}

int TextColumns() {
  EnsureInitialised();
  return A().info->text_columns;
}

void GetCursor(int page, int& column, int& row) {
  EnsureInitialised();
  column = row = 0;
  if (page < 0 || page >= kMaxPages) return;
  column = A().pages[page].cursor_column;
  row = A().pages[page].cursor_row;
}

uint8_t ReadPixel(int page, int column, int row) {
  EnsureInitialised();
  const VideoModeInfo& m = *A().info;
  if (!m.graphics || !ValidPage(page)) return 0;
  if (column < 0 || column >= m.width || row < 0 || row >= m.height) return 0;
  return A().pages[page].pixels[static_cast<size_t>(row) * m.width + column];
}

TextCell ReadTextCell(int page, int row, int column) {
  EnsureInitialised();
  const Adapter& a = A();
  if (!ValidPage(page) || column < 0 || column >= a.info->text_columns || row < 0 ||
      row >= a.text_rows)
    return TextCell{};
  return a.pages[page].cells[static_cast<size_t>(row) * a.info->text_columns + column];
}

uint64_t PixelWriteCount() {
  EnsureInitialised();
  return A().pixel_writes;
}

RenderedPage RenderShownPage(bool blink_visible) {
  RenderedPage out;
  RenderShownPageInto(blink_visible, out);
  return out;
}

namespace {

// The shown page as RenderShownPageInto gives it, rendered now.
void RenderPage(bool blink_visible, RenderedPage& out) {
  const Adapter& a = A();
  const VideoModeInfo& m = *a.info;
  const Page& page = a.pages[a.shown_page];
  if (IndexedPage indexed; ShownIndexedPage(blink_visible, indexed)) {
    out.width = indexed.width;
    out.height = indexed.height;
    out.rgb.resize(static_cast<size_t>(out.width) * out.height);
    for (size_t i = 0; i < out.rgb.size(); ++i) out.rgb[i] = indexed.colours[indexed.pixels[i]];
    return;
  }
  const int cols = m.text_columns;
  const int h = a.char_height;
  out.width = cols * 8;
  out.height = h == 16 ? kTextLines400 : kTextLines350;
  out.rgb.assign(static_cast<size_t>(out.width) * out.height, 0);
  for (int row = 0; row < a.text_rows; ++row) {
    for (int col = 0; col < cols; ++col) {
      const TextCell& cell = page.cells[static_cast<size_t>(row) * cols + col];
      uint32_t fg = Rgb16(cell.attribute & 15);
      uint32_t bg = Rgb16((cell.attribute >> 4) & 7);
      bool hidden = (cell.attribute & 0x80) && !blink_visible;
      const uint8_t* glyph = GlyphRows(h, cell.character);
      for (int y = 0; y < h; ++y) {
        uint32_t* line = &out.rgb[static_cast<size_t>(row * h + y) * out.width + col * 8];
        for (int x = 0; x < 8; ++x) line[x] = (!hidden && (glyph[y] & (0x80 >> x))) ? fg : bg;
      }
    }
  }
}

}  // namespace

void RenderShownPageAhead(bool blink_visible) {
  EnsureInitialised();
  Adapter& a = A();
  RenderPage(blink_visible, a.ahead);
  a.ahead_generation = a.generation;
  a.ahead_blink = blink_visible;
}

void RenderShownPageInto(bool blink_visible, RenderedPage& out) {
  EnsureInitialised();
  Adapter& a = A();
  if (a.ahead_generation != 0) {
    const bool same = a.ahead_generation == a.generation && a.ahead_blink == blink_visible;
    a.ahead_generation = 0;
    if (same) {
      out.width = a.ahead.width;
      out.height = a.ahead.height;
      std::swap(out.rgb, a.ahead.rgb);
    }
    a.ahead = RenderedPage{};
    if (same) return;
  }
  RenderPage(blink_visible, out);
}

bool ShownIndexedPage(bool blink_visible, IndexedPage& out) {
  EnsureInitialised();
  const Adapter& a = A();
  const VideoModeInfo& m = *a.info;
  if (!m.graphics) return false;
  out.width = m.width;
  out.height = m.height;
  out.pixels = a.pages[a.shown_page].pixels.data();
  for (size_t value = 0; value < out.colours.size(); ++value)
    out.colours[value] = GraphicsColour(static_cast<uint8_t>(value), blink_visible);
  return true;
}

bool ShownPageBlinks() {
  EnsureInitialised();
  const Adapter& a = A();
  const VideoModeInfo& m = *a.info;
  const Page& page = a.pages[a.shown_page];
  if (!m.graphics) {
    return std::any_of(page.cells.begin(), page.cells.end(),
                       [](const TextCell& cell) { return (cell.attribute & 0x80) != 0; });
  }
  if (m.mode != 15) return false;
  return std::any_of(page.pixels.begin(), page.pixels.end(),
                     [](uint8_t value) { return (value & 5) == 4; });
}

uint64_t DisplayGeneration() {
  EnsureInitialised();
  return A().generation;
}

}  // namespace zq
