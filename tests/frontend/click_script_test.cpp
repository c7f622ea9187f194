// SPDX-License-Identifier: GPL-3.0-or-later
// Clicks in scripted runs: CLICK:X,Y in --keys, and a click on a star's pixel naming it on the
// bottom text rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chart/drawn_objects.h"
#include "core/program_state.h"
#include "frontend/key_script.h"
#include "frontend/run_zodique.h"
#include "frontend/snapshot_here.h"
#include "pc/video.h"
#include "test_files.h"

namespace zq {
namespace {

namespace fs = std::filesystem;
using test_files::FileContents;

TEST(ClickScriptTest, ClickTokensBecomeClickKeystrokes) {
  struct Row {
    const char* script;
    int x, y;  // of the one click; -1 when the script is refused
  };
  const Row rows[] = {
      {"CLICK:0,0", 0, 0},       {"CLICK:639,349", 639, 349},
      {" CLICK:12,7 ", 12, 7},   {"CLICK:9999,9999", 9999, 9999},
      {"CLICK:", -1, -1},        {"CLICK:1", -1, -1},
      {"CLICK:1,", -1, -1},      {"CLICK:,1", -1, -1},
      {"CLICK:-1,2", -1, -1},    {"CLICK:1,2,3", -1, -1},
      {"CLICK:10000,1", -1, -1}, {"CLICK:1x,2", -1, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.script);
    std::vector<ScriptStep> steps;
    std::string error;
    const bool ok = ParseKeyScript(r.script, steps, error);
    if (r.x < 0) {
      EXPECT_FALSE(ok);
      EXPECT_NE(error.find("CLICK:X,Y"), std::string::npos) << error;
      continue;
    }
    ASSERT_TRUE(ok) << error;
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].key.scan, kClickScan);
    EXPECT_EQ(steps[0].key.character, 0);
    EXPECT_EQ(steps[0].key.x, r.x);
    EXPECT_EQ(steps[0].key.y, r.y);
  }
  // A click ends at a blank; commas still part the other keys.
  std::vector<ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(ParseKeyScript("L,CLICK:5,6 +1s", steps, error)) << error;
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].key.character, 'L');
  EXPECT_EQ(steps[1].key.x, 5);
}

// Where the first chart draws a star, found in this process from the same chart.
DrawnObject StarOfFirstChart(const fs::path& folder, const std::vector<std::string>& arguments,
                             const std::string& name) {
  EXPECT_EQ(RunSnapshotHere(folder, arguments), 0);
  for (const DrawnObject& object : DrawnObjects(ShownPage())) {
    if (object.kind == DrawnKind::kStar && star_block[object.group][object.number].name == name)
      return object;
  }
  ADD_FAILURE() << name << " not drawn";
  return {};
}

// A click on Betelgeuse's pixel names it on the bottom rows, with its kind, magnitude and
// places, in the window's run as --headless scripts it; ESC takes the lines away again.
TEST(ClickScriptTest, AClickOnAStarsPixelNamesIt) {
  const test_files::TempFolder folder;
  for (const char* screen : {"ega", "cga-colour"}) {
    SCOPED_TRACE(screen);
    const DrawnObject star =
        StarOfFirstChart(folder.path(),
                         {"--snapshot", "x.png", "--screen", screen, "--date", "2026-12-25",
                          "--time", "22:00:00", "--lat", "51.5N", "--lon", "0.1W"},
                         "Betelgeuse");
    const int column = star.x + 1, row = screen_height - star.y - 1;  // a pixel beside it
    const std::string common = std::string("--headless --screen ") + screen +
                               " --lat 51.5N --lon 0.1W --clock 2026-12-25T22:00:00 ";
    const std::string click = "CLICK:" + std::to_string(column) + "," + std::to_string(row);
    const std::string prefix = "XDG_CONFIG_HOME='" + folder.path().string() + "'";
    ASSERT_EQ(test_run::RunZodiqueIn(
                  folder.path(), prefix,
                  common + "--keys '+2s " + click + " +2s' --dump-text named.txt 2>err.txt"),
              0)
        << FileContents(folder.path() / "err.txt");
    const std::string named = FileContents(folder.path() / "named.txt");
    EXPECT_NE(named.find("Betelgeuse  in Orion"), std::string::npos) << named;
    EXPECT_NE(named.find("alf Ori, 58 Ori, HIP 27989"), std::string::npos) << named;
    EXPECT_NE(named.find("star, red (M)  mag 0.45"), std::string::npos) << named;
    EXPECT_NE(named.find("J2000 RA 5h55.2m Dec +7d24'"), std::string::npos) << named;
    EXPECT_NE(named.find("alt "), std::string::npos) << named;
    ASSERT_EQ(test_run::RunZodiqueIn(folder.path(), prefix,
                                     common + "--keys '+2s " + click +
                                         " +1s ESC +1s ESC +2s' --dump-text cleared.txt"),
              0);
    EXPECT_EQ(FileContents(folder.path() / "cleared.txt").find("Betelgeuse"), std::string::npos);
  }
}

// The named sky switched on and off again, a click and the cross leave the menu rows and
// setup.zdq as a classic session writes them; switched on, it adds its lines after the classic
// ones and nothing else changes.
TEST(ClickScriptTest, TheNamedSkyLeavesTheMenuRowsAndTheSetupAsTheyWere) {
  const test_files::TempFolder folder;
  const fs::path directory = folder.path() / "zodique";
  fs::create_directory(directory);
  const std::string quit = " ESC TAB TAB TAB TAB TAB TAB CR";
  struct Run {
    std::string setup, menu_rows;
  };
  auto run = [&](const std::string& keys) {
    fs::remove(directory / "setup.zdq");
    EXPECT_EQ(
        test_run::RunZodiqueIn(directory, "TZ=UTC XDG_CONFIG_HOME='" + folder.path().string() + "'",
                               "--headless --clock 1990-01-01T20:00:00 --keys '+2s " + keys + quit +
                                   "' --dump-text screen.txt 2>err.txt"),
        0)
        << FileContents(directory / "err.txt");
    const std::string screen = FileContents(directory / "screen.txt");
    std::size_t row22 = 0;
    for (int row = 0; row < 22 && row22 != std::string::npos; ++row)
      row22 = screen.find('\n', row22) + 1;
    return Run{FileContents(directory / "setup.zdq"), screen.substr(row22)};
  };
  const Run classic = run("");
  ASSERT_FALSE(classic.setup.empty());
  ASSERT_NE(classic.menu_rows.find("QUIT"), std::string::npos) << classic.menu_rows;
  for (const char* keys :
       {"C N B L D +1s C N B L D +1s", "CLICK:320,100 +1s RIGHT RIGHT CR +1s DOWN +1s"}) {
    SCOPED_TRACE(keys);
    const Run named = run(keys);
    EXPECT_EQ(named.setup, classic.setup);
    EXPECT_EQ(named.menu_rows, classic.menu_rows);
  }
  const Run on = run("C L +1s");
  EXPECT_EQ(on.setup, classic.setup + "constellations=on\nlabels= 1.5\n");
  EXPECT_EQ(on.menu_rows, classic.menu_rows);
}

}  // namespace
}  // namespace zq
