// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard, clock, host hooks and directory search of the virtual PC.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "pc/clock.h"
#include "pc/directory.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "test_files.h"

namespace zq {
namespace {

// A host that hands out one prepared key per Wait and counts its calls.
class CountingHost : public Host {
 public:
  std::vector<KeyStroke> keys_on_wait;
  int presents = 0, pumps = 0, waits = 0;
  std::vector<int> wait_lengths;
  bool ends_waits_at_input = false;
  bool WaitEndsAtInput() const override { return ends_waits_at_input; }
  void Present() override { ++presents; }
  void Pump() override { ++pumps; }
  void Wait(int max_ms) override {
    ++waits;
    wait_lengths.push_back(max_ms);
    if (!keys_on_wait.empty()) {
      PushKey(keys_on_wait.front());
      keys_on_wait.erase(keys_on_wait.begin());
    } else {
      RequestShutdown();
    }
  }
};

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearKeys();
    ClearShutdownRequest();
    SetHost(nullptr);
    UseRealClock();
  }
  void TearDown() override {
    SetHost(nullptr);
    ClearKeys();
    ClearShutdownRequest();
    UseRealClock();
  }
};

TEST_F(ServicesTest, KeyAvailableKeepsTheKeyForReadKey) {
  EXPECT_FALSE(KeyAvailable());
  PushKey(KeyForCharacter('e'));
  EXPECT_TRUE(KeyAvailable());
  EXPECT_TRUE(KeyAvailable());
  KeyStroke key = ReadKey();
  EXPECT_EQ(key.character, 'e');
  EXPECT_EQ(key.scan, 0x12);
  EXPECT_FALSE(KeyAvailable());
}

TEST_F(ServicesTest, ReadKeyWaitsThroughTheHostAndGivesUpOnShutdown) {
  CountingHost host;
  host.keys_on_wait = {KeyForCharacter(27)};
  SetHost(&host);
  KeyStroke key = ReadKey();
  EXPECT_EQ(key.character, 27);
  EXPECT_EQ(key.scan, 0x01);
  EXPECT_EQ(host.waits, 1);
  EXPECT_GE(host.presents, 1);  // the page is shown while the program waits
  EXPECT_GE(host.pumps, 1);
  // No more keys: the host asks the program to end and ReadKey returns character 0.
  key = ReadKey();
  EXPECT_EQ(key.character, 0);
  EXPECT_TRUE(ShutdownRequested());
  ClearShutdownRequest();
  EXPECT_FALSE(ShutdownRequested());
}

// A wait for a key looks at the input every 100 ms, unless the host's waits end at it (the
// page's): then it need not wake up before the key.
TEST_F(ServicesTest, WaitsAreCutShortOnlyForHostsThatDoNotWakeAtInput) {
  EXPECT_EQ(InputWaitMs(40), 40);  // no host
  EXPECT_EQ(InputWaitMs(1000), kInputPollMs);
  for (const bool ends_at_input : {false, true}) {
    SCOPED_TRACE(ends_at_input);
    CountingHost host;
    host.ends_waits_at_input = ends_at_input;
    host.keys_on_wait = {KeyForCharacter('x')};
    SetHost(&host);
    EXPECT_EQ(InputWaitMs(40), 40);
    EXPECT_EQ(InputWaitMs(1000), ends_at_input ? 1000 : kInputPollMs);
    EXPECT_EQ(ReadKey().character, 'x');
    ASSERT_EQ(host.wait_lengths.size(), 1u);
    if (ends_at_input) {
      EXPECT_GT(host.wait_lengths[0], 1000);
    } else {
      EXPECT_EQ(host.wait_lengths[0], kInputPollMs);
    }
    SetHost(nullptr);
  }
}

TEST_F(ServicesTest, KeysGiveTheirPcCodes) {
  struct Row {
    uint8_t character, scan;
  };
  const Row rows[] = {{27, 0x01},  {13, 0x1C},  {9, 0x0F},   {8, 0x0E},   {' ', 0x39},
                      {'a', 0x1E}, {'Q', 0x10}, {'m', 0x32}, {'z', 0x2C}, {'1', 0x02},
                      {'0', 0x0B}, {'9', 0x0A}, {'-', 0x0C}, {'.', 0x34}};
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.character));
    KeyStroke key = KeyForCharacter(r.character);
    EXPECT_EQ(key.character, r.character);
    EXPECT_EQ(key.scan, r.scan);
  }
}

TEST_F(ServicesTest, FakeClockRollsOverAtMidnight) {
  SetFakeClock(1987, 12, 31, 23, 59, 59);
  int16_t h, m, s, hs, y, mo, d, dow;
  GetTime(h, m, s, hs);
  EXPECT_EQ(h, 23);
  EXPECT_EQ(m, 59);
  EXPECT_EQ(s, 59);
  EXPECT_EQ(hs, 0);
  GetDate(y, mo, d, dow);
  EXPECT_EQ(dow, 4);  // a Thursday
  AdvanceFakeClock(1000);
  GetTime(h, m, s, hs);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(m, 0);
  EXPECT_EQ(s, 0);
  GetDate(y, mo, d, dow);
  EXPECT_EQ(y, 1988);
  EXPECT_EQ(mo, 1);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(dow, 5);
  AdvanceFakeClock(250);
  GetTime(h, m, s, hs);
  EXPECT_EQ(hs, 25);
  EXPECT_EQ(MillisecondsToNextSecond(), 750);
  // Leap day, and a date before 1970.
  SetFakeClock(1988, 2, 28, 23, 59, 59);
  AdvanceFakeClock(1000);
  GetDate(y, mo, d, dow);
  EXPECT_EQ(mo, 2);
  EXPECT_EQ(d, 29);
  SetFakeClock(1969, 7, 20, 20, 17, 40);
  GetDate(y, mo, d, dow);
  EXPECT_EQ(y, 1969);
  EXPECT_EQ(d, 20);
  EXPECT_EQ(dow, 0);  // a Sunday
}

TEST_F(ServicesTest, WaitingWithoutAHostMovesTheFakeClock) {
  SetFakeClock(2000, 1, 1, 12, 0, 0);
  WaitForInput(1500);
  int16_t h, m, s, hs;
  GetTime(h, m, s, hs);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(hs, 50);
}

// A host's own clock: every reading and every wait of the program goes to it.
TEST_F(ServicesTest, AHostMayBringItsOwnClock) {
  struct HostClock : Clock {
    // 2024-02-29 23:59:59.250 UT, shown with the zone 0.
    int64_t local = ((19782LL * 24 + 23) * 60 + 59) * 60000 + 59250;
    int64_t slept = 0;
    int64_t UniversalMilliseconds() override { return local; }
    int64_t SteadyMilliseconds() override { return 1000 + slept; }
    void Sleep(int64_t milliseconds) override {
      slept += milliseconds;
      local += milliseconds;
    }
  } clock;
  SetClock(&clock);
  int16_t y, mo, d, dow, h, m, s, hs;
  GetDate(y, mo, d, dow);
  GetTime(h, m, s, hs);
  EXPECT_EQ(std::vector<int>({y, mo, d, dow, h, m, s, hs}),
            std::vector<int>({2024, 2, 29, 4, 23, 59, 59, 25}));
  EXPECT_EQ(MillisecondsToNextSecond(), 750);
  EXPECT_FALSE(FakeClockInUse());
  WaitForInput(750);  // no host: the clock lets the time pass
  EXPECT_EQ(clock.slept, 750);
  EXPECT_EQ(SteadyMilliseconds(), 1750);
  GetDate(y, mo, d, dow);
  EXPECT_EQ(std::vector<int>({y, mo, d, dow}), std::vector<int>({2024, 3, 1, 5}));
  SetClock(nullptr);
  EXPECT_NE(&CurrentClock(), static_cast<Clock*>(&clock));
}

TEST_F(ServicesTest, RealClockGivesValidFields) {
  int16_t y, mo, d, dow, h, m, s, hs;
  GetDate(y, mo, d, dow);
  GetTime(h, m, s, hs);
  EXPECT_GE(y, 2020);
  EXPECT_TRUE(mo >= 1 && mo <= 12 && d >= 1 && d <= 31 && dow >= 0 && dow <= 6);
  EXPECT_TRUE(h >= 0 && h <= 23 && m >= 0 && m <= 59 && s >= 0 && s <= 59);
  EXPECT_TRUE(hs >= 0 && hs <= 99);
  const int to_next = MillisecondsToNextSecond();
  EXPECT_TRUE(to_next >= 1 && to_next <= 1000);
}

// A scratch directory that is the current directory while the test runs.
class DirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(folder_.path().empty()); }
  static void Touch(const std::string& name) { test_files::WriteFile(name, "x"); }

  // Every name FindFirst/FindNext give for the pattern.
  static std::set<std::string> Found(const char* pattern) {
    std::set<std::string> names;
    for (int error = FindFirst(pattern, 0); error == 0; error = FindNext())
      names.insert(reinterpret_cast<const char*>(GetTransferArea() + 30));
    return names;
  }

  test_files::TempFolder folder_{test_files::TempFolder::kEnter};
};

TEST_F(DirectoryTest, MatchesLikeDos) {
  for (const char* name : {"home.ega", "WORK.EGA", "Mixed.Ega", "a.ega", "home.egm", "home.cga",
                           "home", "ab.ega", "abc.ega", "x.eg", "longname.ega"})
    Touch(name);
  // Not listed: names that are no 8.3 names, and directories.
  for (const char* name : {"toolongname.ega", "two.dots.ega", "with blank.ega", "sem;i.ega",
                           "ext.egaa", ".ega", "plus+.ega"})
    Touch(name);
  std::filesystem::create_directory("dir.ega");

  using Names = std::set<std::string>;
  struct Row {
    const char* pattern;
    Names names;
  };
  const Row rows[] = {
      {"*.ega",
       {"home.ega", "WORK.EGA", "Mixed.Ega", "a.ega", "ab.ega", "abc.ega", "longname.ega"}},
      {"*.EGA",
       {"home.ega", "WORK.EGA", "Mixed.Ega", "a.ega", "ab.ega", "abc.ega", "longname.ega"}},
      {"?.ega", {"a.ega"}},
      {"??.ega", {"a.ega", "ab.ega"}},  // '?' also matches the end of a shorter name
      {"a*.ega", {"a.ega", "ab.ega", "abc.ega"}},
      {"home.*", {"home.ega", "home.egm", "home.cga", "home"}},
      {"*", {"home"}},  // no extension in the pattern: names without one
      {"*.eg?",
       {"home.ega", "WORK.EGA", "Mixed.Ega", "a.ega", "ab.ega", "abc.ega", "longname.ega",
        "home.egm", "x.eg"}},
      {"*.cgm", {}},
      {"sub/*.ega", {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.pattern);
    EXPECT_EQ(Found(r.pattern), r.names);
  }
}

TEST_F(DirectoryTest, EndOfSearchGivesErrorEighteen) {
  EXPECT_EQ(FindFirst("*.ega", 0), 18);
  EXPECT_EQ(FindNext(), 18);
  Touch("one.ega");
  EXPECT_EQ(FindFirst("*.ega", 0), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(GetTransferArea() + 30), "one.ega");
  EXPECT_EQ(FindNext(), 18);
  EXPECT_EQ(FindNext(), 18);
}

TEST_F(DirectoryTest, StringToAsciizAppendsAZero) {
  char buffer[16];
  std::fill(std::begin(buffer), std::end(buffer), 'x');
  EXPECT_EQ(StringToAsciiz(buffer, "*.ega"), buffer);
  EXPECT_STREQ(buffer, "*.ega");
  StringToAsciiz(buffer, "");
  EXPECT_STREQ(buffer, "");
}

}  // namespace
}  // namespace zq
