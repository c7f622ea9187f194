// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/menu_hint.h"

#include <cstdint>
#include <string_view>

#include "core/program_state.h"
#include "pc/video.h"

namespace zq {

namespace {

// Writes the hint cell by cell, setting the cursor before each character because
// WriteCharAttribute is given no position. WriteStatusLine calls it last, after its own text.
constexpr std::string_view kMenuHint = "ESC: menu";
constexpr int kHintRow = 24;

}  // namespace

void WriteMenuHint() {
  if (menu_hint != 1) return;
  int column = 0;
  for (const char c : kMenuHint) {
    SetCursorPosition(column++, kHintRow, draw_page);
    WriteCharAttribute(static_cast<uint8_t>(c), static_cast<uint8_t>(colour_map[15]), draw_page, 1);
  }
}

}  // namespace zq
