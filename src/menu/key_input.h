// SPDX-License-Identifier: GPL-3.0-or-later
// Menu key input: the key classes and the key loop.
#pragma once

#include <cstdint>

namespace zq {

enum class KeyClass : int {
  Escape = 0,
  Enter = 1,
  Tab = 2,
  Digit = 3,
  Space = 4,
  Minus = 5,
  Point = 6,
  Backspace = 7,
  Letter = 8,
  NameChar = 9,
  BackTab = 10,  // back along a bar: Shift+TAB, Left, Up
  None = -1,
};

KeyClass ClassifyKey(uint8_t character);
// The class of a key without a character (character code 0) by its scan code. The classic
// program let every such key pass unused in the menu; here Right and Down move along a bar as
// TAB does, and Left, Up and Shift+TAB move back. Every other one is None.
KeyClass ClassifyExtendedKey(uint8_t scan);
void InitMenu();
void MenuKeyLoop();

}  // namespace zq
