// SPDX-License-Identifier: GPL-3.0-or-later
// Scripted keys for runs without a keyboard: a KEYS string turned into keystrokes and waits.
//
// Tokens are separated by blanks or commas. ESC, CR (or ENTER), TAB, BS and SPACE are those
// keys; UP, DOWN, LEFT, RIGHT, HOME, END, PGUP, PGDN, INS, DEL and F1 to F10 are keys without a
// character, with their PC scan codes. "+2s", "+500ms" or "+1m" is a wait of that much fake
// time, at most a day (+86400s, +1440m) in one wait. Any other token is typed as its characters
// one by one, so "ega" types e, g and a (names are recognised in capitals only: "esc" types e, s
// and c). CLICK:X,Y is a click at pixel (X, Y) of the mode's own screen, origin top left (X and Y
// up to 9999; beyond the screen it names nothing); it ends at a blank, not at its comma.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/keyboard.h"

namespace zq {

struct ScriptStep {
  bool is_wait = false;
  KeyStroke key;        // when !is_wait
  int64_t wait_ms = 0;  // when is_wait
};

// False with a one-line cause in `error` for a script that cannot be used (a character that is
// not a printable ASCII character, a wait longer than a day). The command line refuses such a
// script like any bad value.
bool ParseKeyScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error);

// The keystroke of a key name ("ESC", "F1", ...); false for a name that is not one.
bool KeyForName(const std::string& name, KeyStroke& key);

}  // namespace zq
