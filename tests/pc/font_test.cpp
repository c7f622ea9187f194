// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/font.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zq {
namespace {

bool Blank(const uint8_t* rows, int height) {
  for (int r = 0; r < height; ++r)
    if (rows[r]) return false;
  return true;
}

TEST(FontTest, ArtOfBothSetsIsSound) {
  for (int height : {8, 14}) {
    SCOPED_TRACE(height);
    std::string problems;
    FontBitmaps font = ParseFontArt(height == 8 ? Font8x8Art() : Font8x14Art(), height, problems);
    EXPECT_EQ(problems, "");
    for (int c = 32; c <= 126; ++c) EXPECT_TRUE(font.own[c]) << c;
    for (int c : {176, 177, 178, 219, 220, 221, 222, 223}) EXPECT_TRUE(font.own[c]) << c;
    EXPECT_FALSE(font.own[0]);
    EXPECT_FALSE(font.own[200]);
  }
}

TEST(FontTest, ParserReportsMalformedArt) {
  const char* cases[] = {
      "= 41\n#.\n",                        // short rows
      "= 4G\n........\n",                  // bad code
      "glyph\n",                           // no header
      "= 41\n........\n= 41\n........\n",  // one code twice
  };
  for (const char* art : cases) {
    SCOPED_TRACE(art);
    std::string problems;
    ParseFontArt(art, 1, problems);
    EXPECT_NE(problems, "");
  }
}

TEST(FontTest, GlyphsDrawAsDesigned) {
  for (int height : {8, 14, 16}) {
    SCOPED_TRACE(height);
    EXPECT_TRUE(Blank(GlyphRows(height, ' '), height));
    for (int c = 33; c <= 126; ++c) EXPECT_FALSE(Blank(GlyphRows(height, c), height)) << c;
    // Every code without a glyph of its own shows the same visible replacement.
    const uint8_t* replacement = GlyphRows(height, 1);
    EXPECT_FALSE(Blank(replacement, height));
    EXPECT_EQ(std::memcmp(GlyphRows(height, 255), replacement, height), 0);
    EXPECT_NE(std::memcmp(GlyphRows(height, '?'), replacement, height), 0);
    // Block characters fill the cell as their names say.
    const uint8_t* full = GlyphRows(height, 219);
    const uint8_t* lower = GlyphRows(height, 220);
    const uint8_t* upper = GlyphRows(height, 223);
    for (int r = 0; r < height; ++r) {
      EXPECT_EQ(full[r], 0xFF);
      EXPECT_EQ(GlyphRows(height, 221)[r], 0xF0);
      EXPECT_EQ(GlyphRows(height, 222)[r], 0x0F);
      EXPECT_EQ(lower[r] | upper[r], 0xFF);
      EXPECT_EQ(lower[r] & upper[r], 0);
      EXPECT_EQ(upper[r], r < height / 2 ? 0xFF : 0x00);
    }
  }
  // The 16-line set is the 14-line one with a blank row above and below; the shades go on.
  EXPECT_EQ(GlyphRows(16, 177)[0], GlyphRows(16, 177)[2]);
  EXPECT_EQ(GlyphRows(16, 177)[15], GlyphRows(16, 177)[13]);
  EXPECT_EQ(GlyphRows(16, 'A')[0], 0);
  EXPECT_EQ(GlyphRows(16, 'A')[15], 0);
  EXPECT_EQ(std::memcmp(GlyphRows(16, 'A') + 1, GlyphRows(14, 'A'), 14), 0);
}

}  // namespace
}  // namespace zq
