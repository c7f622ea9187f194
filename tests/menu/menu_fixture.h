// SPDX-License-Identifier: GPL-3.0-or-later
// Shared set-up for the menu tests: a fresh program state and video mode, keys driven through
// the dispatcher, and the text rows read back from the shown page.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "core/program_state.h"
#include "menu/key_input.h"
#include "menu/menu_dispatch.h"
#include "menu/zone_entry.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/video.h"
#include "test_state.h"

namespace zq::menu_test {

// The character a key name stands for: ESC, CR, TAB, BS, SPACE, or a single character.
inline uint8_t KeyCode(std::string_view name) {
  if (name == "ESC") return 27;
  if (name == "CR") return 13;
  if (name == "TAB") return 9;
  if (name == "BS") return 8;
  if (name == "SPACE") return 32;
  EXPECT_EQ(name.size(), 1u) << "unknown key name " << name;
  return static_cast<uint8_t>(name.empty() ? 0 : name[0]);
}

// One key as the key loop hands it on: key_char set, the class dispatched (keys in no class go
// to a zone typed as text, or are dropped).
inline void Press(uint8_t character) {
  key_char = character;
  const KeyClass key_class = ClassifyKey(character);
  if (key_class != KeyClass::None) {
    MenuDispatch(key_class);
  } else {
    ZoneKey(character);
  }
}

// Key names separated by blanks, e.g. "ESC TAB CR 9 9 9".
inline void Type(std::string_view keys) {
  std::istringstream in{std::string(keys)};
  std::string name;
  while (in >> name) Press(KeyCode(name));
}

// Each character of `text` pressed as a key.
inline void TypeText(std::string_view text) {
  for (char c : text) Press(static_cast<uint8_t>(c));
}

// `count` TABs.
inline void Tabs(int count) {
  for (int i = 0; i < count; ++i) Press(9);
}

// Characters of a text row of the shown page.
inline std::string RowText(int row, int from, int length) {
  std::string text;
  for (int column = from; column < from + length; ++column) {
    text += static_cast<char>(ReadTextCell(visible_page, row, column).character);
  }
  return text;
}

// A row of `width` blanks with the given texts placed at their columns.
inline std::string Line(int width, std::initializer_list<std::pair<int, std::string_view>> parts) {
  std::string line(static_cast<size_t>(width), ' ');
  for (const auto& [column, text] : parts)
    line.replace(static_cast<size_t>(column), text.size(), text);
  return line;
}

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_state::ResetProgramAndPc();
    InitMenu();
    UseScreen(16);
  }
  void TearDown() override {
    ClearKeys();
    ClearShutdownRequest();
  }

  // Puts a screen mode in force (working setting and video mode).
  static void UseScreen(int mode) {
    screen_mode = static_cast<int16_t>(mode);
    SetVideoMode(mode);
  }
};

}  // namespace zq::menu_test
