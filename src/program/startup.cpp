// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/startup.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "astro/precise_sky.h"
#include "chart/projection.h"
#include "core/catalogues.h"
#include "core/program_state.h"
#include "menu/key_input.h"
#include "pc/clock.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/parallel.h"
#include "pc/video.h"
#include "program/edits_not_run.h"
#include "program/main_cycle.h"
#include "settings/setup_file.h"

namespace zq {

namespace {

// Carries a run from start to exit. RunProgram notes the screen mode and font height it finds,
// shows the title, loads the setup and catalogues, hands over to RunMainCycle and, once that
// returns, saves the setup and puts the screen back. The adapter check can end the run before the
// setup or the catalogues are loaded.
constexpr const char* kAdapterMessage[] = {
    "ZODIQUE requires a Colour Graphics Adapter.",
    "This PC is fitted with a Mono adapter, which does not support Graphics.",
    "It is therefore not possible to continue,",
    "unless of course you know better!",
    "Press C to continue, or any other key to exit",
};

// The title letters, each 4 characters wide and 8 half-character rows high; every pair of
// half rows becomes one text row of full, upper-half, lower-half blocks and blanks.
using Letter = std::array<const char*, 8>;
constexpr Letter kTitleLetters[] = {
    {"####", "   #", "  # ", "  # ", " #  ", " #  ", "#   ", "####"},  // Z
    {" ## ", "#  #", "#  #", "#  #", "#  #", "#  #", "#  #", " ## "},  // O
    {"### ", "#  #", "#  #", "#  #", "#  #", "#  #", "#  #", "### "},  // D
    {"####", " ## ", " ## ", " ## ", " ## ", " ## ", " ## ", "####"},  // I
    {" ## ", "#  #", "#  #", "#  #", "#  #", "# ##", " ## ", "   #"},  // Q
    {"#  #", "#  #", "#  #", "#  #", "#  #", "#  #", "#  #", " ## "},  // U
    {"####", "#   ", "#   ", "### ", "#   ", "#   ", "#   ", "####"},  // E
};

constexpr char kFullBlock = static_cast<char>(219);
constexpr char kLowerHalf = static_cast<char>(220);
constexpr char kUpperHalf = static_cast<char>(223);

// Joins half rows 2 * row and 2 * row + 1, so row runs from 0 to 3. Row 0 of Z pairs "####" with "
// #": three upper halves, then a full block.
std::string GlyphRow(const Letter& letter, int row) {
  std::string text;
  for (int column = 0; column < 4; ++column) {
    const bool top = letter[2 * row][column] == '#';
    const bool bottom = letter[2 * row + 1][column] == '#';
    text += top && bottom ? kFullBlock : top ? kUpperHalf : bottom ? kLowerHalf : ' ';
  }
  return text;
}

void DrawTitleScreen() {
  SetVideoMode(3);
  int column = 5;
  for (const Letter& letter : kTitleLetters) {
    for (int row = 0; row < 4; ++row) WriteTextAt(4 + row, column, 0, 0, 11, GlyphRow(letter, row));
    column += 5;
  }
  WriteTextAt(21, 11, 0, 2, 12, "Please Wait.   The Program Must First Read The Catalogues");
  WriteTextAt(23, 27, 0, 4, 14, "reading :");
  WriteTextAt(23, 37, 1, 3, 0, "stars.cat");
  SetCursorPosition(10, 10, 0);
  PresentDisplay();
}

// Holds the title until the virtual PC's clock reaches `until` (its steady count).
void HoldTitle(int64_t until) {
  // Sleeps in slices of at most 100 ms, showing the page before each. A key or a shutdown request
  // ends the hold early; the key is not read here.
  for (;;) {
    const int64_t left = until - SteadyMilliseconds();
    if (left <= 0 || KeyAvailable() || ShutdownRequested()) return;
    PresentDisplay();
    WaitForInput(static_cast<int>(std::min<int64_t>(left, 100)));
  }
}

// Any other height leaves the font as the mode set it.
void RestoreFont() {
  switch (saved_char_height) {
    case 8:
      LoadRomFont(0x12, 0);
      break;
    case 14:
      LoadRomFont(0x11, 0);
      break;
    case 16:
      LoadRomFont(0x14, 0);
      break;
    default:
      break;
  }
}

}  // namespace

bool CheckAdapterAndShowTitle() {
  // Bits 4 and 5 of the BIOS equipment word give the initial video mode; both set means a
  // monochrome adapter.
  if ((GetEquipmentList() & 0x30) == 0x30) {
    for (const char* line : kAdapterMessage) {
      WriteStandardOutput(line);
      WriteStandardOutput("\n");
    }
    const KeyStroke key = ReadKey();
    if (key.character != 'C' && key.character != 'c') return false;
  }
  DrawTitleScreen();
  return true;
}

int RunProgram(const std::function<void()>& at_end, int title_ms,
               const std::function<void()>& after_setup) {
  // Read before the title switches to mode 3, or the exit would restore the title's mode instead
  // of the one found.
  int mode = 0, columns = 0, active_page = 0;
  GetVideoMode(mode, columns, active_page);
  saved_video_mode = static_cast<uint8_t>(mode);
  int bytes_per_character = 0, rows_minus_one = 0;
  GetFontInfo(0, bytes_per_character, rows_minus_one);
  saved_char_height = static_cast<int16_t>(bytes_per_character);

  visible_page = 0;
  InitMenu();
  if (!CheckAdapterAndShowTitle()) {
    // This early exit still runs at_end but does not save the setup, which has not been loaded
    // yet.
    if (at_end) at_end();
    return 0;
  }
  // The deadline is set before loading, so loading counts towards the title time: with title_ms
  // 3000 and 2000 ms of loading, HoldTitle waits about 1000 ms more.
  const int64_t title_until = SteadyMilliseconds() + title_ms;
  AllocateStarBlocks();
  for (int i = 1; i <= kMessierCount; ++i) messier_table[i].present = 0;
  LoadSetupFile();
  if (after_setup) after_setup();
  SetScreenGeometry();
  // A first chart that follows the clock has its theory nodes evaluated while the catalogues
  // load and the title is held.
  BackgroundTask nodes(ClockChartNodesTask());
  LoadCatalogues();
  HoldTitle(title_until);
  // The background work must be finished before the main cycle computes its first chart.
  nodes.Wait();

  main_state = kSetUpChart;
  clock_second_offset = 0;
  quit_requested = 0;
  // With restart_time 1 and the clock off, SetUpChart takes the set date and time as they are
  // instead of stepping them first.
  restart_time = 1;
  RunMainCycle();
  if (at_end) at_end();
  if (classic_program == 0) ReportEditsNotRun();

  // A failed save only changes the exit code to 1; the screen is still restored. The font follows
  // the mode because setting a mode reloads the default one.
  const bool saved = SaveSetupFile();
  SetVideoMode(saved_video_mode);
  RestoreFont();
  return saved ? 0 : 1;
}

}  // namespace zq
