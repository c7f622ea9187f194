// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/startup.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "core/catalogues.h"
#include "core/program_state.h"
#include "pc/clock.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/video.h"
#include "test_files.h"
#include "test_state.h"

namespace zq {
namespace {

using test_files::FileContents;
using test_files::WriteFile;

namespace fs = std::filesystem;

// Advances the fake clock while the program waits and runs a script step on each wait.
class ScriptHost : public Host {
 public:
  void Present() override { ++presents; }
  void Pump() override {}
  void Wait(int max_ms) override {
    AdvanceFakeClock(max_ms);
    ++waits;
    if (on_wait) on_wait(waits);
  }
  int presents = 0;
  int waits = 0;
  std::function<void(int)> on_wait;
};

std::string RowText(int page, int row, int column, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) {
    const uint8_t c = ReadTextCell(page, row, column + i).character;
    text += c == 0 ? ' ' : static_cast<char>(c);
  }
  return text;
}

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_state::ResetProgramAndPc();
    SetFakeClock(1990, 1, 1, 20, 0, 0);
    SetHost(&host_);
    SetCatalogueDirectory("");
    ASSERT_FALSE(directory_.empty());
  }
  void TearDown() override {
    SetHost(nullptr);
    UseRealClock();
    ClearKeys();
    ClearShutdownRequest();
  }

  // Ends the program at its first wait, as closing the window would.
  void QuitAtFirstWait() {
    host_.on_wait = [](int) { RequestShutdown(); };
  }

  ScriptHost host_;
  test_files::TempFolder folder_{test_files::TempFolder::kEnter};
  const fs::path directory_ = folder_.path();
};

TEST_F(StartupTest, TitleScreenLettersAndTexts) {
  ASSERT_TRUE(CheckAdapterAndShowTitle());
  EXPECT_EQ(CurrentVideoMode(), 3);
  EXPECT_GE(host_.presents, 1);

  // Seven letters of 4 x 4 cells from row 4, column 5, five columns apart, light cyan on
  // black, made of blocks and blanks only.
  const std::set<uint8_t> block_characters = {219, 220, 223, ' '};
  std::set<std::string> glyphs;
  for (int letter = 0; letter < 7; ++letter) {
    std::string glyph;
    int blocks = 0;
    for (int row = 4; row < 8; ++row) {
      for (int column = 5 + 5 * letter; column < 9 + 5 * letter; ++column) {
        const TextCell cell = ReadTextCell(0, row, column);
        EXPECT_TRUE(block_characters.count(cell.character)) << row << "," << column;
        EXPECT_EQ(cell.attribute, 0x0B) << row << "," << column;
        glyph += static_cast<char>(cell.character);
        blocks += cell.character != ' ';
      }
    }
    EXPECT_GT(blocks, 4) << letter;
    glyphs.insert(glyph);
    // The column between two letters stays blank.
    for (int row = 4; row < 8; ++row)
      EXPECT_EQ(ReadTextCell(0, row, 9 + 5 * letter).character, ' ');
  }
  EXPECT_EQ(glyphs.size(), 7u);  // Z O D I Q U E: no two letters alike

  struct Text {
    int row, column;
    const char* text;
    uint8_t attribute;
  };
  const Text texts[] = {
      {21, 11, "Please Wait.   The Program Must First Read The Catalogues", 2 * 16 + 12},
      {23, 27, "reading :", 4 * 16 + 14},
      {23, 37, "stars.cat", 128 + 3 * 16 + 0},
  };
  for (const Text& t : texts) {
    const int length = static_cast<int>(std::string(t.text).size());
    EXPECT_EQ(RowText(0, t.row, t.column, length), t.text);
    for (int i = 0; i < length; ++i)
      EXPECT_EQ(ReadTextCell(0, t.row, t.column + i).attribute, t.attribute) << t.text << i;
  }
  int column = 0, row = 0;
  GetCursor(0, column, row);
  EXPECT_EQ(column, 10);
  EXPECT_EQ(row, 10);
}

TEST_F(StartupTest, NoCataloguesAndNoSetupFileStillRunsAndCreatesTheSetupFile) {
  QuitAtFirstWait();
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(star_total, 0);
  for (int i = 1; i <= kMessierCount; ++i) EXPECT_EQ(messier_table[i].present, 0);
  for (int i = 1; i <= kAsteroidCount; ++i) EXPECT_EQ(asteroid_table[i].present, 0);
  EXPECT_EQ(class_capacity[1], 30);
  EXPECT_EQ(class_capacity[5], 1500);
  const std::string saved = FileContents(directory_ / "setup.zdq");
  EXPECT_NE(saved.find("start=now\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("cga-mono\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("interval= 1\n"), std::string::npos) << saved;
  // The display is back in the mode it was started in.
  EXPECT_EQ(CurrentVideoMode(), 3);
}

TEST_F(StartupTest, SettingsOfTheSetupFileReachTheChartAndAreWrittenBack) {
  WriteFile(directory_ / "setup.zdq",
            "latitude= 51 28 38\nlongitude= 0 0 5\nscales=off dark\n"
            "start=on 1999 8 11 10 30 0\nautorepeat=on 0 0 10\ninterval= 7\n"
            "brightest= 1\ndimmest= 6\nega\ncentre= 45 30\nmagnification=  2.0\n");
  int chart_mode = 0;
  host_.on_wait = [&](int) {
    chart_mode = CurrentVideoMode();
    RequestShutdown();
  };
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(chart_mode, 16);
  const std::string saved = FileContents(directory_ / "setup.zdq");
  EXPECT_NE(saved.find("latitude= 51 28 38\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("interval= 7\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("autorepeat=on 0 0 10\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("ega\n"), std::string::npos) << saved;
}

TEST_F(StartupTest, MonochromeAdapterQuestion) {
  struct Case {
    uint8_t answer;
    bool goes_on;
  };
  const Case cases[] = {{'c', true}, {'C', true}, {'x', false}, {13, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    test_state::ResetProgramAndPc();
    fs::remove(directory_ / "setup.zdq");
    SetMonochromeAdapter(true);
    int mode_at_question = -1;
    // The question waits for the key; it arrives while the program waits.
    host_.on_wait = [&](int) {
      if (mode_at_question < 0) {
        mode_at_question = CurrentVideoMode();
        EXPECT_EQ(RowText(0, 0, 0, 43), "ZODIQUE requires a Colour Graphics Adapter.");
        EXPECT_EQ(RowText(0, 4, 0, 45), "Press C to continue, or any other key to exit");
        PushKey(KeyForCharacter(c.answer));
      } else {
        RequestShutdown();
      }
    };
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(mode_at_question, 3);
    EXPECT_EQ(fs::exists(directory_ / "setup.zdq"), c.goes_on);
    if (!c.goes_on) {
      // Nothing was changed: the message still stands on the unchanged text screen.
      EXPECT_EQ(CurrentVideoMode(), 3);
      EXPECT_EQ(RowText(0, 1, 0, 20), "This PC is fitted wi");
    }
  }
}

TEST_F(StartupTest, TheFontFoundAtStartIsLoadedAgainAtTheEnd) {
  struct Case {
    int function;
    int height;
  };
  const Case cases[] = {{0x12, 8}, {0x11, 14}, {0x14, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    ResetProgramState();
    ResetVideo();
    ClearShutdownRequest();
    LoadRomFont(c.function, 0);
    const int rows = TextRows();
    QuitAtFirstWait();
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(saved_char_height, c.height);
    EXPECT_EQ(CurrentVideoMode(), 3);
    EXPECT_EQ(CurrentCharHeight(), c.height);
    EXPECT_EQ(TextRows(), rows);
  }
}

TEST_F(StartupTest, AKeyEndsTheTitleScreenAtOnce) {
  // The title would stand for a minute; the key ends it and then reaches the menu.
  PushKey(KeyForCharacter('x'));
  QuitAtFirstWait();
  EXPECT_EQ(RunProgram({}, 60000), 0);
  EXPECT_FALSE(KeyAvailable());
  EXPECT_TRUE(fs::exists(directory_ / "setup.zdq"));
}

// The title stands for its time on the virtual PC's clock: on the fake clock it ends when the
// waits have moved the clock on by exactly that time, however little real time has passed.
TEST_F(StartupTest, TheTitleHoldRunsOnTheVirtualClock) {
  SetFakeClock(2026, 12, 22, 20, 0, 0);
  int16_t last_title_wait[4] = {-1, -1, -1, -1};
  host_.on_wait = [&](int) {
    if (CurrentVideoMode() != 3) {
      RequestShutdown();
      return;
    }
    GetTime(last_title_wait[0], last_title_wait[1], last_title_wait[2], last_title_wait[3]);
  };
  EXPECT_EQ(RunProgram({}, 60000), 0);
  EXPECT_EQ(last_title_wait[0], 20);
  EXPECT_EQ(last_title_wait[1], 1);
  EXPECT_EQ(last_title_wait[2], 0);
  EXPECT_EQ(last_title_wait[3], 0);
}

TEST_F(StartupTest, AFailedSaveOfTheSetupFileGivesAFailingExitCode) {
  // A directory in the place of the file: it can be neither read nor replaced.
  fs::create_directory(directory_ / "setup.zdq");
  QuitAtFirstWait();
  EXPECT_NE(RunProgram(), 0);
  EXPECT_TRUE(fs::is_directory(directory_ / "setup.zdq"));
}

TEST_F(StartupTest, TerminationSignalTakesTheQuitPath) {
  InstallSignalHandlers();
  host_.on_wait = [](int) { std::raise(SIGTERM); };
  EXPECT_EQ(RunProgram(), 0);
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
  EXPECT_TRUE(fs::exists(directory_ / "setup.zdq"));
  EXPECT_EQ(CurrentVideoMode(), 3);
}

}  // namespace
}  // namespace zq
