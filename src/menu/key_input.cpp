// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/key_input.h"

#include "core/program_state.h"
#include "menu/entry.h"
#include "menu/menu_dispatch.h"
#include "menu/zone_entry.h"
#include "pc/host.h"
#include "pc/keyboard.h"

namespace zq {

// Sorts keystrokes into classes and passes them to the menu until it closes. MenuKeyLoop reads a
// key, leaves its character in key_char and calls MenuDispatch with the class; the loop ends when
// menu_bar is 0 after a key. InitMenu gives the name tables and the menu state their starting
// values.
KeyClass ClassifyKey(uint8_t character) {
  switch (character) {
    case 27:
      return KeyClass::Escape;
    case 13:
      return KeyClass::Enter;
    case 9:
      return KeyClass::Tab;
    case 32:
      return KeyClass::Space;
    case '-':
      return KeyClass::Minus;
    case '.':
      return KeyClass::Point;
    case 8:
      return KeyClass::Backspace;
    case '!':
    case '#':
    case '$':
    case '%':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '@':
    case '^':
    case '_':
    case '`':
    case '{':
    case '}':
    case '~':
      return KeyClass::NameChar;
    default:
      break;
  }
  if (character >= '0' && character <= '9') return KeyClass::Digit;
  if ((character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z')) {
    return KeyClass::Letter;
  }
  // Codes above ASCII count as name characters up to 254; 255 and punctuation not listed above
  // have no class.
  if (character >= 128 && character <= 254) return KeyClass::NameChar;
  return KeyClass::None;
}

KeyClass ClassifyExtendedKey(uint8_t scan) {
  switch (scan) {
    case 0x4D:  // Right
    case 0x50:  // Down
      return KeyClass::Tab;
    case 0x4B:  // Left
    case 0x48:  // Up
    case 0x0F:  // Shift+TAB
      return KeyClass::BackTab;
    default:
      return KeyClass::None;
  }
}

void InitMenu() {
  // One entry more than kMaxNames, as names are stored from index 1.
  name_table.assign(kMaxNames + 1, std::string());
  name_order.assign(kMaxNames + 1, 0);
  menu_bar = kStartup.menu_bar;
  menu_closed = kStartup.menu_closed;
}

void MenuKeyLoop() {
  do {
    const KeyStroke key = ReadKey();
    key_char = key.character;
    // Checked before the key is classified, so a key that arrives with the request is not acted
    // on.
    if (ShutdownRequested()) {
      // Closing the window or a signal ends the program as QUIT does: nothing is applied, and
      // nothing typed stays pending.
      ResetEntry();
      menu_bar = 0;
      menu_closed = 1;
      quit_requested = 1;
      return;
    }
    const KeyClass key_class =
        key.character == 0 ? ClassifyExtendedKey(key.scan) : ClassifyKey(key_char);
    if (key_class != KeyClass::None) {
      MenuDispatch(key_class);
    } else if (key.character != 0) {
      ZoneKey(key_char);  // ':', '/', '+' of a zone typed as text
    }
    // Derived from menu_bar after each key, so closing the menu takes no more than setting
    // menu_bar to 0. The loop reads at least one key, whatever menu_closed held before.
    menu_closed = menu_bar == 0 ? 1 : 0;
  } while (menu_closed == 0);
}

}  // namespace zq
