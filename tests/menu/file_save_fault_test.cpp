// SPDX-License-Identifier: GPL-3.0-or-later
// FILE SAVE where the file cannot be written: the message is shown, the old file is kept, and
// the menu goes on taking keys as before.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "menu_fixture.h"
#include "settings/setup_file.h"
#include "test_files.h"

namespace zq::menu_test {
namespace {

using test_files::EntryCount;
using test_files::FileContents;
using test_files::WriteFile;

namespace fs = std::filesystem;

// The menu rows 22 to 24 of the EGA screen, trailing blanks removed.
std::string MenuRows() {
  std::string rows;
  for (int row = 22; row <= 24; ++row) {
    std::string text = RowText(row, 0, 80);
    text.erase(text.find_last_not_of(' ') + 1);
    rows += text + "\n";
  }
  return rows;
}

class FileSaveFaultTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    ASSERT_FALSE(folder_.path().empty());
  }

  // Key names as the fixture's Type takes them; a longer word is typed letter by letter.
  static void RunKeys(const std::string& keys) {
    for (const std::string& name : test_files::Words(keys)) {
      if (name == "ESC" || name == "CR" || name == "TAB" || name == "BS" || name == "SPACE") {
        Type(name);
      } else {
        TypeText(name);
      }
    }
  }

  // FILE bar, SAVE, the name, CR: the save fails with the message; then the menu takes keys
  // as usual: ESC back to the main bar, TIME set to 1999, RUN.
  void ExpectFailedSaveAndMenuGoesOn(const std::string& name, const std::string& message) {
    RunKeys("ESC TAB TAB TAB TAB TAB CR SPACE " + name + " CR");
    EXPECT_EQ(MenuRows(), "FILE:  SAVE   " + name + "\n              " + message + "\n\n");
    EXPECT_EQ(entry_made, 0);
    RunKeys("ESC");
    const std::string message_row = "              " + message + "\n";
    EXPECT_EQ(MenuRows(),
              "run           time          repeat        interval:   1 window        FILE\n" +
                  message_row + kSecondRow);
    RunKeys("TAB TAB TAB TAB TAB TAB TAB CR SPACE TAB 1999 CR");
    EXPECT_EQ(MenuRows(),
              "run           TIME          repeat        interval:   1 window        file\n" +
                  message_row + kSecondRow);
    EXPECT_EQ(setup_values.year, 1999);
    RunKeys("TAB TAB TAB TAB TAB TAB TAB TAB TAB TAB CR");  // RUN
    EXPECT_EQ(MenuRows(),
              "RUN           time          repeat        interval:   1 window        file\n" +
                  message_row + kSecondRow);
    EXPECT_EQ(obs_year, 1999);
  }

  static constexpr const char* kSecondRow =
      "quit          location      stars         screentype    scales\n";

  test_files::TempFolder folder_{test_files::TempFolder::kEnter};
};

// A full disc (a file size limit stands in for it; it holds for the superuser too).
TEST_F(FileSaveFaultTest, FullDiscShowsTheMessageKeepsTheOldFileAndTheMenuGoesOn) {
  WriteFile("NIGHT.EGA", "ega\n");
  test_files::FileSizeLimit limit(16);
  ASSERT_TRUE(limit.set());
  RunKeys("ESC TAB TAB TAB TAB TAB CR SPACE NIGHT.EGA CR");
  limit.Lift();

  EXPECT_EQ(MenuRows(), "FILE:  SAVE   NIGHT.EGA\n              disc or Directory full\n\n");
  EXPECT_EQ(FileContents("NIGHT.EGA"), "ega\n");
  EXPECT_EQ(EntryCount("."), 1);

  // Once there is room again the same save works, and so does the setup file at the end.
  RunKeys("NIGHT.EGA CR");
  EXPECT_EQ(RowText(22, 0, 4), "run ");
  std::string saved = FileContents("NIGHT.EGA");
  EXPECT_EQ(saved.substr(0, 32), "latitude= 0 0 0\nlongitude= 0 0 0");
  EXPECT_TRUE(SaveSetupFile());
  EXPECT_EQ(FileContents("setup.zdq"), saved);
}

// The current directory removed under the program: nobody can create a file in it.
TEST_F(FileSaveFaultTest, VanishedDirectoryShowsTheMessageAndTheMenuGoesOn) {
  fs::remove(folder_.path());
  ExpectFailedSaveAndMenuGoesOn("LOST.EGA", "file not found");
}

TEST_F(FileSaveFaultTest, ReadOnlyDirectoryShowsTheMessageAndKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop the superuser";
  WriteFile("NIGHT.EGA", "ega\n");
  fs::permissions(folder_.path(), fs::perms::owner_read | fs::perms::owner_exec);
  ExpectFailedSaveAndMenuGoesOn("NIGHT.EGA", "invalid syntax");
  fs::permissions(folder_.path(), fs::perms::owner_all);
  EXPECT_EQ(FileContents("NIGHT.EGA"), "ega\n");
}

}  // namespace
}  // namespace zq::menu_test
