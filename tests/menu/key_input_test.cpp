#include <gtest/gtest.h>

#include <set>
#include <string>

#include "menu_fixture.h"

namespace zq::menu_test {
namespace {

TEST(KeyClassTest, EveryCharacterCodeFallsInItsClass) {
  const std::set<int> name_chars = {33, 35, 36, 37, 38, 39, 40, 41, 64, 94, 95, 96, 123, 125, 126};
  for (int code = 0; code < 256; ++code) {
    KeyClass expected = KeyClass::None;
    if (code == 27) expected = KeyClass::Escape;
    if (code == 13) expected = KeyClass::Enter;
    if (code == 9) expected = KeyClass::Tab;
    if (code >= '0' && code <= '9') expected = KeyClass::Digit;
    if (code == 32) expected = KeyClass::Space;
    if (code == 45) expected = KeyClass::Minus;
    if (code == 46) expected = KeyClass::Point;
    if (code == 8) expected = KeyClass::Backspace;
    if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z')) expected = KeyClass::Letter;
    if (name_chars.count(code) != 0 || (code >= 128 && code <= 254)) {
      expected = KeyClass::NameChar;
    }
    EXPECT_EQ(ClassifyKey(static_cast<uint8_t>(code)), expected) << "code " << code;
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
  // ESC opens, an arrow key (character 0) and a letter do nothing, ESC on RUN closes.
  PushKey(KeyForCharacter(27));
  PushKey(KeyStroke{0, 0x48});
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
}

}  // namespace
}  // namespace zq::menu_test
