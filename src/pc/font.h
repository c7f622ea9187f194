// SPDX-License-Identifier: GPL-3.0-or-later
// The adapter's character sets: 8 x 8 and 8 x 14 bitmaps drawn for this program and kept as
// text art (font_8x8.cpp, font_8x14.cpp), and an 8 x 16 set made from the 8 x 14 one with a
// blank row above and below.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zq {

// The rows of `character` in the font of the given height (8, 14 or 16; other heights give the
// 8 x 14 set), top row first, bit 7 the leftmost pixel. Codes without a glyph of their own give
// the replacement glyph.
const uint8_t* GlyphRows(int char_height, uint8_t character);

// The text art of the two drawn sets.
std::string_view Font8x8Art();
std::string_view Font8x14Art();
// Reads text art of glyphs `height` rows high; a description of every malformed line or glyph
// goes to `problems` (empty when the art is sound).
struct FontBitmaps {
  uint8_t rows[256][16] = {};
  bool own[256] = {};
  uint8_t replacement[16] = {};
};
FontBitmaps ParseFontArt(std::string_view art, int height, std::string& problems);

}  // namespace zq
