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
  None = -1,
};

KeyClass ClassifyKey(uint8_t character);
void InitMenu();
void MenuKeyLoop();

}  // namespace zq
