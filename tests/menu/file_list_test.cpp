// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/file_list.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "menu/entry.h"
#include "menu/menu_bars.h"
#include "menu_fixture.h"
#include "settings/setup_file.h"
#include "test_files.h"

namespace zq::menu_test {
namespace {

using test_files::FileContents;

namespace fs = std::filesystem;

// Runs the FILE bar on real files in a temporary directory: picking names by mask, sorting them,
// drawing the list, and saving and reading settings. Listed walks NextSortedName and uses Trim to
// take off the blanks that pad a name to 12 characters. The mask comes from
// setup_values.screen_type, which is why SetUp fixes it at 16 for the .EGA names. Settings that
// are read go into the block first and take effect at RUN.
std::string Trim(const std::string& name) {
  const size_t end = name.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

// Each test runs in a directory of its own.
class FileListTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // The tests create and delete files by relative name, so the body must not run unless the
    // folder exists; a failed ASSERT in SetUp skips it.
    ASSERT_FALSE(folder_.path().empty());
    setup_values.screen_type = 16;
  }

  static void Touch(const std::string& name, const std::string& text = "") {
    test_files::WriteFile(name, text);
  }
  // Files N001.EGA, N002.EGA, ... (their sorted order is their number order).
  static void TouchNumbered(int count) {
    for (int i = 1; i <= count; ++i) Touch(NumberedName(i));
  }
  static std::string NumberedName(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "N%03d.EGA", i);
    return name;
  }
  static std::vector<std::string> Listed() {
    std::vector<std::string> names;
    std::string name;
    // Only the first call passes true, which starts the listing; later calls go on from there
    // until the function returns false.
    for (bool first = true; NextSortedName(first, name); first = false) {
      EXPECT_EQ(name.size(), 12u);
      names.push_back(Trim(name));
    }
    return names;
  }
  static std::vector<std::string> FilesHere() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  // ESC, TABs to FILE, CR.
  static void OpenFileBar() {
    Type("ESC");
    Tabs(5);
    Type("CR");
  }

  test_files::TempFolder folder_{test_files::TempFolder::kEnter};
};

// Names compare character by character, so NIGHT10 comes before NIGHT2, and X.EGA comes before
// X1.EGA because the point ranks 0 and the digit 1 ranks higher.
TEST_F(FileListTest, NamesAreListedInRankOrder) {
  for (const char* name : {"X1.EGA", "B.EGA", "NIGHT2.EGA", "X.EGA", "AB.EGA", "NIGHT10.EGA"}) {
    Touch(name);
  }
  const std::vector<std::string> expected = {"AB.EGA",     "B.EGA", "NIGHT10.EGA",
                                             "NIGHT2.EGA", "X.EGA", "X1.EGA"};
  EXPECT_EQ(Listed(), expected);
}

TEST_F(FileListTest, LetterCaseDoesNotCountAndDigitsComeBeforeLetters) {
  for (const char* name : {"abe.ega", "ABD.EGA", "abc.Ega", "AB9.EGA"}) Touch(name);
  const std::vector<std::string> expected = {"AB9.EGA", "abc.Ega", "ABD.EGA", "abe.ega"};
  EXPECT_EQ(Listed(), expected);

  // The table and its order are filled by hand, from index 1. Six pairs cover all 12 characters,
  // and the keys must agree because both letter cases share a rank.
  name_table[1] = "night.ega   ";
  name_table[2] = "NIGHT.EGA   ";
  name_order[1] = 1;
  name_order[2] = 2;
  for (int pair = 1; pair <= 6; ++pair) EXPECT_EQ(PairKey(pair, 1), PairKey(pair, 2)) << pair;
  EXPECT_EQ(NameCharRank('.'), 0);
  EXPECT_EQ(NameCharRank(' '), 0);
  EXPECT_EQ(NameCharRank('-'), 0);
  EXPECT_EQ(NameCharRank('0'), 0);
  EXPECT_EQ(NameCharRank('9'), 9);
  EXPECT_EQ(NameCharRank('a'), 10);
  EXPECT_EQ(NameCharRank('Z'), 35);
}

// The third pair may decide only between the two ABCD names. If XYCD0 joined their tie because of
// its equal CD, its 0 would move it to the front.
TEST_F(FileListTest, ATieIsResolvedOnlyAmongNamesThatShareTheEarlierPairs) {
  // The three names share their second pair; only the first two share the first.
  for (const char* name : {"XYCD0.EGA", "ABCD2.EGA", "ABCD1.EGA"}) Touch(name);
  const std::vector<std::string> expected = {"ABCD1.EGA", "ABCD2.EGA", "XYCD0.EGA"};
  EXPECT_EQ(Listed(), expected);
}

// The expected order comes from a plain sort of rank lists. Ranks are compared, not names, since
// spellings that differ only in A and a tie and may come out either way.
TEST_F(FileListTest, AnyMixOfNamesComesOutInTheOrderOfTheirRanks) {
  // Names from a few characters, so that many pairs tie at every depth.
  const std::string alphabet = "Aa1_B0";
  // The fixed seed gives the same names in every run. Unsigned arithmetic wraps, and the upper
  // bits are used because the low bits of such a generator repeat quickly. 90 names stay under the
  // limit of 100.
  uint32_t state = 12345;
  std::vector<std::string> names;
  while (names.size() < 90) {
    state = state * 1103515245u + 12345u;
    const int length = 1 + static_cast<int>((state >> 16) % 8);
    std::string name;
    for (int i = 0; i < length; ++i) {
      state = state * 1103515245u + 12345u;
      name += alphabet[(state >> 16) % alphabet.size()];
    }
    name += ".EGA";
    if (std::find(names.begin(), names.end(), name) == names.end()) {
      names.push_back(name);
      Touch(name);
    }
  }
  auto ranks = [](std::string name) {
    name.resize(12, ' ');
    std::vector<int> r;
    for (char c : name) r.push_back(NameCharRank(c));
    return r;
  };
  std::vector<std::vector<int>> expected;
  for (const std::string& name : names) expected.push_back(ranks(name));
  std::sort(expected.begin(), expected.end());
  std::vector<std::vector<int>> listed;
  for (const std::string& name : Listed()) listed.push_back(ranks(name));
  EXPECT_EQ(listed, expected);
}

// Which four of the 104 files are left out depends on the order the directory gives, so only the
// counts are checked.
TEST_F(FileListTest, AtMostAHundredNamesAreRead) {
  TouchNumbered(104);
  const std::vector<std::string> listed = Listed();
  EXPECT_EQ(name_count, 100);
  EXPECT_EQ(listed.size(), 100u);
}

TEST_F(FileListTest, TheMaskFollowsTheScreenTypeBeingEdited) {
  for (const char* name : {"A.CGA", "B.CGM", "C.ECD", "D.EGM", "E.EGA", "F.TXT", "GEGA"}) {
    Touch(name);
  }
  const std::pair<int, const char*> types[] = {
      {4, "A.CGA"}, {6, "B.CGM"}, {14, "C.ECD"}, {15, "D.EGM"}, {16, "E.EGA"}};
  for (const auto& [type, listed] : types) {
    setup_values.screen_type = static_cast<int16_t>(type);
    EXPECT_EQ(Listed(), std::vector<std::string>{listed}) << type;
  }
  setup_values.screen_type = 5;  // no mask of its own: the previous one stays
  EXPECT_EQ(Listed(), std::vector<std::string>{"E.EGA"});
  EXPECT_EQ(file_mask, "*.ega");
}

// Five names fit on a line, 16 columns apart from column 2. Twenty fill rows 2 to 5 exactly, and
// the full line already moves the list position to the start of row 6.
TEST_F(FileListTest, TwentyNamesFillFourLinesOfTheWideForm) {
  TouchNumbered(20);
  DrawFileBar();
  EXPECT_EQ(RowText(2, 0, 80), Line(80, {{2, "N001.EGA"},
                                         {18, "N002.EGA"},
                                         {34, "N003.EGA"},
                                         {50, "N004.EGA"},
                                         {66, "N005.EGA"}}));
  EXPECT_EQ(RowText(5, 66, 8), "N020.EGA");
  EXPECT_EQ(RowText(6, 0, 80), std::string(80, ' '));
  EXPECT_EQ(list_row, 6);
  EXPECT_EQ(list_column, 0);
}

// Three names fit on a line here, 14 columns apart. list_column counts names, not screen columns,
// so it is 1 after the fourth name.
TEST_F(FileListTest, TheNarrowFormListsThreeNamesALine) {
  UseScreen(4);
  TouchNumbered(4);
  DrawFileBar();
  EXPECT_EQ(RowText(2, 0, 40), Line(40, {{0, "N001.EGA"}, {14, "N002.EGA"}, {28, "N003.EGA"}}));
  EXPECT_EQ(RowText(3, 0, 40), Line(40, {{0, "N004.EGA"}}));
  EXPECT_EQ(list_column, 1);
}

struct ScrollCase {
  int names;
  int first_on_row_2;  // number of the name at row 2, column 2
  int first_on_row_19;
};

// Rows 2 to 19 hold 90 names. The next five go on row 20, and the line break after them scrolls
// the list up by one, so with 95 names row 2 starts at 1 + 5 = 6. With 100 names it scrolls twice
// and starts at 11.
TEST_F(FileListTest, AFullListScrollsUpAtEachLineBreakOnRow20) {
  const ScrollCase cases[] = {{95, 6, 91}, {100, 11, 96}};
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.names);
    for (const auto& entry : fs::directory_iterator(".")) fs::remove(entry.path());
    TouchNumbered(c.names);
    DrawFileBar();
    EXPECT_EQ(RowText(2, 2, 8), NumberedName(c.first_on_row_2));
    EXPECT_EQ(RowText(19, 2, 8), NumberedName(c.first_on_row_19));
    EXPECT_EQ(RowText(19, 66, 8), NumberedName(c.first_on_row_19 + 4));
    EXPECT_EQ(RowText(20, 0, 80), std::string(80, ' '));
    EXPECT_EQ(list_row, 20);
  }
}

TEST_F(FileListTest, NoMatchingFileLeavesTheListAreaBlank) {
  Touch("OTHER.CGA");
  for (int row = 1; row <= 21; ++row) MenuWriteAt(row, 0, std::string(80, '#'));
  DrawFileBar();
  EXPECT_EQ(RowText(1, 0, 80), std::string(80, '#'));
  for (int row = 2; row <= 20; ++row) EXPECT_EQ(RowText(row, 0, 80), std::string(80, ' ')) << row;
  EXPECT_EQ(RowText(21, 0, 80), std::string(80, '#'));
  EXPECT_EQ(RowText(22, 0, 12), "FILE:  READ ");
}

// CR in the SCREENTYPE bar stores type 6 in the block, so the list takes the .CGM name before any
// RUN. The layout does not change with it, hence the name at column 2 of the wide form.
TEST_F(FileListTest, TheFileBarListsTheTypeConfirmedInTheScreenBar) {
  Touch("OLD.EGA");
  Touch("MONO.CGM");
  Type("ESC");
  Tabs(9);
  Type("CR SPACE SPACE CR");  // 16 -> 4 -> 6
  ASSERT_EQ(setup_values.screen_type, 6);
  Tabs(7);  // 9 -> 5 FILE
  Type("CR");
  EXPECT_EQ(menu_bar, kFileBar);
  EXPECT_EQ(RowText(2, 2, 8), "MONO.CGM");
  EXPECT_EQ(RowText(2, 18, 8), "        ");
  EXPECT_EQ(RowText(22, 0, 5), "FILE:");  // in the form of the mode in force
  EXPECT_EQ(RowText(24, 0, 80), std::string(80, ' '));
}

// After the save the working settings are changed, so the values seen at the end can only have
// come from the file. They pass through the block, and dimmest_class stays 8 until RUN.
TEST_F(FileListTest, SaveThenReadRoundTrip) {
  constexpr double kRadian = std::numbers::pi / 180;
  latitude = -(33 + 52.0 / 60) * kRadian;
  dimmest_class = 6;
  scales_on = 1;
  OpenFileBar();
  EXPECT_EQ(file_read_mode, 1);
  Type("SPACE");
  EXPECT_EQ(RowText(22, 7, 4), "SAVE");
  TypeText("TRIP.EGA");
  Type("CR");
  EXPECT_EQ(menu_bar, kMainBar);
  EXPECT_EQ(RowText(22, 70, 4), "FILE");
  EXPECT_EQ(FilesHere(), std::vector<std::string>{"TRIP.EGA"});
  EXPECT_EQ(FileContents("TRIP.EGA"), SetupText());

  // Close the menu; other settings in force; READ brings the saved ones into the menu, RUN
  // applies them.
  Tabs(6);
  Type("ESC");
  ASSERT_EQ(menu_bar, 0);
  latitude = 0;
  dimmest_class = 8;
  scales_on = 0;
  OpenFileBar();
  EXPECT_EQ(RowText(2, 2, 12), "TRIP.EGA    ");
  EXPECT_EQ(file_read_mode, 1);
  TypeText("TRIP.EGA");
  Type("CR");
  EXPECT_EQ(menu_bar, kMainBar);
  EXPECT_EQ(setup_values.dimmest, 6);
  EXPECT_EQ(setup_values.latitude_degrees, -33);
  EXPECT_EQ(setup_values.latitude_minutes, 52);
  EXPECT_EQ(dimmest_class, 8);  // not yet in force
  Tabs(6);
  Type("CR");
  EXPECT_EQ(menu_bar, 0);
  EXPECT_EQ(dimmest_class, 6);
  EXPECT_EQ(scales_on, 1);
  EXPECT_NEAR(latitude, -(33 + 52.0 / 60) * kRadian, 1e-12);
}

// The file holds a single setting. READ puts it in the block, and ESC on RUN drops it like a typed
// edit.
TEST_F(FileListTest, ReadSettingsAreDroppedByEscapeOnRun) {
  Touch("FAINT.EGA", "dimmest= 3\n");
  OpenFileBar();
  TypeText("FAINT.EGA");
  Type("CR");
  ASSERT_EQ(setup_values.dimmest, 3);
  Tabs(6);
  Type("ESC");
  EXPECT_EQ(menu_bar, 0);
  EXPECT_EQ(dimmest_class, 8);
}

// A failed READ clears the pending name but keeps the bar open with READ chosen. It must not
// create the file either.
TEST_F(FileListTest, ReadOfAMissingFileShowsTheMessageAndStaysInTheFileBar) {
  OpenFileBar();
  TypeText("NOFILE.EGA");
  Type("CR");
  EXPECT_EQ(menu_bar, kFileBar);
  EXPECT_EQ(RowText(23, 14, 14), "file not found");
  EXPECT_EQ(entry_name, "");
  EXPECT_EQ(entry_made, 0);
  EXPECT_EQ(entry_point, 0);
  EXPECT_EQ(file_read_mode, 1);
  EXPECT_TRUE(FilesHere().empty());
  // A new name can be typed at once.
  Touch("YES.EGA", "brightest= 2\n");
  TypeText("YES.EGA");
  Type("CR");
  EXPECT_EQ(menu_bar, kMainBar);
  EXPECT_EQ(setup_values.brightest, 2);
}

TEST_F(FileListTest, SaveUnderAnExistingNameReplacesIt) {
  Touch("OLD.EGA", "no_star_colours\nsomething else\n");
  OpenFileBar();
  Type("SPACE");
  TypeText("OLD.EGA");
  Type("CR");
  EXPECT_EQ(menu_bar, kMainBar);
  EXPECT_EQ(FileContents("OLD.EGA"), SetupText());
  EXPECT_EQ(FilesHere(), std::vector<std::string>{"OLD.EGA"});
}

// DOS names ignore case: a name typed in another case stands for the one file it matches.
TEST_F(FileListTest, ReadAndSaveFindTheFileWhateverTheCaseOfTheName) {
  UseScreen(6);
  setup_values.screen_type = 6;
  Touch("A.CGM", "dimmest= 4\n");
  Touch("NIGHT.CGM", "old\n");
  OpenFileBar();
  EXPECT_EQ(RowText(2, 0, 40), Line(40, {{2, "A.CGM"}, {18, "NIGHT.CGM"}}));
  TypeText("a.cgm");
  Type("CR");
  EXPECT_EQ(RowText(22, 0, 4), "run ");
  EXPECT_EQ(setup_values.dimmest, 4);

  Type("CR SPACE");  // FILE is still chosen on the main bar: open it, SAVE
  // The save has to land in NIGHT.CGM. On a file system that tells cases apart, creating the name
  // as typed would leave a second file.
  TypeText("night.cgm");
  Type("CR");
  EXPECT_EQ(RowText(22, 0, 4), "run ");
  EXPECT_EQ(FilesHere(), (std::vector<std::string>{"A.CGM", "NIGHT.CGM"}));
  EXPECT_EQ(FileContents("NIGHT.CGM"), SetupText());
}

// Covers READ, SAVE, and a name that was typed and erased again. CR then just returns to the main
// bar.
TEST_F(FileListTest, EnterWithNoNameTouchesNoFile) {
  for (const char* keys : {"CR", "SPACE CR", "A BS CR"}) {
    SCOPED_TRACE(keys);
    ResetProgramState();
    UseScreen(16);
    OpenFileBar();
    Type(keys);
    EXPECT_EQ(menu_bar, kMainBar);
    EXPECT_EQ(RowText(22, 70, 4), "FILE");
    EXPECT_TRUE(FilesHere().empty());
  }
}

// The file inside keeps the directory from being empty, and its survival shows that neither READ
// nor SAVE removed or replaced it. Both fail with a message and stay in the FILE bar.
TEST_F(FileListTest, ANameThatIsADirectoryFailsWithoutHarm) {
  fs::create_directory("SUB.EGA");
  Touch("SUB.EGA/keep", "x");
  for (const char* mode : {"", "SPACE"}) {
    SCOPED_TRACE(*mode ? "save" : "read");
    ResetProgramState();
    UseScreen(16);
    OpenFileBar();
    Type(mode);
    TypeText("SUB.EGA");
    Type("CR");
    EXPECT_EQ(menu_bar, kFileBar);
    EXPECT_EQ(RowText(23, 14, 14), "invalid syntax");
    EXPECT_EQ(entry_made, 0);
    EXPECT_EQ(FileContents("SUB.EGA/keep"), "x");
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"SUB.EGA"});
  }
}

// Going back to the main bar leaves the list rows alone; what ESC drops is the typed name.
TEST_F(FileListTest, EscapeLeavesTheFileBarAndTheListStays) {
  TouchNumbered(2);
  OpenFileBar();
  TypeText("N001");
  Type("ESC");
  EXPECT_EQ(menu_bar, kMainBar);
  EXPECT_EQ(entry_made, 0);
  EXPECT_EQ(RowText(2, 2, 8), "N001.EGA");
  EXPECT_EQ(RowText(22, 70, 4), "FILE");
}

TEST(FileErrorTest, EachFailureHasItsMessage) {
  const std::pair<FileError, const char*> cases[] = {
      {FileError::kNotFound, "file not found"},
      {FileError::kFull, "disc or Directory full"},
      {FileError::kOther, "invalid syntax"},
  };
  // EXPECT_STREQ compares the characters, where EXPECT_EQ on two C strings would compare their
  // addresses.
  for (const auto& [error, message] : cases) EXPECT_STREQ(FileErrorMessage(error), message);
}

}  // namespace
}  // namespace zq::menu_test
