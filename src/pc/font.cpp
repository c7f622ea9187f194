#include "pc/font.h"

#include <array>

namespace zq {

namespace {

using Glyphs8 = std::array<std::array<uint8_t, 8>, 256>;
using Glyphs14 = std::array<std::array<uint8_t, 14>, 256>;
using Glyphs16 = std::array<std::array<uint8_t, 16>, 256>;

const Glyphs8& Font8() {
  static const Glyphs8 glyphs = [] {
    Glyphs8 g{};
    for (int c = 0; c < 256; ++c) {
      if (c == ' ') continue;
      g[c] = {0x7E, 0x42, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00};
    }
    return g;
  }();
  return glyphs;
}

const Glyphs14& Font14() {
  static const Glyphs14 glyphs = [] {
    Glyphs14 g{};
    for (int c = 0; c < 256; ++c) {
      if (c == ' ') continue;
      g[c] = {0, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x7E, 0, 0, 0};
    }
    return g;
  }();
  return glyphs;
}

const Glyphs16& Font16() {
  static const Glyphs16 glyphs = [] {
    Glyphs16 g{};
    const Glyphs14& f = Font14();
    for (int c = 0; c < 256; ++c)
      for (int r = 0; r < 14; ++r) g[c][r + 1] = f[c][r];
    return g;
  }();
  return glyphs;
}

}  // namespace

const uint8_t* GlyphRows(int char_height, uint8_t character) {
  if (char_height == 8) return Font8()[character].data();
  if (char_height == 16) return Font16()[character].data();
  return Font14()[character].data();
}

bool HasOwnGlyph(uint8_t character) {
  return character >= 32 && character <= 126;
}

}  // namespace zq
