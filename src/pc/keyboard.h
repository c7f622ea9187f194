// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual PC's keyboard: a queue of keystrokes with PC character and scan codes.
#pragma once

#include <cstdint>

namespace zq {

struct KeyStroke {
  uint8_t character = 0;  // 0 for keys without one (arrows, function keys)
  uint8_t scan = 0;
  // A pointer click (scan kClickScan, character 0): its pixel on the mode's own screen, origin
  // at the top left. -1 for keys.
  int16_t x = -1, y = -1;
};

// The scan code no PC key has, given to pointer clicks so that they take their place among the
// keys.
constexpr uint8_t kClickScan = 0xFF;

// True when a keystroke is waiting; does not remove it. Lets the host take pending input.
bool KeyAvailable();
// The waiting keystroke without removing it; character and scan 0 when none is waiting.
KeyStroke PeekKey();
// Waits until a keystroke is there, removes and returns it. While it waits the shown page is
// presented and the host waits for input. When the host asks the program to end (window
// closed, signal, scripted keys used up) it returns a keystroke with character 0 at once.
KeyStroke ReadKey();

// Front-end side: put a keystroke into the queue.
void PushKey(KeyStroke key);
void ClearKeys();
// The keystroke a PC keyboard gives for a character (ESC 27, CR 13, TAB 9, BS 8, printable
// characters), with its scan code.
KeyStroke KeyForCharacter(uint8_t character);

}  // namespace zq
