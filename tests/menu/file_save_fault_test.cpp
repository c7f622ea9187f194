// FILE SAVE where the file cannot be written: the message is shown, the old file is kept, and
// the menu goes on taking keys as before.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "menu_fixture.h"
#include "settings/setup_file.h"
#include "test_files.h"

namespace zq::menu_test {
namespace {

using test_files::FileContents;

namespace fs = std::filesystem;

constexpr int kMainBar = 1;
constexpr int kFileBar = 5;

class FileSaveFaultTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    old_directory_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "zq-file-save-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    fs::current_path(directory_);
  }
  void TearDown() override {
    fs::current_path(old_directory_);
    std::error_code ignored;
    fs::permissions(directory_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(directory_, ignored);
    MenuTest::TearDown();
  }

  // Key names as the fixture's Type takes them; a longer word is typed letter by letter.
  static void RunKeys(const std::string& keys) {
    std::istringstream in(keys);
    for (std::string name; in >> name;) {
      if (name == "ESC" || name == "CR" || name == "TAB" || name == "BS" || name == "SPACE") {
        Type(name);
      } else {
        TypeText(name);
      }
    }
  }

  // FILE bar, SAVE, the name, CR: the save fails; then the menu must take keys as usual.
  void ExpectFailedSaveAndMenuGoesOn(const std::string& name, const std::string& message) {
    RunKeys("ESC TAB TAB TAB TAB TAB CR SPACE " + name + " CR");
    EXPECT_EQ(menu_bar, kFileBar);
    EXPECT_EQ(RowText(23, 14, static_cast<int>(message.size())), message);
    EXPECT_EQ(entry_made, 0);
    EXPECT_EQ(file_read_mode, 0) << "SAVE stays chosen";
    // The menu goes on: back to the main bar (FILE selected), on to TIME, a year typed and
    // confirmed, and RUN applies it.
    RunKeys("ESC");
    EXPECT_EQ(menu_bar, kMainBar);
    RunKeys("TAB TAB TAB TAB TAB TAB TAB CR SPACE TAB 1999 CR");
    EXPECT_EQ(menu_bar, kMainBar);
    EXPECT_EQ(setup_values.year, 1999);
    RunKeys("TAB TAB TAB TAB TAB TAB TAB TAB TAB TAB CR");  // RUN
    EXPECT_EQ(menu_bar, 0);
    EXPECT_EQ(obs_year, 1999);
  }

  fs::path old_directory_;
  fs::path directory_;
};

// A full disc (a file size limit stands in for it; it holds for the superuser too).
TEST_F(FileSaveFaultTest, FullDiscShowsTheMessageKeepsTheOldFileAndTheMenuGoesOn) {
  { std::ofstream("NIGHT.EGA") << "ega\n"; }
  test_files::FileSizeLimit limit(16);
  ASSERT_TRUE(limit.set());
  RunKeys("ESC TAB TAB TAB TAB TAB CR SPACE NIGHT.EGA CR");
  limit.Lift();

  EXPECT_EQ(menu_bar, kFileBar);
  EXPECT_NE(RowText(23, 14, 22), std::string(22, ' ')) << "a message on row 23";
  EXPECT_EQ(FileContents("NIGHT.EGA"), "ega\n");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);

  // Once there is room again the same save works, and so does the setup file at the end.
  RunKeys("NIGHT.EGA CR");
  EXPECT_EQ(menu_bar, kMainBar);
  EXPECT_NE(FileContents("NIGHT.EGA"), "ega\n");
  EXPECT_TRUE(SaveSetupFile());
}

// The current directory removed under the program: nobody can create a file in it.
TEST_F(FileSaveFaultTest, VanishedDirectoryShowsTheMessageAndTheMenuGoesOn) {
  fs::remove(directory_);
  ExpectFailedSaveAndMenuGoesOn("LOST.EGA", "file not found");
}

TEST_F(FileSaveFaultTest, ReadOnlyDirectoryShowsTheMessageAndKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop the superuser";
  { std::ofstream("NIGHT.EGA") << "ega\n"; }
  fs::permissions(directory_, fs::perms::owner_read | fs::perms::owner_exec);
  ExpectFailedSaveAndMenuGoesOn("NIGHT.EGA", "invalid syntax");
  fs::permissions(directory_, fs::perms::owner_all);
  EXPECT_EQ(FileContents("NIGHT.EGA"), "ega\n");
}

}  // namespace
}  // namespace zq::menu_test
