// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/find_key.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "astro/object_place.h"
#include "chart/found_mark.h"
#include "core/name_index.h"
#include "core/program_state.h"
#include "menu/menu_bars.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/video.h"
#include "program/find_centre.h"

namespace zq {

namespace {

constexpr uint8_t kEscape = 27, kEnter = 13, kBackspace = 8;
constexpr const char* kPrompt = "FIND: ";
// Names are shorter; the line holds this many characters.
constexpr std::size_t kLongestName = 30;
// The answer to an unknown name offers this many names, on the rows above the line.
constexpr std::size_t kNearestOffered = 5;
constexpr int kPromptRow = 24;
constexpr int kAnswerRows = 2;

int Columns() {
  const VideoModeInfo* mode = FindVideoMode(screen_mode);
  return mode != nullptr ? mode->text_columns : 80;
}

// The text padded with blanks (or cut) to the screen's width.
std::string FullRow(std::string text) {
  text.resize(static_cast<std::size_t>(Columns()), ' ');
  return text;
}

void ShowLine(const std::string& name, const std::string& answer) {
  const std::vector<std::string> rows = FlowWords(answer, Columns(), kAnswerRows);
  // The answer ends on the row above the line.
  const int first = kAnswerRows - static_cast<int>(rows.size());
  for (int r = 0; r < kAnswerRows; ++r) {
    const std::string text = r >= first ? rows[static_cast<std::size_t>(r - first)] : "";
    MenuWriteAt(kPromptRow - kAnswerRows + r, 0, FullRow(text));
  }
  MenuWriteAt(kPromptRow, 0, FullRow(kPrompt + name + "_"));
}

bool Blank(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

// Reads keys until the line is used; `name` and `answer` are what the line shows.
void RunFindLine() {
  std::string name, answer;
  for (;;) {
    ShowLine(name, answer);
    const KeyStroke key = ReadKey();
    if (ShutdownRequested()) return;
    const uint8_t c = key.character;
    if (c == kEscape) return;
    if (c == kEnter) {
      if (Blank(name)) {
        found_object = NameMatch{};
        return;
      }
      NameMatch match;
      Sighting sighting;
      if (!LookUpName(name, match)) {
        answer = UnknownNameLine(name, kNearestOffered);
      } else if (!SightObject(match.object, sighting)) {
        answer = NoPlaceLine(match);
      } else {
        RequestCentreOn(match, false);
        return;
      }
    } else if (c == kBackspace) {
      if (!name.empty()) name.pop_back();
    } else if (c >= ' ' && c < 127 && name.size() < kLongestName) {
      name.push_back(static_cast<char>(c));
    }
  }
}

}  // namespace

bool HandleFindKey() {
  const KeyStroke key = PeekKey();
  if (key.character != 'F' && key.character != 'f') return false;
  ReadKey();
  RunFindLine();
  main_state = kRestart;
  return true;
}

}  // namespace zq
