// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/font.h"

#include <cstring>

namespace zq {

namespace {

// Turns text drawings of characters into bitmaps and serves their rows by character height and
// code. ParseFontArt takes the art apart line by line through NextLine, which shortens the
// caller's view as it goes and accepts both LF and CR LF ends. AllFonts parses the two drawn sets
// once, at the first GlyphRows call, and builds the 16-row set from the 14-row one. The tables
// then stay unchanged until the program ends, so the row pointers handed out remain valid.
std::string_view NextLine(std::string_view& text) {
  size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

struct Fonts {
  FontBitmaps f8, f14, f16;
};

const Fonts& AllFonts() {
  static const Fonts fonts = [] {
    Fonts f;
    std::string ignored;
    f.f8 = ParseFontArt(Font8x8Art(), 8, ignored);
    f.f14 = ParseFontArt(Font8x14Art(), 14, ignored);
    for (int c = 0; c < 256; ++c) {
      // Row 0 of the 14-row glyph lands in row 1, leaving rows 0 and 15 blank. Codes without a
      // glyph already hold the replacement here, so it is carried over too.
      std::memcpy(&f.f16.rows[c][1], f.f14.rows[c], 14);
      f.f16.own[c] = f.f14.own[c];
      // The block characters fill the whole cell: the added rows repeat the pattern of the
      // rows two lines further in.
      if ((c >= 176 && c <= 178) || (c >= 219 && c <= 223)) {
        f.f16.rows[c][0] = f.f14.rows[c][1];
        f.f16.rows[c][15] = f.f14.rows[c][12];
      }
    }
    return f;
  }();
  return fonts;
}

}  // namespace

// Problems are appended, never cleared, and parsing goes on after each one. The height may be at
// most 16, the size of a row buffer.
FontBitmaps ParseFontArt(std::string_view art, int height, std::string& problems) {
  FontBitmaps font;
  bool seen_replacement = false;
  int line_number = 0;
  auto complain = [&](const std::string& what) {
    problems += "line " + std::to_string(line_number) + ": " + what + "\n";
  };
  while (!art.empty()) {
    std::string_view header = NextLine(art);
    ++line_number;
    if (header.empty()) continue;
    if (header.size() < 3 || header.substr(0, 2) != "= ") {
      complain("expected a glyph header");
      continue;
    }
    std::string_view name = header.substr(2);
    int code = -1;
    if (name.substr(0, 11) == "replacement") {
      code = 256;
    } else if (name.size() >= 2 && HexDigit(name[0]) >= 0 && HexDigit(name[1]) >= 0 &&
               (name.size() == 2 || name[2] == ' ')) {
      // A header "= 41 A" gives 4 * 16 + 1 = 65; text after the space is ignored.
      code = HexDigit(name[0]) * 16 + HexDigit(name[1]);
    } else {
      complain("bad character code");
    }
    uint8_t rows[16] = {};
    bool sound = code >= 0;
    // The rows are consumed even after a bad code, so that the next header is found in its place.
    // A blank line counts as a malformed row here.
    for (int r = 0; r < height; ++r) {
      std::string_view line = NextLine(art);
      ++line_number;
      if (line.size() != 8 || line.find_first_not_of("#.") != std::string_view::npos) {
        complain("a glyph row is 8 of '#' and '.'");
        sound = false;
        continue;
      }
      // Column 0 sets bit 7: "#......#" becomes 0x81.
      for (int x = 0; x < 8; ++x)
        if (line[x] == '#') rows[r] = static_cast<uint8_t>(rows[r] | (0x80 >> x));
    }
    if (!sound) continue;
    if (code == 256) {
      if (seen_replacement) complain("a second replacement glyph");
      seen_replacement = true;
      std::memcpy(font.replacement, rows, sizeof rows);
    } else {
      // A repeated code is reported, and the later glyph wins.
      if (font.own[code]) complain("a second glyph for one code");
      font.own[code] = true;
      std::memcpy(font.rows[code], rows, sizeof rows);
    }
  }
  if (!seen_replacement) problems += "no replacement glyph\n";
  // Runs last because the replacement may stand anywhere in the art; own stays false for the codes
  // filled here.
  for (int c = 0; c < 256; ++c)
    if (!font.own[c]) std::memcpy(font.rows[c], font.replacement, sizeof font.replacement);
  return font;
}

const uint8_t* GlyphRows(int char_height, uint8_t character) {
  const Fonts& f = AllFonts();
  if (char_height == 8) return f.f8.rows[character];
  if (char_height == 16) return f.f16.rows[character];
  return f.f14.rows[character];
}

}  // namespace zq
