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
        directory_, "XDG_CONFIG_HOME='" + folder_.path().string() + "' timeout 60",
        "--headless --data '' --clock " + clock + " --keys '" + keys + "' --dump-text screen.txt " +
            more + " >out.txt 2>err.txt");
    result.screen = FileContents(directory_ / "screen.txt");
    result.setup = FileContents(directory_ / "setup.zdq");
    result.errors = FileContents(directory_ / "err.txt");
    return result;
  }

  test_files::TempFolder folder_;
  const fs::path directory_ = folder_ / "zodique";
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

TEST_F(SessionTest, TheClockLessTheZoneGivesTheChartTime) {
  WriteFile("setup.zdq", "start=now\ntime-zone= 2\n");
  const Result r = Run("", "1988-03-02T01:30:00");
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  const std::vector<std::string> screen = Lines(r.screen);
  ASSERT_GE(screen.size(), 2u) << r.screen;
  EXPECT_EQ(screen[0], " 1  3 1988");
  EXPECT_EQ(screen[1], "23 30  0 UT");
  EXPECT_TRUE(Contains(r.setup, "start=now\ntime-zone= 2\n")) << r.setup;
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
  // Only --time: the date is today's (UT) on the computer's clock, not the fake clock's.
  WriteFile("setup.zdq", "start=now\n");
  const Result r = Run("", "1990-01-01T20:00:00", "--time 03:04:05");
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  const std::vector<std::string> screen = Lines(r.screen);
  ASSERT_GE(screen.size(), 2u) << r.screen;
  EXPECT_EQ(screen[1], " 3  4  5 UT");
  EXPECT_FALSE(Contains(screen[0], "1990")) << screen[0];
}
