// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/key_script.h"

#include <array>
#include <cctype>
#include <string_view>

namespace zq {

namespace {

// One row of the name table. The character is 0 for a key that types none, so the scan code tells
// such keys apart; TAB and SHIFT-TAB share a scan code and differ only in the character.
struct NamedKey {
  std::string_view name;
  uint8_t character;
  uint8_t scan;
};

constexpr std::array<NamedKey, 17> kNamedKeys = {{
    {"ESC", 27, 0x01},
    {"CR", 13, 0x1C},
    {"ENTER", 13, 0x1C},
    {"TAB", 9, 0x0F},
    {"SHIFT-TAB", 0, 0x0F},
    {"BS", 8, 0x0E},
    {"SPACE", ' ', 0x39},
    {"UP", 0, 0x48},
    {"DOWN", 0, 0x50},
    {"LEFT", 0, 0x4B},
    {"RIGHT", 0, 0x4D},
    {"HOME", 0, 0x47},
    {"END", 0, 0x4F},
    {"PGUP", 0, 0x49},
    {"PGDN", 0, 0x51},
    {"INS", 0, 0x52},
    {"DEL", 0, 0x53},
}};

// The longest wait one token may ask for: a day of fake time.
constexpr int64_t kLongestWaitMs = int64_t{24} * 60 * 60 * 1000;

// "+2s", "+500ms", "+1m": true with the milliseconds when the token is a wait; too_long when
// it asks for more than kLongestWaitMs (the digits are never carried beyond that, so no
// number of digits overflows).
bool ParseWait(const std::string& token, int64_t& ms, bool& too_long) {
  too_long = false;
  if (token.size() < 3 || token[0] != '+') return false;
  size_t i = 1;
  int64_t value = 0;
  while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i]))) {
    // Past the limit the digits are still stepped over but no longer added, so the unit after them
    // is still checked and the token still counts as a wait.
    if (!too_long) {
      value = value * 10 + (token[i] - '0');
      if (value > kLongestWaitMs) too_long = true;
    }
    ++i;
  }
  if (i == 1) return false;
  const std::string unit = token.substr(i);
  int64_t factor;
  if (unit == "ms")
    factor = 1;
  else if (unit == "s")
    factor = 1000;
  else if (unit == "m")
    factor = 60000;
  else
    return false;
  // The digit loop compared the bare number with the limit in milliseconds; here the unit counts.
  // For "m" the bound is 86400000 / 60000 = 1440, so "+1440m" passes and "+1441m" is too long.
  if (!too_long && value > kLongestWaitMs / factor) too_long = true;
  ms = too_long ? 0 : value * factor;
  return true;
}

// "CLICK:X,Y": a click at pixel (X, Y) of the mode's screen, origin top left.
bool ParseClick(const std::string& token, KeyStroke& key) {
  int value[2] = {0, 0};
  // Starts behind the six characters of "CLICK:", which the caller has already matched.
  size_t i = 6;
  for (int k = 0; k < 2; ++k) {
    const size_t first = i;
    // At most four digits are taken, so each value fits int16_t. A fifth digit stays unread and
    // fails the test for the comma or for the token's end.
    while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i])) && i - first < 4)
      value[k] = value[k] * 10 + (token[i++] - '0');
    if (i == first) return false;
    if (k == 0) {
      if (i >= token.size() || token[i] != ',') return false;
      ++i;
    }
  }
  if (i != token.size()) return false;
  key = KeyStroke{};
  key.scan = kClickScan;
  key.x = static_cast<int16_t>(value[0]);
  key.y = static_cast<int16_t>(value[1]);
  return true;
}

}  // namespace

// Matches the whole name, case included. On false the key is left as it was; on true only its
// character and scan code are set.
bool KeyForName(const std::string& name, KeyStroke& key) {
  for (const NamedKey& k : kNamedKeys) {
    if (name == k.name) {
      key.character = k.character;
      key.scan = k.scan;
      return true;
    }
  }
  if (name.size() >= 2 && name[0] == 'F') {
    int n = 0;
    for (size_t i = 1; i < name.size(); ++i) {
      // Testing n before the next digit is added keeps it at 109 or less, however long the name
      // is.
      if (!std::isdigit(static_cast<unsigned char>(name[i])) || n > 10) return false;
      n = n * 10 + (name[i] - '0');
    }
    // The leading zero test refuses "F01", which would otherwise pass as F1.
    if (n >= 1 && n <= 10 && name[1] != '0') {
      key.character = 0;
      // The function keys' codes are consecutive: F1 gives 0x3B and F10 gives 0x3B + 9 = 0x44.
      key.scan = static_cast<uint8_t>(0x3B + n - 1);
      return true;
    }
  }
  return false;
}

// Each token is tried as a wait, a click and a key name, in that order, and otherwise typed. On
// failure the steps before the bad token remain in `steps`.
bool ParseKeyScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error) {
  steps.clear();
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == ',' || text[i] == '\t' || text[i] == '\n') {
      ++i;
      continue;
    }
    // CLICK:X,Y holds a comma of its own.
    const bool click = text.compare(i, 6, "CLICK:") == 0;
    size_t end = text.find_first_of(click ? " \t\n" : " ,\t\n", i);
    if (end == std::string::npos) end = text.size();
    const std::string token = text.substr(i, end - i);
    i = end;
    ScriptStep step;
    int64_t ms = 0;
    bool too_long = false;
    if (ParseWait(token, ms, too_long)) {
      if (too_long) {
        error = "the wait " + token + " is longer than a day";
        return false;
      }
      step.is_wait = true;
      step.wait_ms = ms;
      steps.push_back(step);
      continue;
    }
    if (click) {
      // A malformed click stops the script instead of being typed as text. "CLICK:10,20,ESC" fails
      // too, since only a blank ends a click.
      if (!ParseClick(token, step.key)) {
        error = "key script: \"" + token + "\" is not CLICK:X,Y with X and Y from 0 to 9999";
        return false;
      }
      steps.push_back(step);
      continue;
    }
    if (KeyForName(token, step.key)) {
      steps.push_back(step);
      continue;
    }
    // Near misses of the other forms end up here: "F11" types F, 1 and 1, and "+5" types + and 5.
    for (char c : token) {
      auto u = static_cast<unsigned char>(c);
      if (u < 32 || u > 126) {
        error = "the token \"" + token + "\" holds a character that cannot be typed";
        return false;
      }
      ScriptStep typed;
      typed.key = KeyForCharacter(u);
      steps.push_back(typed);
    }
  }
  return true;
}

}  // namespace zq
