// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/keyboard.h"

#include <deque>

#include "pc/host.h"

namespace zq {

namespace {

// A wait for a key where nothing else is due: a minute, cut to kInputPollMs by a host whose
// waits do not end at its input.
constexpr int kIdleKeyWaitMs = 60 * 1000;

// Holds keystrokes in arrival order between the front-end, which adds them with PushKey, and the
// program, which takes them with ReadKey. An empty queue makes KeyAvailable pump the host, and the
// host's PushKey calls fill this same queue. ReadKey repeats that check, presenting the page and
// waiting between tries, until a key or a shutdown request turns up.
std::deque<KeyStroke>& Queue() {
  static std::deque<KeyStroke> queue;
  return queue;
}

// Set-1 scan codes of the letter keys a..z and the digit keys 1..9, 0.
constexpr uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
// Indexed by the digit's value, so the code of 0 stands first: '7' gives 0x08.
constexpr uint8_t kDigitScan[10] = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};

// Both characters of a key share its scan code, since Shift does not change it: '1' and '!' give
// 0x02. Characters not listed give 0.
uint8_t ScanForCharacter(uint8_t c) {
  if (c >= 'a' && c <= 'z') return kLetterScan[c - 'a'];
  if (c >= 'A' && c <= 'Z') return kLetterScan[c - 'A'];
  if (c >= '0' && c <= '9') return kDigitScan[c - '0'];
  switch (c) {
    case 27:
      return 0x01;
    case 13:
      return 0x1C;
    case 10:
      return 0x1C;
    case 9:
      return 0x0F;
    case 8:
      return 0x0E;
    case ' ':
      return 0x39;
    case '!':
      return 0x02;
    case '@':
      return 0x03;
    case '#':
      return 0x04;
    case '$':
      return 0x05;
    case '%':
      return 0x06;
    case '^':
      return 0x07;
    case '&':
      return 0x08;
    case '*':
      return 0x09;
    case '(':
      return 0x0A;
    case ')':
      return 0x0B;
    case '-':
    case '_':
      return 0x0C;
    case '=':
    case '+':
      return 0x0D;
    case '[':
    case '{':
      return 0x1A;
    case ']':
    case '}':
      return 0x1B;
    case ';':
    case ':':
      return 0x27;
    case '\'':
    case '"':
      return 0x28;
    case '`':
    case '~':
      return 0x29;
    case '\\':
    case '|':
      return 0x2B;
    case ',':
    case '<':
      return 0x33;
    case '.':
    case '>':
      return 0x34;
    case '/':
    case '?':
      return 0x35;
    default:
      return 0;
  }
}

}  // namespace

bool KeyAvailable() {
  // The host is pumped only when nothing is queued, so PeekKey can also bring in new input.
  if (Queue().empty()) {
    if (Host* host = CurrentHost()) host->Pump();
  }
  return !Queue().empty();
}

KeyStroke PeekKey() {
  return KeyAvailable() ? Queue().front() : KeyStroke{};
}

KeyStroke ReadKey() {
  for (;;) {
    // Looked at before the shutdown request, so keys already queued are still delivered after one.
    if (KeyAvailable()) {
      KeyStroke key = Queue().front();
      Queue().pop_front();
      return key;
    }
    // Character and scan are both 0 here, which tells this answer from an arrow key, whose scan
    // code is set.
    if (ShutdownRequested()) return KeyStroke{};
    PresentDisplay();
    WaitForInput(InputWaitMs(kIdleKeyWaitMs));
  }
}

void PushKey(KeyStroke key) {
  Queue().push_back(key);
}

void ClearKeys() {
  Queue().clear();
}

KeyStroke KeyForCharacter(uint8_t character) {
  KeyStroke key;
  // A line feed becomes the Enter key, character 13 with scan 0x1C.
  key.character = character == 10 ? 13 : character;
  key.scan = ScanForCharacter(character);
  return key;
}

}  // namespace zq
