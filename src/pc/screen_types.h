// SPDX-License-Identifier: GPL-3.0-or-later
// The five screen types of the chart, one row each: the video mode and its pixels, the shape
// of a pixel, where the chart stands on the screen, the pixel value of each logical colour,
// and the names the setup file, the menu and the file list give the type.
//
// The video adapter takes the graphics modes' pixels and pages from here; the chart geometry,
// the setup file, the menu and the command line read the rest. Screen type and video mode are
// the same number (setup_values.screen_type, screen_mode).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zq {

struct ScreenType {
  int16_t mode;           // video mode: 4, 6, 14, 15 or 16
  int16_t width, height;  // pixels
  // Height over width of one pixel as the classic program held it, in a 40-bit mantissa:
  // 0.92 and 0.46 come out a little large, and every chart pixel depends on these exact values.
  long double pixel_aspect;
  int16_t chart_centre_x, chart_centre_y;  // pixels, y upwards from the bottom row
  int16_t chart_radius;                    // pixels from the centre to the horizon at x1
  int16_t disc_radius;                     // pixels: the Sun's circle and the Moon's disc
  std::array<int16_t, 16> colour_map;      // pixel value of each logical colour 0..15
  // The EGA screens: two display pages (the next chart is drawn on the hidden one) and the
  // Messier objects drawn.
  bool ega;
  // The SCREEN bar shows and edits the EGA memory for this type.
  bool asks_ega_memory;
  int16_t next_type;          // the type that SPACE on the SCREEN bar's TYPE changes to
  const char* keyword;        // setup file line and --screen value
  const char* menu_selected;  // the TYPE field, ten characters, selected and plain
  const char* menu_plain;
  const char* file_mask;  // named setups of this type in the FILE bar
};

inline constexpr long double kAspectCga320 = 0.9200000000000728L;
inline constexpr long double kAspectCga640 = 0.4600000000000364L;
inline constexpr long double kAspectEga350 = 0.75L;

inline constexpr ScreenType kScreenTypes[] = {
    {.mode = 4,
     .width = 320,
     .height = 200,
     .pixel_aspect = kAspectCga320,
     .chart_centre_x = 160,
     .chart_centre_y = 100,
     .chart_radius = 100,
     .disc_radius = 6,
     .colour_map = {0, 1, 3, 1, 2, 2, 2, 1, 2, 1, 3, 1, 2, 1, 3, 3},
     .ega = false,
     .asks_ega_memory = false,
     .next_type = 6,
     .keyword = "cga-colour",
     .menu_selected = "CGA-COLOUR",
     .menu_plain = "cga-Colour",
     .file_mask = "*.cga"},
    {.mode = 6,
     .width = 640,
     .height = 200,
     .pixel_aspect = kAspectCga640,
     .chart_centre_x = 320,
     .chart_centre_y = 100,
     .chart_radius = 200,
     .disc_radius = 8,
     .colour_map = {0, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1},
     .ega = false,
     .asks_ega_memory = false,
     .next_type = 15,
     .keyword = "cga-mono",
     .menu_selected = "CGA-MONO  ",
     .menu_plain = "cga-mono  ",
     .file_mask = "*.cgm"},
    {.mode = 14,
     .width = 640,
     .height = 200,
     .pixel_aspect = kAspectCga640,
     .chart_centre_x = 320,
     .chart_centre_y = 100,
     .chart_radius = 200,
     .disc_radius = 8,
     .colour_map = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
     .ega = true,
     .asks_ega_memory = false,
     .next_type = 16,
     .keyword = "ecd-200",
     .menu_selected = "ECD-200   ",
     .menu_plain = "ecd-200   ",
     .file_mask = "*.ecd"},
    {.mode = 15,
     .width = 640,
     .height = 350,
     .pixel_aspect = kAspectEga350,
     .chart_centre_x = 320,
     .chart_centre_y = 175,
     .chart_radius = 230,
     .disc_radius = 8,
     .colour_map = {0, 5, 5, 5, 5, 5, 5, 5, 1, 5, 5, 5, 5, 5, 5, 5},
     .ega = true,
     .asks_ega_memory = false,
     .next_type = 14,
     .keyword = "ega-mono",
     .menu_selected = "EGA-MONO  ",
     .menu_plain = "ega-mono  ",
     .file_mask = "*.egm"},
    {.mode = 16,
     .width = 640,
     .height = 350,
     .pixel_aspect = kAspectEga350,
     .chart_centre_x = 320,
     .chart_centre_y = 175,
     .chart_radius = 230,
     .disc_radius = 8,
     .colour_map = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
     .ega = true,
     .asks_ega_memory = true,
     .next_type = 4,
     .keyword = "ega",
     .menu_selected = "EGA       ",
     .menu_plain = "ega       ",
     .file_mask = "*.ega"},
};

// The row of a screen type; nullptr for a number that is none of the five.
constexpr const ScreenType* FindScreenType(int mode) {
  for (const ScreenType& type : kScreenTypes) {
    if (type.mode == mode) return &type;
  }
  return nullptr;
}

// The row whose setup keyword is `keyword` (exactly); nullptr for any other word.
constexpr const ScreenType* FindScreenTypeByKeyword(std::string_view keyword) {
  for (const ScreenType& type : kScreenTypes) {
    if (keyword == type.keyword) return &type;
  }
  return nullptr;
}

// True for the EGA screens (14, 15, 16); false for the CGA screens and any other number.
constexpr bool IsEgaScreen(int mode) {
  const ScreenType* type = FindScreenType(mode);
  return type != nullptr && type->ega;
}

// True for the type whose SCREEN bar shows the EGA memory (16).
constexpr bool AsksEgaMemory(int mode) {
  const ScreenType* type = FindScreenType(mode);
  return type != nullptr && type->asks_ega_memory;
}

}  // namespace zq
