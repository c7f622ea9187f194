// SPDX-License-Identifier: GPL-3.0-or-later
// --find NAME as a user runs it: in --ephemeris, --snapshot and --headless, with the shipped
// catalogues.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frontend/run_zodique.h"
#include "test_files.h"

namespace {

// What one run leaves behind. The status of -1 stands until a run has set it, so an unfilled
// result can't pass for exit 0 or 2.
struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Ends in a space so that further options can follow directly, but has none in front, so the text
// before it must supply one. The data folder stands in quotes of its own, so a path with spaces
// stays one argument.
constexpr const char* kMoment =
    "--date 2025-03-01 --time 21:00 --lat 50N --lon 10E --data '" ZODIQUE_SOURCE_DIR "/data' ";

class FindOptionTest : public testing::Test {
 protected:
  // Both streams are redirected into files that every run in a test overwrites. Their contents are
  // copied into the result before it returns, so an earlier result stays valid after a later run.
  RunResult Zodique(const std::string& arguments) {
    const std::string out = (dir_ / "stdout.txt").string();
    const std::string err = (dir_ / "stderr.txt").string();
    RunResult run;
    // The setups of the run go to a folder of the test's own.
    run.status =
        test_run::RunZodiqueIn(dir_, "XDG_CONFIG_HOME='" + (dir_ / "config").string() + "'",
                               arguments + " >'" + out + "' 2>'" + err + "'");
    run.out = test_files::FileContents(out);
    run.err = test_files::FileContents(err);
    return run;
  }
  // Counts newline characters, not pieces of text: a last line without its newline adds nothing,
  // and empty text gives 0.
  static int Lines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
  }

  // Must stay declared before dir_, since members are initialised in order of declaration and dir_
  // is taken from it.
  test_files::TempFolder folder_;
  const std::filesystem::path dir_ = folder_.path();
};

// --ephemeris --find prints the one line of the object, with its constellation.
TEST_F(FindOptionTest, EphemerisPrintsTheObjectsLineAlone) {
  struct Case {
    const char* name;
    const char* line_start;
    const char* constellation;
  };
  // Case doesn't matter ("moon"), and a designation leads to the row's own name: "alpha_Ori"
  // prints Betelgeuse. The space ending each line_start makes the whole name match, so "M31 "
  // would not accept M310. The first four constellations also need a space after them, because
  // another column follows; the others may end their line.
  const Case cases[] = {
      {"Sun", "Sun ", " Aqr "},
      {"moon", "Moon ", " Psc "},
      {"Mars", "Mars ", " Gem "},
      {"ceres", "(1) ", " Aqr "},
      {"Betelgeuse", "Betelgeuse ", " Ori"},
      {"alpha_Ori", "Betelgeuse ", " Ori"},
      {"M 31", "M31 ", " And"},
      {"ursa major", "Ursa Major ", " UMa"},
      {"CMa", "Canis Major ", " CMa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The quotes keep names with a space, such as "M 31", one argument.
    const RunResult run =
        Zodique(std::string("--ephemeris ") + kMoment + "--find '" + c.name + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Lines(run.out), 1) << run.out;
    // Searching backwards from position 0 can match only there, so this tests how the output
    // starts.
    EXPECT_EQ(run.out.rfind(c.line_start, 0), 0u) << run.out;
    EXPECT_NE(run.out.find(c.constellation), std::string::npos) << run.out;
  }
}

TEST_F(FindOptionTest, EphemerisJsonHoldsTheOneEntryWithItsConstellation) {
  const RunResult star = Zodique(std::string("--ephemeris --json ") + kMoment + "--find Rigel");
  ASSERT_EQ(star.status, 0) << star.err;
  // The list of bodies is still written, but empty, when the object is a star; the messier member
  // checked below is left out altogether.
  EXPECT_NE(star.out.find("\"bodies\": [\n  ],\n  \"stars\": [\n    {\"name\": \"Rigel\","),
            std::string::npos)
      << star.out;
  EXPECT_NE(star.out.find("\"constellation\": \"Ori\"}"), std::string::npos) << star.out;
  EXPECT_EQ(star.out.find("\"messier\""), std::string::npos);

  const RunResult body = Zodique(std::string("--ephemeris --json ") + kMoment + "--find Jupiter");
  ASSERT_EQ(body.status, 0) << body.err;
  EXPECT_NE(body.out.find("{\"name\": \"Jupiter\""), std::string::npos);
  EXPECT_EQ(body.out.find("{\"name\": \"Mars\""), std::string::npos);
  EXPECT_NE(body.out.find("\"constellation\": \"Tau\""), std::string::npos) << body.out;
}

// Without --find every row gains its constellation: a column in the table, a member in JSON.
TEST_F(FindOptionTest, EveryRowOfTheEphemerisHasItsConstellation) {
  const RunResult table = Zodique(std::string("--ephemeris --stars ") + kMoment);
  ASSERT_EQ(table.status, 0) << table.err;
  // The match runs across the line break, so the constellation is the header's last heading and
  // the Sun is the first row.
  EXPECT_NE(table.out.find("azimuth  const.\nSun "), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("  Gem      VSOP87\n"), std::string::npos);
  EXPECT_NE(table.out.find("\nSirius "), std::string::npos);
  EXPECT_NE(table.out.find(" CMa\n"), std::string::npos);
  const RunResult json = Zodique(std::string("--ephemeris --json --stars ") + kMoment);
  ASSERT_EQ(json.status, 0) << json.err;
  std::size_t entries = 0, with = 0;
  // Each entry is taken to start with four spaces and a brace and to fill one line. Should the
  // last line lack a newline, the length becomes huge and substr stops at the end of the text.
  for (std::size_t at = json.out.find("    {"); at != std::string::npos;
       at = json.out.find("    {", at + 1)) {
    ++entries;
    const std::string line = json.out.substr(at, json.out.find('\n', at) - at);
    with += line.find("\"constellation\": \"") != std::string::npos;
  }
  // Without this floor the comparison below would also pass on output with no entries, as 0 equals
  // 0.
  EXPECT_GT(entries, 2000u);
  EXPECT_EQ(with, entries);
}

// An unknown name: one line with the nearest names, exit 2, nothing made, in every mode.
TEST_F(FindOptionTest, UnknownNameIsOneLineAndExitTwo) {
  for (const std::string mode : {"--ephemeris", "--snapshot chart.png",
                                 "--headless --keys ESC,Q --clock 2025-03-01T21:00"}) {
    SCOPED_TRACE(mode);
    const RunResult run = Zodique(mode + " --data '" ZODIQUE_SOURCE_DIR "/data' --find Betelguese");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    EXPECT_EQ(
        run.err.rfind("zodique: --find: nothing is named \"Betelguese\"; nearest: Betelgeuse", 0),
        0u)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "chart.png"));
    // Zodique points the configuration folder into the test's own, so a setup saved by the run
    // would appear here.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "config" / "zodique" / "setup.zdq"));
  }
  // A lone blank is an argument that is present yet names nothing; it ends with the same status
  // and a single line.
  const RunResult empty = Zodique("--ephemeris --find ' '");
  EXPECT_EQ(empty.status, 2);
  EXPECT_EQ(Lines(empty.err), 1) << empty.err;
}

// --snapshot and --headless centre the chart on the object and say what it is.
TEST_F(FindOptionTest, SnapshotAndHeadlessCentreOnTheObject) {
  // The two runs differ only in the picture's name and --find, so a difference between the
  // pictures comes from the option.
  const RunResult plain = Zodique(std::string("--snapshot plain.png ") + kMoment);
  const RunResult found = Zodique(std::string("--snapshot found.png ") + kMoment + "--find Mars");
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_EQ(found.status, 0) << found.err;
  EXPECT_EQ(plain.err, "");
  EXPECT_EQ(found.err.rfind("zodique: Mars (planet, in Gem): altitude 62.9, azimuth 212.5", 0), 0u)
      << found.err;
  EXPECT_NE(test_files::FileContents(dir_ / "plain.png"),
            test_files::FileContents(dir_ / "found.png"));

  // The window's settings take the centre, so QUIT keeps it in setup.zdq, as --centre does.
  const RunResult headless = Zodique(
      "--headless --keys ESC,Q --clock 2025-03-01T22:00 --lat 50N --lon 10E --data "
      "'" ZODIQUE_SOURCE_DIR "/data' --find Mars");
  ASSERT_EQ(headless.status, 0) << headless.err;
  EXPECT_NE(headless.err.find("zodique: Mars (planet, in Gem)"), std::string::npos) << headless.err;
  const std::string setup = test_files::FileContents(dir_ / "config" / "zodique" / "setup.zdq");
  // The newlines on both sides pin the whole line, so a value such as 560 would not match.
  EXPECT_NE(setup.find("\ncentre= 56 56\n"), std::string::npos) << setup;  // from the south
}

// In a scripted window F opens the find line; the found object's line stands in the chart's top
// right corner (which --dump-text reads), for one below the horizon as well.
TEST_F(FindOptionTest, TheFindKeyAndTheChartsLineInAScriptedWindow) {
  const std::string window =
      "--headless --clock 2025-03-01T21:00 --lat 50N --lon 10E --screen ega --data "
      "'" ZODIQUE_SOURCE_DIR "/data' --dump-text text.txt ";
  struct Case {
    std::string arguments;
    const char* line;
  };
  // Lower-case words are typed letter by letter, CR is Enter, and +1s lets a second of fake time
  // pass. The last two rows reach the same line for the Sun, once by keys and once by the option.
  const Case cases[] = {
      {"--keys '+1s f jupiter CR +1s'", "Jupiter (planet, in Tau): altitude"},
      {"--keys '+1s f sun CR +1s'", "Sun (in Aqr): altitude -"},
      {"--find sun --keys '+1s'", "Sun (in Aqr): altitude -"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const RunResult run = Zodique(window + c.arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = test_files::FileContents(dir_ / "text.txt");
    // Only the dump's first line, the top row of the screen, is searched; the full text is printed
    // on failure.
    const std::string corner = text.substr(0, text.find('\n'));
    EXPECT_NE(corner.find(c.line), std::string::npos) << text;
  }
  // Reads the dump left by the last case, so that case must stay one whose object is below the
  // horizon.
  const std::string below = test_files::FileContents(dir_ / "text.txt");
  EXPECT_NE(below.find("below"), std::string::npos) << below;
}

}  // namespace
