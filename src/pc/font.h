// The adapter's character sets: 8 x 8 and 8 x 14 bitmaps drawn for this program, and an
// 8 x 16 set made from the 8 x 14 one with a blank row above and below.
#pragma once

#include <cstdint>

namespace zq {

// The rows of `character` in the font of the given height (8, 14 or 16; other heights give the
// 8 x 14 set), top row first, bit 7 the leftmost pixel. Codes without a glyph of their own give
// the replacement glyph.
const uint8_t* GlyphRows(int char_height, uint8_t character);
// True when the font has a glyph of its own for the character (not the replacement glyph).
bool HasOwnGlyph(uint8_t character);

}  // namespace zq
