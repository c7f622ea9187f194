// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/headless_host.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pc/clock.h"
#include "pc/keyboard.h"
#include "pc/video.h"
#include "test_files.h"

namespace zq {
namespace {

class HeadlessHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetVideo();
    ClearKeys();
    ClearShutdownRequest();
    SetFakeClock(1987, 6, 1, 12, 0, 0);
  }
  void TearDown() override {
    SetHost(nullptr);
    ClearKeys();
    ClearShutdownRequest();
    UseRealClock();
  }
  static int64_t ClockMs() {
    int16_t h, m, s, hs;
    GetTime(h, m, s, hs);
    return ((h * 60 + m) * 60 + s) * 1000 + hs * 10;
  }
};

TEST_F(HeadlessHostTest, ScriptTokensBecomeKeysAndWaits) {
  struct Row {
    const char* script;
    std::vector<std::pair<int, int>> keys;  // character, scan; (-1, ms) for a wait
  };
  const Row rows[] = {
      {"ESC", {{27, 0x01}}},
      {"ega,CR", {{'e', 0x12}, {'g', 0x22}, {'a', 0x1E}, {13, 0x1C}}},
      {"  TAB  BS SPACE ", {{9, 0x0F}, {8, 0x0E}, {' ', 0x39}}},
      {"+2s +500ms +1m", {{-1, 2000}, {-1, 500}, {-1, 60000}}},
      {"UP DOWN LEFT RIGHT F1 F10",
       {{0, 0x48}, {0, 0x50}, {0, 0x4B}, {0, 0x4D}, {0, 0x3B}, {0, 0x44}}},
      {"esc F11 +2x",
       {{'e', 0x12},
        {'s', 0x1F},
        {'c', 0x2E},
        {'F', 0x21},
        {'1', 0x02},
        {'1', 0x02},
        {'+', 0x0D},
        {'2', 0x03},
        {'x', 0x2D}}},
      {"", {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.script);
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(ParseKeyScript(r.script, steps, error)) << error;
    ASSERT_EQ(steps.size(), r.keys.size());
    for (size_t i = 0; i < steps.size(); ++i) {
      if (r.keys[i].first < 0) {
        EXPECT_TRUE(steps[i].is_wait);
        EXPECT_EQ(steps[i].wait_ms, r.keys[i].second);
      } else {
        EXPECT_FALSE(steps[i].is_wait);
        EXPECT_EQ(steps[i].key.character, r.keys[i].first) << i;
        EXPECT_EQ(steps[i].key.scan, r.keys[i].second) << i;
      }
    }
  }
  std::vector<ScriptStep> steps;
  std::string error;
  EXPECT_FALSE(ParseKeyScript("+99999999999s", steps, error));
  EXPECT_FALSE(ParseKeyScript("caf\xc3\xa9", steps, error));
  EXPECT_FALSE(error.empty());
}

// One wait is at most a day of fake time, however it is written; digits past that are never
// carried, so no length of number overflows.
TEST_F(HeadlessHostTest, AWaitIsAtMostADay) {
  struct Case {
    std::string token;
    int64_t ms;  // -1: refused
  };
  const Case cases[] = {
      {"+86400000ms", 86400000},
      {"+86400s", 86400000},
      {"+1440m", 86400000},
      {"+0s", 0},
      {"+86400001ms", -1},
      {"+86401s", -1},
      {"+1441m", -1},
      {"+99999999s", -1},
      {"+18446744073709551617ms", -1},
      {"+9223372036854775807m", -1},
      {"+" + std::string(400, '9') + "s", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    std::vector<ScriptStep> steps;
    std::string error;
    const bool ok = ParseKeyScript("ESC " + c.token, steps, error);
    EXPECT_EQ(ok, c.ms >= 0);
    if (ok) {
      ASSERT_EQ(steps.size(), 2u);
      EXPECT_TRUE(steps[1].is_wait);
      EXPECT_EQ(steps[1].wait_ms, c.ms);
    } else {
      EXPECT_EQ(error, "the wait " + c.token + " is longer than a day");
    }
  }
}

TEST_F(HeadlessHostTest, KeysArriveWhileTheProgramWaits) {
  HeadlessHost host;
  std::string error;
  ASSERT_TRUE(host.SetScript("a b +1500ms ESC", error));
  SetHost(&host);
  // Looking at the keyboard before anything is shown brings no scripted key.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(KeyAvailable());
  // One key per wait, and none while one is still waiting.
  WaitForInput(100);
  EXPECT_TRUE(KeyAvailable());
  const int64_t before = ClockMs();
  WaitForInput(100);
  EXPECT_EQ(ReadKey().character, 'a');
  EXPECT_FALSE(KeyAvailable());
  EXPECT_EQ(ClockMs() - before, 100);  // a wait with a key waiting still lets time pass
  WaitForInput(100);
  EXPECT_EQ(ReadKey().character, 'b');
  // The wait token moves the fake clock, by at most each wait's length, with no key.
  const int64_t start = ClockMs();
  for (int i = 0; i < 3; ++i) {
    WaitForInput(600);
    EXPECT_FALSE(KeyAvailable());
  }
  EXPECT_EQ(ClockMs() - start, 1500);
  WaitForInput(600);
  EXPECT_EQ(ReadKey().character, 27);
  EXPECT_FALSE(ShutdownRequested());
  // The script is used up: the program is asked to end, and ReadKey does not block.
  WaitForInput(100);
  EXPECT_TRUE(ShutdownRequested());
  EXPECT_EQ(ReadKey().character, 0);
  EXPECT_TRUE(host.ScriptFinished());
}

TEST_F(HeadlessHostTest, ReadKeyTakesTheNextScriptedKey) {
  HeadlessHost host;
  std::string error;
  ASSERT_TRUE(host.SetScript("+3s x", error));
  SetHost(&host);
  const int64_t start = ClockMs();
  KeyStroke key = ReadKey();
  EXPECT_EQ(key.character, 'x');
  EXPECT_EQ(ClockMs() - start, 3000);
}

// A program that never waits (no redraw interval) still gets its keys: at a look at the
// keyboard once it has shown the page and left it unchanged, one key per page shown.
TEST_F(HeadlessHostTest, AKeyComesAtALookAtTheKeyboardOnceTheShownPageIsFinished) {
  HeadlessHost host;
  std::string error;
  ASSERT_TRUE(host.SetScript("a +1s b c", error));
  SetHost(&host);
  SetVideoMode(6);
  PresentDisplay();
  WritePixel(0, 5, 5, 1);  // drawing goes on after the page was shown: no key yet
  EXPECT_FALSE(KeyAvailable());
  PresentDisplay();
  EXPECT_TRUE(KeyAvailable());
  EXPECT_EQ(ReadKey().character, 'a');
  EXPECT_FALSE(KeyAvailable());  // one key per page shown
  // A wait token passes only while the program waits.
  PresentDisplay();
  EXPECT_FALSE(KeyAvailable());
  const int64_t start = ClockMs();
  WaitForInput(1000);
  EXPECT_EQ(ClockMs() - start, 1000);
  EXPECT_FALSE(KeyAvailable());  // the wait's end is no page shown
  PresentDisplay();
  EXPECT_EQ(ReadKey().character, 'b');
  PresentDisplay();
  EXPECT_EQ(ReadKey().character, 'c');
}

TEST_F(HeadlessHostTest, RecordsEachNewlyShownPage) {
  const test_files::TempFolder folder;
  const std::filesystem::path dir = folder / "frames";
  HeadlessHost host;
  std::string error;
  ASSERT_TRUE(host.SetRecordDirectory(dir.string(), error)) << error;
  SetHost(&host);
  SetVideoMode(16);
  PresentDisplay();
  PresentDisplay();         // nothing new: no second picture
  WritePixel(1, 5, 5, 15);  // hidden page: still nothing new
  PresentDisplay();
  SetActivePage(1);
  PresentDisplay();
  EXPECT_EQ(host.PicturesWritten(), 2);
  EXPECT_TRUE(std::filesystem::exists(dir / "0001.png"));
  EXPECT_TRUE(std::filesystem::exists(dir / "0002.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "0003.png"));
  EXPECT_EQ(host.RecordError(), "");

  HeadlessHost bad;
  EXPECT_FALSE(bad.SetRecordDirectory("/proc/zq-no-such/frames", error));
  // Only the last folder named is made, and only under one that exists.
  EXPECT_FALSE(bad.SetRecordDirectory((folder / "a/b/frames").string(), error));
  EXPECT_EQ(error, "cannot make the folder " + (folder / "a/b/frames").string() +
                       ": No such file or directory");
  EXPECT_FALSE(std::filesystem::exists(folder / "a"));
}

TEST_F(HeadlessHostTest, TextDumpShowsTheCellsOfTheShownPage) {
  SetVideoMode(16);
  SetActivePage(1);
  SetCursorPosition(0, 0, 1);
  WriteStandardOutput(" 1  6 1987\n12  0  0 UT\n");
  WriteTextAt(22, 2, 0, 0, 15, "RUN \xdb\x01");  // page 0: not shown
  SetCursorPosition(2, 23, 1);
  WriteCharAttribute(0xdb, 15, 1, 1);
  WriteCharAttribute(0x01, 15, 1, 0);
  SetCursorPosition(3, 23, 1);
  WriteCharAttribute(0x01, 15, 1, 1);
  const std::string text = ShownPageText();
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], " 1  6 1987");
  EXPECT_EQ(lines[1], "12  0  0 UT");
  EXPECT_EQ(lines[22], "");
  EXPECT_EQ(lines[23], "  #?");
  EXPECT_EQ(lines[24], "");

  const test_files::TempFolder folder;
  const std::string path = (folder / "dump.txt").string();
  std::string error;
  ASSERT_TRUE(WriteShownPageText(path, error)) << error;
  EXPECT_EQ(test_files::FileContents(path), text);
  EXPECT_FALSE(WriteShownPageText("/nonexistent-dir/dump.txt", error));
}

TEST_F(HeadlessHostTest, ClockStartsAtTheGivenLocalTime) {
  StartHeadlessClock(CivilDateTime{{1988, 3, 2}, {1, 30, 0}});
  int16_t y, mo, d, dow, h, m, s, hs;
  GetDate(y, mo, d, dow);
  GetTime(h, m, s, hs);
  EXPECT_EQ(y, 1988);
  EXPECT_EQ(mo, 3);
  EXPECT_EQ(d, 2);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(m, 30);
  EXPECT_EQ(s, 0);
  StartHeadlessClock(std::nullopt);
  EXPECT_TRUE(FakeClockInUse());
}

// The blink phases of the window and the page: 267 ms each from the host's start, the first
// showing the blinking parts; the time to the next change is in whole milliseconds, rounded up
// so that a wait of that long never ends before the change.
TEST(BlinkPhases, ChangeEvery267MillisecondsFromTheStart) {
  struct Case {
    double ms;
    bool visible;
    int to_change;
  };
  const Case cases[] = {
      {0, true, 267},    {100.2, true, 167}, {266, true, 1},   {266.4, true, 1},
      {267, false, 267}, {533.5, false, 1},  {534, true, 267}, {1e9, true, 173},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    EXPECT_EQ(BlinkVisibleAt(c.ms), c.visible);
    EXPECT_EQ(MillisecondsToBlinkChange(c.ms), c.to_change);
  }
}

}  // namespace
}  // namespace zq
