// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "menu_fixture.h"

namespace zq::menu_test {
namespace {

// The key classes of the classic menu, written out key by key: every character code with a
// class, then every code that has none.
TEST(KeyClassTest, EveryCharacterCodeFallsInItsClass) {
  struct Keys {
    KeyClass key_class;
    std::vector<int> codes;
  };
  std::vector<int> high;  // 128 to 254: the characters of the PC's upper half
  for (int code = 128; code <= 254; ++code) high.push_back(code);
  std::vector<Keys> table = {
      {KeyClass::Escape, {27}},
      {KeyClass::Enter, {13}},
      {KeyClass::Tab, {9}},
      {KeyClass::Digit, {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}},
      {KeyClass::Space, {' '}},
      {KeyClass::Minus, {'-'}},
      {KeyClass::Point, {'.'}},
      {KeyClass::Backspace, {8}},
      {KeyClass::Letter,
       {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R',
        'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j',
        'k', 'l', 'm', 'n', 'o', 'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z'}},
      {KeyClass::NameChar,
       {'!', '#', '$', '%', '&', '\'', '(', ')', '@', '^', '_', '`', '{', '}', '~'}},
      {KeyClass::NameChar, high},
      // No class: NUL, the other control codes, DEL, 255 and the characters a DOS file name
      // may not hold.
      {KeyClass::None, {0,  1,  2,  3,  4,  5,  6,  7,  10, 11, 12, 14, 15, 16,  17,
                        18, 19, 20, 21, 22, 23, 24, 25, 26, 28, 29, 30, 31, 127, 255}},
      {KeyClass::None,
       {'"', '*', '+', ',', '/', ':', ';', '<', '=', '>', '?', '[', '\\', ']', '|'}},
  };
  std::set<int> listed;
  for (const Keys& keys : table) {
    for (int code : keys.codes) {
      EXPECT_EQ(ClassifyKey(static_cast<uint8_t>(code)), keys.key_class) << "code " << code;
      EXPECT_TRUE(listed.insert(code).second) << "code " << code << " listed twice";
    }
  }
  EXPECT_EQ(listed.size(), 256u);  // the table names every code once
}

// Keys without a character: Right and Down go along a bar as TAB does, Left, Up and Shift+TAB
// back; every other scan code stays without use, as in the classic menu.
TEST(KeyClassTest, KeysWithoutACharacterByTheirScanCodes) {
  for (int scan = 0; scan <= 255; ++scan) {
    SCOPED_TRACE(scan);
    KeyClass expected = KeyClass::None;
    if (scan == 0x4D || scan == 0x50) expected = KeyClass::Tab;
    if (scan == 0x4B || scan == 0x48 || scan == 0x0F) expected = KeyClass::BackTab;
    EXPECT_EQ(ClassifyExtendedKey(static_cast<uint8_t>(scan)), expected);
  }
}

// Back along every bar: the order TAB takes, reversed, wherever TAB moves; nowhere where TAB
// stays.
TEST_F(MenuTest, BackTabRetracesTheTabOrderOfEveryBar) {
  struct Case {
    const char* name;
    void (*working)();
    int main_item;
    const char* keys_in_bar;
    std::vector<int> tab_order;  // the items TAB visits from item 0, back to 0
  };
  const Case cases[] = {
      {"time, now", [] {}, 1, "", {4, 0}},
      {"time, set", [] {}, 1, "SPACE", {1, 2, 3, 5, 6, 7, 0}},
      {"repeat on", [] {}, 2, "", {1, 2, 3, 0}},
      {"repeat off", [] { autorepeat = 0; }, 2, "", {0}},
      {"window", [] {}, 4, "", {1, 2, 0}},
      {"file", [] {}, 5, "", {0}},
      {"location", [] {}, 7, "", {1, 2, 3, 4, 5, 0}},
      {"stars", [] {}, 8, "", {1, 0}},
      {"screen ega", [] {}, 9, "", {1, 0}},
      {"screen cga", [] {}, 9, "SPACE", {0}},
      {"scales on", [] { scales_on = 1; }, 10, "", {1, 0}},
      {"scales off", [] {}, 10, "", {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProgramState();
    SetVideoMode(16);
    screen_mode = 16;
    setup_values.screen_type = 16;
    c.working();
    Type("ESC");
    Tabs(c.main_item);
    Type("CR");
    Type(c.keys_in_bar);
    ASSERT_EQ(sub_item, 0);
    for (auto at = c.tab_order.rbegin() + 1; at != c.tab_order.rend(); ++at) {
      MenuDispatch(KeyClass::BackTab);
      EXPECT_EQ(sub_item, *at);
    }
    MenuDispatch(KeyClass::BackTab);
    EXPECT_EQ(sub_item, 0);
    Type("ESC");
    Type("ESC");
  }
}

class KeyLoopTest : public MenuTest {
 protected:
  static void Push(std::string_view keys) {
    std::istringstream in{std::string(keys)};
    std::string name;
    while (in >> name) PushKey(KeyForCharacter(KeyCode(name)));
  }
};

TEST_F(KeyLoopTest, InitMenuLeavesTheMenuClosedWithItsNameTables) {
  menu_bar = 3;
  menu_closed = 0;
  InitMenu();
  EXPECT_EQ(menu_bar, 0);
  EXPECT_EQ(menu_closed, 1);
  EXPECT_EQ(name_table.size(), static_cast<size_t>(kMaxNames + 1));
  EXPECT_EQ(name_order.size(), static_cast<size_t>(kMaxNames + 1));
}

TEST_F(KeyLoopTest, AKeyOtherThanEscapeWhileTheChartIsShownIsConsumedAndIgnored) {
  for (const char* key : {"A", "CR", "TAB", "5"}) {
    SCOPED_TRACE(key);
    Push(std::string(key) + " ESC");
    MenuKeyLoop();
    EXPECT_EQ(menu_bar, 0);
    EXPECT_EQ(menu_closed, 1);
    ASSERT_TRUE(KeyAvailable());  // only the first key was read
    ClearKeys();
  }
  EXPECT_EQ(RowText(22, 0, 80), std::string(80, ' '));
}

TEST_F(KeyLoopTest, EscapeOpensTheMenuAndTheSameCallReadsOnUntilItCloses) {
  // ESC opens, a key without a character (F1) and a letter do nothing, ESC on RUN closes.
  PushKey(KeyForCharacter(27));
  PushKey(KeyStroke{0, 0x3B});
  PushKey(KeyForCharacter('x'));
  PushKey(KeyForCharacter(27));
  PushKey(KeyForCharacter('y'));
  MenuKeyLoop();
  EXPECT_EQ(menu_bar, 0);
  EXPECT_EQ(menu_closed, 1);
  EXPECT_EQ(quit_requested, 0);
  ASSERT_TRUE(KeyAvailable());
  EXPECT_EQ(ReadKey().character, 'y');
}

// The arrows and Shift+TAB as the hosts deliver them (character 0 and the scan code) move along
// the main bar and a sub-bar; a number typed is applied as TAB applies it. Each script ends with
// CR on RUN or QUIT, which closes the menu and ends the key loop.
TEST_F(KeyLoopTest, ArrowKeysAndShiftTabMoveAlongTheBars) {
  struct Case {
    const char* keys;
    int quit;         // QUIT (1) or RUN (0) reached
    double obs_year;  // the year the settings hold after it
  };
  const Case cases[] = {
      {"ESC LEFT LEFT LEFT LEFT LEFT CR", 1, 1987},  // RUN back round to QUIT
      {"ESC RIGHT RIGHT RIGHT DOWN DOWN DOWN CR", 1, 1987},
      {"ESC S-TAB S-TAB S-TAB S-TAB S-TAB CR", 1, 1987},
      {"ESC UP UP UP UP UP CR", 1, 1987},
      {"ESC RIGHT UP CR", 0, 1987},
      {"ESC LEFT RIGHT CR", 0, 1987},
      // TIME, SET, the year typed and left by Right (applied), back by Shift+TAB twice to
      // NOW/SET, CR to the main bar, Left to RUN.
      {"ESC RIGHT CR SPACE RIGHT 2 0 2 7 RIGHT S-TAB S-TAB CR LEFT CR", 0, 2027},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ResetProgramState();
    InitMenu();
    std::istringstream in{std::string(c.keys)};
    for (std::string name; in >> name;) {
      if (name == "RIGHT") {
        PushKey(KeyStroke{0, 0x4D});
      } else if (name == "DOWN") {
        PushKey(KeyStroke{0, 0x50});
      } else if (name == "LEFT") {
        PushKey(KeyStroke{0, 0x4B});
      } else if (name == "UP") {
        PushKey(KeyStroke{0, 0x48});
      } else if (name == "S-TAB") {
        PushKey(KeyStroke{0, 0x0F});
      } else {
        PushKey(KeyForCharacter(KeyCode(name)));
      }
    }
    MenuKeyLoop();
    EXPECT_EQ(menu_bar, 0);
    EXPECT_FALSE(KeyAvailable());
    EXPECT_EQ(quit_requested, c.quit);
    EXPECT_EQ(obs_year, c.obs_year);
  }
}

TEST_F(KeyLoopTest, TheTimeBarExampleThroughTheKeyLoop) {
  Push("ESC TAB CR SPACE TAB 9 9 9 CR");
  Push("TAB TAB TAB TAB TAB TAB TAB TAB TAB TAB CR");
  MenuKeyLoop();
  EXPECT_FALSE(KeyAvailable());
  EXPECT_EQ(menu_bar, 0);
  EXPECT_EQ(obs_year, 999.0);
  EXPECT_EQ(clock_mode, 0);
  EXPECT_EQ(key_char, 13);
}

TEST_F(KeyLoopTest, AShutdownRequestTakesTheQuitPathWithoutApplying) {
  // Closed menu, the host asks to end: the read gives character 0 and the loop quits.
  RequestShutdown();
  MenuKeyLoop();
  EXPECT_EQ(quit_requested, 1);
  EXPECT_EQ(menu_bar, 0);
  EXPECT_EQ(menu_closed, 1);

  // Open menu with an edit pending in the settings block: the edit is not applied, and keys
  // still queued when the request comes are not acted on.
  ClearShutdownRequest();
  quit_requested = 0;
  Type("ESC TAB CR SPACE TAB 2 0 0 0 CR");
  ASSERT_EQ(setup_values.year, 2000);
  Push("TAB TAB TAB TAB TAB TAB TAB TAB TAB TAB CR");
  RequestShutdown();
  MenuKeyLoop();
  EXPECT_EQ(quit_requested, 1);
  EXPECT_EQ(menu_bar, 0);
  EXPECT_EQ(obs_year, 1987.0);
  EXPECT_EQ(clock_mode, 1);

  // A zone being typed as text is dropped with the rest: nothing stays pending.
  ClearShutdownRequest();
  quit_requested = 0;
  menu_bar = 0;
  Type("ESC TAB CR TAB");
  TypeText("Europe/Paris");
  ASSERT_EQ(entry_name, "Europe/Paris");
  RequestShutdown();
  MenuKeyLoop();
  EXPECT_EQ(quit_requested, 1);
  EXPECT_TRUE(entry_name.empty());
  EXPECT_EQ(entry_made, 0);
  EXPECT_TRUE(setup_values.zone_name.empty());
}

}  // namespace
}  // namespace zq::menu_test
