// SPDX-License-Identifier: GPL-3.0-or-later
// Where setup.zdq and the named setups live: the folder the program starts in when it holds
// a setup or a catalogue, the user's config folder otherwise.
#include "frontend/setup_folder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/run_zodique.h"
#include "test_files.h"

namespace zq {
namespace {

using test_files::EntryCount;
using test_files::FileContents;
using test_files::TempFolder;
using test_files::WriteFile;

namespace fs = std::filesystem;

std::vector<FolderEntry> Files(std::initializer_list<const char*> names) {
  std::vector<FolderEntry> entries;
  for (const char* name : names) entries.push_back({name, 10});
  return entries;
}

TEST(ChooseSetupFolder, TheFolderOfASetupOrACatalogueStaysTheProgramsFolder) {
  struct Case {
    std::vector<FolderEntry> files;
    const char* xdg;
    const char* home;
    std::string expected;
  };
  const Case cases[] = {
      {Files({"setup.zdq"}), "/x", "/h", ""},
      {Files({"notes.txt", "SETUP.ZDQ"}), "/x", "/h", ""},
      {Files({"stars.cat"}), "/x", "/h", ""},
      {Files({"Messier.Cat"}), "/x", "/h", ""},
      {Files({"planets.elm"}), nullptr, nullptr, ""},
      {Files({"asteroid.osc"}), "/x", "/h", ""},
      // Named setups alone, other files and look-alikes do not make a folder the program's.
      {Files({"home.ega", "night.cgm"}), "/x", "/h", "/x/zodique"},
      {Files({"setup.zdq.bak", "stars.cat~", "setup.zd"}), "/x", "/h", "/x/zodique"},
      {Files({}), "/x", "/h", "/x/zodique"},
      // XDG_CONFIG_HOME unset, empty or relative: the default below HOME.
      {Files({}), nullptr, "/home/ann", "/home/ann/.config/zodique"},
      {Files({}), "", "/home/ann/", "/home/ann/.config/zodique"},
      {Files({}), "cfg", "/home/ann", "/home/ann/.config/zodique"},
      // No absolute folder from either: the current folder.
      {Files({}), nullptr, nullptr, ""},
      {Files({}), "cfg", "", ""},
  };
  for (const Case& c : cases) {
    std::string names;
    for (const FolderEntry& entry : c.files) names += entry.name + " ";
    SCOPED_TRACE(names + "XDG_CONFIG_HOME=" + (c.xdg ? c.xdg : "(unset)") +
                 " HOME=" + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(ChooseSetupFolder(c.files, c.xdg, c.home), c.expected);
  }
}

// The whole program, started in a folder with the environment given.
class SetupFolderRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(start_.path().empty());
    ASSERT_FALSE(home_.path().empty());
  }

  // Runs the program headless in `start_` on `keys`, with the catalogues switched off; the
  // standard output and error and the last screen go outside the start folder.
  int Run(const std::string& environment, const std::string& keys, const std::string& more = "") {
    return test_run::RunZodiqueIn(
        start_.path(), "env -u XDG_CONFIG_HOME " + environment,
        "--headless --data '' --clock 1990-01-01T20:00:00 " + more + " --keys '" + keys +
            "' --dump-text '" + (home_ / "screen.txt").string() + "' >'" +
            (home_ / "out.txt").string() + "' 2>'" + (home_ / "err.txt").string() + "'");
  }
  std::string Errors() const { return FileContents(home_ / "err.txt"); }
  std::string Screen() const { return FileContents(home_ / "screen.txt"); }

  TempFolder start_;  // the folder the program starts in
  TempFolder home_;   // stands for the user's home and config folders
};

// FILE (five TABs), SPACE for SAVE, the name, CR; TAB to QUIT, CR.
const char* const kSaveAndQuit = "ESC TAB TAB TAB TAB TAB CR SPACE home.cgm CR TAB CR";
const char* const kOpenFileBar = "ESC TAB TAB TAB TAB TAB CR";

TEST_F(SetupFolderRunTest, StartedElsewhereTheSetupsGoToTheConfigFolderAndComeBackFromIt) {
  const std::string xdg = "XDG_CONFIG_HOME='" + (home_ / "cfg").string() + "'";
  const fs::path config = home_ / "cfg" / "zodique";
  ASSERT_EQ(Run(xdg, kSaveAndQuit), 0) << Errors();
  EXPECT_EQ(EntryCount(start_.path()), 0) << "the start folder stays clean";
  EXPECT_NE(FileContents(config / "setup.zdq").find("magnification="), std::string::npos);
  EXPECT_EQ(FileContents(config / "home.cgm"), FileContents(config / "setup.zdq"));

  // The next session lists the named setup of the config folder in the FILE bar.
  ASSERT_EQ(Run(xdg, kOpenFileBar), 0) << Errors();
  EXPECT_NE(Screen().find("home.cgm"), std::string::npos) << Screen();

  // Without XDG_CONFIG_HOME the folder is below HOME.
  ASSERT_EQ(Run("HOME='" + home_.path().string() + "'", kSaveAndQuit), 0) << Errors();
  EXPECT_TRUE(fs::exists(home_ / ".config" / "zodique" / "setup.zdq"));
  EXPECT_TRUE(fs::exists(home_ / ".config" / "zodique" / "home.cgm"));
  EXPECT_EQ(EntryCount(start_.path()), 0);
}

// The first start in an empty HOME, as the window takes it: the EGA screen at the place of the
// computer's zone, the hint on the bottom row, and that setup saved in the config folder.
TEST_F(SetupFolderRunTest, AFirstStartInAnEmptyHomeShowsTheSkyOfTheComputersZone) {
  ASSERT_EQ(Run("HOME='" + home_.path().string() + "' TZ=Europe/Paris", "+1s", "--first-start"), 0)
      << Errors();
  EXPECT_NE(Screen().find("\nESC: menu\n"), std::string::npos) << Screen();
  // January in Paris: +1.
  EXPECT_NE(Screen().find("\n19  0  1 UT\n"), std::string::npos) << Screen();
  const std::string setup = FileContents(home_ / ".config" / "zodique" / "setup.zdq");
  EXPECT_EQ(setup.rfind("latitude= 48 52 0\nlongitude= -2 20 0\nscales=off dark\nstart=now\n"
                        "time-zone= 1\n",
                        0),
            0u)
      << setup;
  EXPECT_NE(setup.find("\nega\n"), std::string::npos) << setup;
  EXPECT_EQ(EntryCount(start_.path()), 0);
}

TEST_F(SetupFolderRunTest, AFolderWithACatalogueKeepsItsSetupsAsTheClassicProgramDid) {
  WriteFile(start_ / "stars.cat", "");
  ASSERT_EQ(Run("XDG_CONFIG_HOME='" + (home_ / "cfg").string() + "'", kSaveAndQuit), 0) << Errors();
  EXPECT_TRUE(fs::exists(start_ / "setup.zdq"));
  EXPECT_TRUE(fs::exists(start_ / "home.cgm"));
  EXPECT_FALSE(fs::exists(home_ / "cfg"));
}

// A file of the user's where the config folder should be: FILE SAVE shows the menu's usual
// message, the end of the program says why on one line and exits with 1, and the file in the
// way, the start folder and the folder above are left as they were.
TEST_F(SetupFolderRunTest, AConfigFolderThatCannotBeMadeIsReportedAndLosesNothing) {
  WriteFile(home_ / "zodique", "the user's own file\n");
  ASSERT_EQ(Run("XDG_CONFIG_HOME='" + home_.path().string() + "'", kSaveAndQuit), 1);
  EXPECT_NE(Screen().find("invalid syntax"), std::string::npos) << Screen();
  const std::string errors = Errors();
  EXPECT_EQ(errors.rfind("zodique: cannot save setup.zdq: ", 0), 0u) << errors;
  EXPECT_NE(errors.find((home_ / "zodique").string()), std::string::npos) << errors;
  EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
  EXPECT_EQ(FileContents(home_ / "zodique"), "the user's own file\n");
  EXPECT_EQ(EntryCount(start_.path()), 0);
  EXPECT_EQ(EntryCount(home_.path()), 4) << "zodique and the three outputs of the run";
}

}  // namespace
}  // namespace zq
