// SPDX-License-Identifier: GPL-3.0-or-later
// Whole sessions of the interactive program, run without a window from a key script.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/run_zodique.h"
#include "test_files.h"

namespace {

using test_files::FileContents;

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The menu's key names for moving along the main bar.
std::string Tabs(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += " TAB";
  return keys;
}

const std::string kQuit = " ESC" + Tabs(6) + " CR";

struct Result {
  int exit_code = -1;
  std::string screen;  // the text of the last screen
  std::string setup;   // setup.zdq as written at the end
  std::string errors;  // the standard error output
};

class SessionTest : public ::testing::Test {
 protected:
  // The program runs in <temporary folder>/zodique with XDG_CONFIG_HOME the folder above: the
  // folder is its setup folder whether or not it holds a setup file, and nothing reaches the
  // user's own.
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    fs::create_directory(directory_);
  }

  void WriteFile(const std::string& name, const std::string& text) {
    std::ofstream(directory_ / name) << text;
  }

  // Runs the program in the test directory with the catalogues switched off, so that only the
  // files the test writes are seen. A run that has not ended after a minute is stopped (exit
  // code 124).
  Result Run(const std::string& keys, const std::string& clock = "1990-01-01T20:00:00",
             const std::string& more = "") {
    fs::remove(directory_ / "screen.txt");
    Result result;
    result.exit_code = test_run::RunZodiqueIn(
        directory_, environment_ + " XDG_CONFIG_HOME='" + folder_.path().string() + "' timeout 60",
        "--headless --data '' --clock " + clock + " --keys '" + keys + "' --dump-text screen.txt " +
            more + " >out.txt 2>err.txt");
    result.screen = FileContents(directory_ / "screen.txt");
    result.setup = FileContents(directory_ / "setup.zdq");
    result.errors = FileContents(directory_ / "err.txt");
    return result;
  }

  test_files::TempFolder folder_;
  const fs::path directory_ = folder_ / "zodique";
  // The computer's zone of the runs (the --clock times are its local time).
  std::string environment_ = "TZ=UTC";
};

TEST_F(SessionTest, QuitWritesTheSetupFileFromTheSettingsInForce) {
  const Result r = Run(kQuit);
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(r.setup,
            "latitude= 0 0 0\nlongitude= 0 0 0\nscales=off dark\nstart=now\ntime-zone= 0\n"
            "autorepeat=on\ninterval= 1\nbrightest= 0\ndimmest= 8\ncga-mono\ncentre= 90 0\n"
            "magnification=  1.2\n");
  const std::vector<std::string> screen = Lines(r.screen);
  ASSERT_EQ(screen.size(), 25u) << r.screen;
  EXPECT_EQ(screen[0], " 1  1 1990");
  EXPECT_EQ(screen[1], "20  0  0 UT");
  // The main bar stays on the menu rows with QUIT, the item chosen last, in capitals.
  const std::string menu_rows = screen[22] + "\n" + screen[23] + "\n" + screen[24];
  for (const char* label : {"run", "time", "QUIT", "location", "screentype"})
    EXPECT_TRUE(Contains(menu_rows, label)) << label << "\n" << menu_rows;
}

// The classic program's clock is the computer's local time, less the setup's zone.
TEST_F(SessionTest, TheClockLessTheZoneGivesTheChartTime) {
  WriteFile("setup.zdq", "start=now\ntime-zone= 2\n");
  const Result r = Run("", "1988-03-02T01:30:00", "--classic");
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  const std::vector<std::string> screen = Lines(r.screen);
  ASSERT_GE(screen.size(), 2u) << r.screen;
  EXPECT_EQ(screen[0], " 1  3 1988");
  EXPECT_EQ(screen[1], "23 30  0 UT");
  EXPECT_TRUE(Contains(r.setup, "start=now\ntime-zone= 2\n")) << r.setup;
}

// The chart of the clock is the sky of now in whatever zone the computer is: the same instant,
// 2026-06-01 12:15 UT, as the computer's local time in each zone, gives the same chart; a setup
// made afresh takes the computer's offset as its zone, in minutes where it has them.
TEST_F(SessionTest, TheChartOfTheClockIsTheSkyOfNowInEveryZone) {
  struct Case {
    const char* tz;
    const char* local_clock;
    const char* zone_lines;
  };
  const Case cases[] = {
      {"UTC", "2026-06-01T12:15:00", "time-zone= 0\n"},
      {"Asia/Tokyo", "2026-06-01T21:15:00", "time-zone= 9\n"},
      {"Asia/Kolkata", "2026-06-01T17:45:00", "time-zone= 5\ntime-zone-minutes= 30\n"},
      // Newfoundland daylight time, -2:30.
      {"America/St_Johns", "2026-06-01T09:45:00", "time-zone= -2\ntime-zone-minutes= -30\n"},
      // The Chatham Islands' winter, +12:45: the next day there.
      {"Pacific/Chatham", "2026-06-02T01:00:00", "time-zone= 12\ntime-zone-minutes= 45\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tz);
    fs::remove(directory_ / "setup.zdq");
    environment_ = std::string("TZ=") + c.tz;
    const Result r = Run("+2s" + kQuit, c.local_clock);
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    const std::vector<std::string> screen = Lines(r.screen);
    ASSERT_EQ(screen.size(), 25u) << r.screen;
    EXPECT_EQ(screen[0], " 1  6 2026");
    EXPECT_EQ(screen[1], "12 15  2 UT");
    EXPECT_TRUE(Contains(r.setup, std::string("start=now\n") + c.zone_lines + "autorepeat=on\n"))
        << r.setup;
    // Read back in a later run, the zone gives the same chart.
    const Result again = Run("", c.local_clock);
    ASSERT_EQ(again.exit_code, 0) << again.errors;
    EXPECT_EQ(Lines(again.screen).at(1), "12 15  0 UT");
    EXPECT_EQ(again.setup, r.setup);
  }
}

// A zone by name takes its offset at the chart's instant: Paris goes from +1 to +2 at 01:00 UT
// on 2026-03-29. The chart stays the sky of the clock's instant on both sides, and the setup
// keeps the name.
TEST_F(SessionTest, ANamedZoneTakesItsOffsetAtTheChartsInstant) {
  struct Case {
    const char* clock;
    const char* status;
    const char* zone_line;
  };
  const Case cases[] = {
      {"2026-03-29T00:59:00", " 0 59  0 UT", "time-zone= 1\n"},
      {"2026-03-29T01:00:00", " 1  0  0 UT", "time-zone= 2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    for (const char* way : {"--zone Europe/Paris", "setup"}) {
      SCOPED_TRACE(way);
      const bool option = std::string(way) != "setup";
      WriteFile("setup.zdq", option ? "time-zone= -5\n" : "time-zone-name= Europe/Paris\n");
      const Result r = Run("", c.clock, option ? way : "");
      ASSERT_EQ(r.exit_code, 0) << r.errors;
      EXPECT_EQ(Lines(r.screen).at(1), c.status);
      EXPECT_TRUE(Contains(r.setup, c.zone_line)) << r.setup;
      EXPECT_TRUE(Contains(r.setup, "\ntime-zone-name= Europe/Paris\n")) << r.setup;
      EXPECT_EQ(r.errors, "");
    }
  }
  // The clock crosses the change between the chart (+1) and QUIT: the setup takes the offset of
  // the save, and that is no edit to report.
  WriteFile("setup.zdq", "time-zone-name= Europe/Paris\n");
  const Result crossing = Run("", "2026-03-29T00:59:59");
  ASSERT_EQ(crossing.exit_code, 0) << crossing.errors;
  EXPECT_EQ(Lines(crossing.screen).at(1), " 0 59 59 UT");
  EXPECT_TRUE(Contains(crossing.setup, "time-zone= 2\n")) << crossing.setup;
  EXPECT_EQ(crossing.errors, "");

  // An offset given on the command line puts the name aside.
  const Result r = Run("", "2026-03-29T01:00:00", "--zone +5:45");
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(Lines(r.screen).at(1), " 1  0  0 UT");
  EXPECT_TRUE(Contains(r.setup, "time-zone= 5\n")) << r.setup;
  EXPECT_TRUE(Contains(r.setup, "time-zone-minutes= 45\n")) << r.setup;
  EXPECT_FALSE(Contains(r.setup, "time-zone-name=")) << r.setup;
}

// With no interval the chart is due at once, again and again; the run still takes its keys,
// lets its waits pass on the fake clock and ends (Run gives a run that hangs a minute).
TEST_F(SessionTest, RunsWithNoIntervalTakeTheirKeysAndEnd) {
  struct Case {
    const char* name;
    const char* setup;
    std::string keys;
  };
  const Case cases[] = {
      // The setup file asks for it; two seconds of charts, then QUIT.
      {"from the setup file", "interval= 0\n", "+2s" + kQuit},
      // 0 typed in INTERVAL, eight TABs on to RUN; a second of charts, then QUIT.
      {"typed in the menu", "", "ESC" + Tabs(3) + " 0" + Tabs(8) + " CR +1s" + kQuit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("setup.zdq", c.setup);
    const Result r = Run(c.keys);
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    EXPECT_TRUE(Contains(r.setup, "\ninterval= 0\n")) << r.setup;
    const std::vector<std::string> screen = Lines(r.screen);
    ASSERT_EQ(screen.size(), 25u) << r.screen;
    // The last chart before the menu was drawn once the wait had passed.
    EXPECT_EQ(screen[1], c.setup[0] != '\0' ? "20  0  2 UT" : "20  0  1 UT");
    EXPECT_TRUE(Contains(screen[22] + screen[23] + screen[24], "QUIT"));
  }
}

TEST_F(SessionTest, TimeAndLocationEditedAndRun) {
  // TIME: SET, year 1999, month 8, day 11, hour 10, minute 30, second 0. Back on the main bar
  // at TIME, six TABs reach LOCATION: latitude 51 28 38, longitude -1 15 0; back at LOCATION,
  // four TABs reach RUN.
  const std::string keys = "ESC TAB CR SPACE TAB 1999 TAB 8 TAB 11 TAB 10 TAB 30 TAB 0 CR" +
                           Tabs(6) + " CR 51 TAB 28 TAB 38 TAB - 1 TAB 15 TAB 0 CR" + Tabs(4) +
                           " CR";
  const Result r = Run(keys);
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_TRUE(Contains(r.setup, "latitude= 51 28 38\nlongitude= -1 15 0\n")) << r.setup;
  EXPECT_TRUE(Contains(r.setup, "start=on 1999 8 11 10 30 0\nautorepeat=on 0 0 1\n")) << r.setup;
  const std::vector<std::string> screen = Lines(r.screen);
  ASSERT_GE(screen.size(), 2u) << r.screen;
  EXPECT_EQ(screen[0], "11  8 1999");
  EXPECT_EQ(screen[1], "10 30  0 UT");
}

TEST_F(SessionTest, EditsThatAreNotRunAreNeitherAppliedNorSaved) {
  struct Case {
    const char* name;
    std::string keys;
  };
  const Case cases[] = {
      // QUIT without RUN.
      {"quit", "ESC TAB CR SPACE TAB 1999 CR" + Tabs(5) + " CR"},
      // ESC on RUN closes the menu without applying.
      {"escape on run", "ESC TAB CR SPACE TAB 1999 CR" + Tabs(10) + " ESC"},
      // The keys run out with the menu open: the program ends as QUIT would.
      {"script ends in the menu", "ESC TAB CR SPACE TAB 1999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(directory_ / "setup.zdq");
    const Result r = Run(c.keys);
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    EXPECT_TRUE(Contains(r.setup, "start=now\n")) << r.setup;
    EXPECT_FALSE(Contains(r.setup, "1999")) << r.setup;
  }
}

// QUIT does not save what was typed without RUN (as the classic program), and says so in one
// line naming the bars; the classic program says nothing.
TEST_F(SessionTest, EditsNotRunAtQuitAreNamedOnTheErrorOutput) {
  struct Case {
    const char* name;
    std::string keys;
    std::string more;
    const char* errors;
    const char* setup = "centre= 95 200\nlatitude= 10 75 0\nstart=now\n";
  };
  // A chart that moves on by itself, a minute a chart.
  const char* moving = "start=on 1990 3 15 21 0 0\nautorepeat=on 0 0 1\ninterval= 0\nega\n";
  const Case cases[] = {
      {"time", "ESC TAB CR SPACE TAB 1999 CR" + Tabs(5) + " CR", "",
       "zodique: settings typed in the menu without RUN were not saved (TIME)\n"},
      // Its time moved is no edit: the end saves the chart's time as ever, without a word,
      // whether the keys end (as the window closes) or the menu was opened (it takes the
      // chart's time) and closed or left with QUIT. On the moving chart a first key only stops
      // the drawing under way.
      {"moving, nothing typed", "+2s", "", "", moving},
      {"moving, menu opened and closed", "+2s SPACE ESC ESC +1s", "", "", moving},
      {"moving, quit", "+2s SPACE" + kQuit, "", "", moving},
      {"moving, clock chosen", "+2s SPACE ESC TAB CR SPACE CR" + Tabs(5) + " CR", "",
       "zodique: settings typed in the menu without RUN were not saved (TIME)\n", moving},
      {"location", "ESC" + Tabs(7) + " CR 45 CR" + Tabs(9) + " CR", "",
       "zodique: settings typed in the menu without RUN were not saved (LOCATION)\n"},
      {"run, then quit", "ESC" + Tabs(7) + " CR 45 CR" + Tabs(4) + " CR" + kQuit, "", ""},
      {"nothing typed", kQuit, "", ""},
      // Opening bars without typing, over a setup whose values the working settings round.
      {"bars opened",
       "ESC TAB CR ESC" + Tabs(3) + " CR ESC" + Tabs(3) + " CR ESC" + Tabs(5) + " CR", "", ""},
      {"classic", "ESC TAB CR SPACE TAB 1999 CR" + Tabs(5) + " CR", "--classic", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("setup.zdq", c.setup);
    const Result r = Run(c.keys, "1990-01-01T20:00:00", c.more);
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    EXPECT_EQ(r.errors, c.errors);
    EXPECT_FALSE(Contains(r.setup, "1999")) << r.setup;
    // The moving chart's time went on, and QUIT saved it.
    if (c.setup == moving) {
      EXPECT_FALSE(Contains(r.setup, "start=on 1990 3 15 21 0 0")) << r.setup;
    }
  }
}

// A setup file whose reading ends at a bad value is named with the line on the error output and
// kept as setup.zdq.bak before the save at QUIT replaces it; a later bad file leaves that copy.
TEST_F(SessionTest, ASetupReadShortIsKeptAsABackup) {
  const std::string bad = "latitude= 51 0 0\nlongitude= -11 3O 0\ndimmest= 5\n";
  WriteFile("setup.zdq", bad);
  const Result r = Run(kQuit);
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(r.errors,
            "zodique: setup.zdq line 2 could not be read (longitude= -11 3O 0); later lines were "
            "not read; the file is kept as setup.zdq.bak\n");
  EXPECT_EQ(FileContents(directory_ / "setup.zdq.bak"), bad);
  EXPECT_TRUE(Contains(r.setup, "latitude= 51 0 0\n")) << r.setup;

  WriteFile("setup.zdq", "interval= x\n");
  const Result again = Run(kQuit);
  ASSERT_EQ(again.exit_code, 0) << again.errors;
  EXPECT_EQ(again.errors,
            "zodique: setup.zdq line 1 could not be read (interval= x); later lines were not "
            "read; an earlier setup.zdq.bak is kept\n");
  EXPECT_EQ(FileContents(directory_ / "setup.zdq.bak"), bad);

  // A file read to its end says nothing.
  const Result good = Run(kQuit);
  EXPECT_EQ(good.errors, "");
}

// The window's first start, through the headless host: with no setup anywhere, the EGA screen
// with the horizon at the place of the computer's zone, "ESC: menu" on the bottom row until
// the first key, and QUIT saves what was shown. A setup, a place or screen option, or the
// classic program keep the classic start.
TEST_F(SessionTest, AFirstStartShowsTheSkyOfTheComputersZone) {
  environment_ = "TZ=Asia/Tokyo";
  const Result r = Run("+1s", "2026-06-01T21:15:00", "--first-start");
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  const std::vector<std::string> screen = Lines(r.screen);
  ASSERT_EQ(screen.size(), 25u) << r.screen;
  EXPECT_EQ(screen[1], "12 15  1 UT");
  EXPECT_EQ(screen[24], "ESC: menu");
  EXPECT_EQ(r.setup,
            "latitude= 35 39 16\nlongitude= -139 44 41\nscales=off dark\nstart=now\n"
            "time-zone= 9\nautorepeat=on\ninterval= 1\nbrightest= 0\ndimmest= 8\nega\n"
            "centre= 90 0\nmagnification=  1.2\n");

  // After the first key the hint is gone; the saved setup is no first start any more.
  fs::remove(directory_ / "setup.zdq");
  const Result keyed = Run("ESC ESC +1s", "2026-06-01T21:15:00", "--first-start");
  ASSERT_EQ(keyed.exit_code, 0) << keyed.errors;
  EXPECT_NE(Lines(keyed.screen).at(24), "ESC: menu");
  const Result later = Run("+1s", "2026-06-01T21:15:00", "--first-start");
  EXPECT_NE(Lines(later.screen).at(24), "ESC: menu");

  struct Case {
    const char* name;
    const char* tz;
    const char* more;
    const char* setup;
    const char* saved;
    bool first;  // the first start is taken
  };
  const Case cases[] = {
      {"a zone without a place", "UTC", "--first-start", "", "latitude= 0 0 0\nlongitude= 0 0 0\n",
       true},
      {"a place option", "Asia/Tokyo", "--first-start --lat 10N", "", "cga-mono\n", false},
      {"a screen option", "Asia/Tokyo", "--first-start --screen ecd-200", "", "latitude= 0 0 0\n",
       false},
      // Asked for, with the classic program's clock and zone 0.
      {"the classic program", "Asia/Tokyo", "--first-start --classic", "",
       "longitude= -139 44 41\nscales=off dark\nstart=now\ntime-zone= 0\n", true},
      {"a setup file", "Asia/Tokyo", "--first-start", "dimmest= 6\n", "cga-mono\n", false},
      {"a plain headless run", "Asia/Tokyo", "", "", "cga-mono\n", false},
      {"a plain classic run", "Asia/Tokyo", "--classic", "",
       "time-zone= 0\nautorepeat=on\ninterval= 1\nbrightest= 0\ndimmest= 8\ncga-mono\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(directory_ / "setup.zdq");
    if (*c.setup != '\0') WriteFile("setup.zdq", c.setup);
    environment_ = std::string("TZ=") + c.tz;
    const Result other = Run("+1s", "2026-06-01T21:15:00", c.more);
    ASSERT_EQ(other.exit_code, 0) << other.errors;
    EXPECT_TRUE(Contains(other.setup, c.saved)) << other.setup;
    EXPECT_EQ(Lines(other.screen).at(24) == "ESC: menu", c.first) << other.screen;
  }
}

TEST_F(SessionTest, FileSaveThenReadInALaterSession) {
  // Session 1: set the latitude, RUN, then FILE SAVE as "home.cga" and QUIT.
  const std::string save = "ESC" + Tabs(7) + " CR 45 CR" + Tabs(4) + " CR ESC" + Tabs(5) +
                           " CR SPACE home.cga CR TAB CR";
  const Result first = Run(save);
  ASSERT_EQ(first.exit_code, 0) << first.errors;
  const std::string saved = FileContents(directory_ / "home.cga");
  EXPECT_TRUE(Contains(saved, "latitude= 45 0 0\n")) << saved;
  EXPECT_EQ(saved, first.setup);

  // Session 2 starts from a different setup; FILE READ "home.cga", then RUN.
  WriteFile("setup.zdq", "latitude= -33 52 0\nstart=on 2000 1 1 0 0 0\nautorepeat=off\n");
  const std::string read = "ESC" + Tabs(5) + " CR home.cga CR" + Tabs(6) + " CR";
  const Result second = Run(read);
  ASSERT_EQ(second.exit_code, 0) << second.errors;
  EXPECT_EQ(second.setup, saved);
  const std::vector<std::string> screen = Lines(second.screen);
  ASSERT_GE(screen.size(), 2u) << second.screen;
  EXPECT_EQ(screen[0], " 1  1 1990");
}

TEST_F(SessionTest, FileReadOfAMissingFileStaysInTheFileBar) {
  const Result r = Run("ESC" + Tabs(5) + " CR nosuch.cga CR");
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_TRUE(Contains(r.screen, "file not found")) << r.screen;
  EXPECT_FALSE(fs::exists(directory_ / "nosuch.cga"));
}

TEST_F(SessionTest, MonochromeAdapterQuestion) {
  const Result declined = Run("x", "1990-01-01T20:00:00", "--mono-adapter");
  ASSERT_EQ(declined.exit_code, 0) << declined.errors;
  EXPECT_TRUE(Contains(declined.screen, "ZODIQUE requires a Colour Graphics Adapter.\n"))
      << declined.screen;
  EXPECT_TRUE(Contains(declined.screen, "Press C to continue, or any other key to exit\n"));
  EXPECT_FALSE(fs::exists(directory_ / "setup.zdq"));

  const Result accepted = Run("c", "1990-01-01T20:00:00", "--mono-adapter");
  ASSERT_EQ(accepted.exit_code, 0) << accepted.errors;
  EXPECT_TRUE(fs::exists(directory_ / "setup.zdq"));
  EXPECT_EQ(Lines(accepted.screen).at(1), "20  0  0 UT");
}

TEST_F(SessionTest, RecordWritesTheShownPagesAsPictures) {
  const Result r = Run("+3s" + kQuit, "1990-01-01T20:00:00", "--record pictures");
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  std::vector<fs::path> pictures;
  for (const auto& entry : fs::directory_iterator(directory_ / "pictures"))
    pictures.push_back(entry.path());
  ASSERT_FALSE(pictures.empty());
  EXPECT_TRUE(fs::exists(directory_ / "pictures" / "0001.png"));
  EXPECT_EQ(FileContents(directory_ / "pictures" / "0001.png").substr(0, 4), "\x89PNG");
}

TEST_F(SessionTest, BadOptionValuesAreReported) {
  struct Case {
    const char* clock;
    const char* keys;
  };
  const Case cases[] = {{"1990-02-30T20:00:00", ""},
                        {"1990-01-01T20:00:00", "+999999999s"},
                        {"1990-01-01T20:00:00", "+18446744073709551617ms"},
                        {"1990-01-01T20:00:00", "caf\xc3\xa9"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    const Result r = Run(c.keys, c.clock);
    // Like every bad value: status 2 and one line.
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.errors.rfind("zodique: invalid --", 0), 0u) << r.errors;
    EXPECT_EQ(r.errors.find('\n'), r.errors.size() - 1) << r.errors;
    EXPECT_FALSE(fs::exists(directory_ / "setup.zdq"));
  }
}

TEST_F(SessionTest, ChartOptionsGoOverTheSetupFileAndAreSaved) {
  struct Case {
    const char* options;
    std::vector<std::string> saved_lines;
  };
  const Case cases[] = {
      // Longitude east is negative in the settings; under a degree the sign is on the minutes.
      {"--lat 33.5S --lon 18.25E", {"latitude= -33 30 0", "longitude= -18 15 0"}},
      {"--lat 0.5S --lon 0.01W", {"latitude= 0 -30 0", "longitude= 0 0 36"}},
      // The shade of the scales stays as the setup file has it.
      {"--screen ega --centre 30,-45 --magnification 2.5 --scales",
       {"scales=on light", "ega", "centre= 30 -45", "magnification=  2.5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    WriteFile("setup.zdq", "latitude= 51 0 0\nscales=off light\ncga-colour\n");
    const Result r = Run(kQuit, "1990-01-01T20:00:00", c.options);
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    for (const std::string& line : c.saved_lines)
      EXPECT_TRUE(Contains(r.setup, line + "\n")) << line << "\n" << r.setup;
  }
  // The menu shows the options as the settings: the LOCATION bar (seven TABs from RUN).
  WriteFile("setup.zdq", "latitude= 51 0 0\n");
  const Result r = Run("ESC" + Tabs(7) + " CR", "1990-01-01T20:00:00", "--lat 0.5S");
  const std::vector<std::string> screen = Lines(r.screen);
  ASSERT_EQ(screen.size(), 25u) << r.screen;
  EXPECT_TRUE(Contains(screen[22], "DEG:    0      min: -30     sec:   0")) << screen[22];
}

}  // namespace

// --date and --time open the program at that moment for that run: QUIT keeps the setup file's
// own start line, unless the time was set in the menu.
TEST_F(SessionTest, CommandLineMomentIsForThatRunUnlessSetInTheMenu) {
  struct Case {
    const char* name;
    const char* setup;
    std::string keys;
    const char* saved;  // the start line saved at QUIT
    const char* status_date;
  };
  const Case cases[] = {
      {"clock setup, no menu", "start=now\ntime-zone= 1\n", "", "start=now\ntime-zone= 1\n",
       "22 12 2026"},
      {"set setup, no menu", "start=on 1999 8 11 10 30 0\n", "", "start=on 1999 8 11 10 30 0\n",
       "22 12 2026"},
      {"menu opened, time not touched", "start=now\n", "ESC" + Tabs(6) + " CR",
       "start=now\ntime-zone= 0\n", "22 12 2026"},
      // Year 2027 typed in TIME, RUN (ten TABs from TIME wrap round to it), then QUIT.
      {"time typed and run", "start=now\n", "ESC TAB CR TAB 2027 CR" + Tabs(10) + " CR" + kQuit,
       "start=on 2027 12 22 20 ", "22 12 2027"},
      // The classic save of a set time: the chart's time at QUIT.
      {"NOW/SET changed, no run", "start=now\n", "ESC TAB CR SPACE SPACE CR" + Tabs(5) + " CR",
       "start=on 2026 12 22 20 ", "22 12 2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("setup.zdq", c.setup);
    const Result r = Run(c.keys, "1990-01-01T20:00:00", "--date 2026-12-22 --time=20:00");
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    EXPECT_TRUE(Contains(r.setup, c.saved)) << r.setup;
    const std::vector<std::string> screen = Lines(r.screen);
    ASSERT_GE(screen.size(), 2u) << r.screen;
    EXPECT_EQ(screen[0], c.status_date);
    EXPECT_EQ(screen[1].substr(0, 2), "20") << screen[1];
  }
  // A named zone with another offset at that moment (summer, +2) than at the clock (winter, +1):
  // QUIT keeps start=now with the clock's offset, and no edit is reported.
  for (const char* more : {"", " --zone Europe/Paris"}) {
    SCOPED_TRACE(more);
    WriteFile("setup.zdq", "start=now\ntime-zone-name= Europe/Paris\n");
    const Result summer =
        Run("", "1990-01-01T20:00:00", std::string("--date 2026-07-01 --time 10:00") + more);
    ASSERT_EQ(summer.exit_code, 0) << summer.errors;
    EXPECT_EQ(summer.errors, "");
    EXPECT_TRUE(Contains(summer.setup, "start=now\ntime-zone= 1\ntime-zone-name= Europe/Paris\n"))
        << summer.setup;
  }
  // Only --time: the date is today's (UT) on the computer's clock, not the fake clock's.
  WriteFile("setup.zdq", "start=now\n");
  const Result r = Run("", "1990-01-01T20:00:00", "--time 03:04:05");
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  const std::vector<std::string> screen = Lines(r.screen);
  ASSERT_GE(screen.size(), 2u) << r.screen;
  EXPECT_EQ(screen[1], " 3  4  5 UT");
  EXPECT_FALSE(Contains(screen[0], "1990")) << screen[0];
}
