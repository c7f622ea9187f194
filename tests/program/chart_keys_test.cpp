// SPDX-License-Identifier: GPL-3.0-or-later
// Keys and clicks on the shown chart: the extras' letters, identify by click and by the cross,
// and everything the picks wrote taken back by ESC or any other key.
#include "program/chart_keys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "chart/drawn_objects.h"
#include "chart/projection.h"
#include "christmas_chart.h"
#include "core/catalogues.h"
#include "core/chart_extras.h"
#include "core/program_state.h"
#include "pc/keyboard.h"
#include "pc/video.h"
#include "program/main_cycle.h"
#include "shown_page.h"

namespace zq {
namespace {

class ChartKeysTest : public ::testing::Test {
 protected:
  // The first chart of `mode` from the shipped catalogues, 2026-12-25 22 h UT at 51.5 N.
  void FirstChart(int mode) {
    test_chart::DrawChristmasChart({static_cast<int16_t>(mode), 51, 30});
  }

  static std::string Row(int row) {
    std::string text;
    for (int column = 0; column < TextColumns(); ++column) {
      const uint8_t c = ReadTextCell(visible_page, row, column).character;
      text += c == 0 ? ' ' : static_cast<char>(c);
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  static std::string BottomRows() {
    std::string text;
    for (int row = 18; row <= 24; ++row) text += Row(row) + "|";
    return text;
  }
  // The drawn star of this name on the shown page.
  static DrawnObject Star(const std::string& name) {
    for (const DrawnObject& object : DrawnObjects(visible_page))
      if (object.kind == DrawnKind::kStar && star_block[object.group][object.number].name == name)
        return object;
    ADD_FAILURE() << name;
    return {};
  }
  static void Click(int column, int row) {
    KeyStroke click;
    click.scan = kClickScan;
    click.x = static_cast<int16_t>(column);
    click.y = static_cast<int16_t>(row);
    PushKey(click);
  }
};

TEST_F(ChartKeysTest, AClickNamesTheStarAndEscapeTakesEverythingBack) {
  for (int mode : {16, 4, 6}) {
    SCOPED_TRACE(mode);
    FirstChart(mode);
    const std::vector<uint8_t> before = test_page::ShownPixels();
    const std::string rows_before = BottomRows();
    const DrawnObject rigel = Star("Rigel");
    Click(rigel.x - 2, screen_height - rigel.y + 1);
    ASSERT_TRUE(HandleChartKey());
    EXPECT_FALSE(KeyAvailable());
    ASSERT_FALSE(IdentifiedLines().empty());
    EXPECT_EQ(IdentifiedLines()[0].rfind("Rigel  in Orion", 0), 0u) << IdentifiedLines()[0];
    const std::string rows = BottomRows();
    for (const std::string& line : IdentifiedLines())
      EXPECT_NE(rows.find(line), std::string::npos) << rows;
    EXPECT_NE(test_page::ShownPixels(), before);  // the mark and the lines
    // ESC is left for the menu, and what the click wrote is gone, pixel for pixel.
    PushKey(KeyForCharacter(27));
    EXPECT_FALSE(HandleChartKey());
    EXPECT_TRUE(KeyAvailable());
    ClearKeys();
    EXPECT_TRUE(IdentifiedLines().empty());
    EXPECT_EQ(BottomRows(), rows_before);
    EXPECT_EQ(test_page::ShownPixels(), before);
  }
}

TEST_F(ChartKeysTest, AClickWhereNothingIsDrawnSaysSo) {
  FirstChart(16);
  Click(0, 349);  // the bottom left corner, outside the horizon
  ASSERT_TRUE(HandleChartKey());
  ASSERT_EQ(IdentifiedLines().size(), 1u);
  EXPECT_EQ(IdentifiedLines()[0], "nothing drawn within 6 pixels");
  ClearChartPicks();
}

TEST_F(ChartKeysTest, LettersSwitchTheExtrasAndStartANewChart) {
  struct Case {
    char key;
    uint8_t ChartExtras::*flag;
  };
  const Case cases[] = {{'c', &ChartExtras::figures},
                        {'N', &ChartExtras::names},
                        {'b', &ChartExtras::boundaries},
                        {'L', &ChartExtras::labels},
                        {'d', &ChartExtras::compass}};
  FirstChart(16);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    for (uint8_t expected : {1, 0}) {
      main_state = kWaitForDue;
      PushKey(KeyForCharacter(static_cast<uint8_t>(c.key)));
      ASSERT_TRUE(HandleChartKey());
      EXPECT_EQ(chart_extras.*c.flag, expected);
      EXPECT_EQ(main_state, kRestart);
      EXPECT_FALSE(KeyAvailable());
    }
  }
  // Keys the classic program consumes and ignores stay on its path.
  for (int key : {int{'x'}, int{'E'}, int{'5'}, int{' '}, 13}) {
    PushKey(KeyForCharacter(static_cast<uint8_t>(key)));
    EXPECT_FALSE(HandleChartKey()) << key;
    ClearKeys();
  }
}

TEST_F(ChartKeysTest, TheArrowKeysMoveACrossAndEnterNamesWhatIsUnderIt) {
  FirstChart(16);
  const std::vector<uint8_t> before = test_page::ShownPixels();
  const DrawnObject sirius = Star("Sirius");
  // From the chart centre to Sirius in steps of 4 pixels.
  int column = chart_centre_x, row = screen_height - chart_centre_y;
  const int target_column = sirius.x, target_row = screen_height - sirius.y;
  while (std::abs(column - target_column) > 2 || std::abs(row - target_row) > 2) {
    uint8_t scan;
    if (std::abs(column - target_column) > 2) {
      scan = column < target_column ? 0x4D : 0x4B;
      column += column < target_column ? 4 : -4;
    } else {
      scan = row < target_row ? 0x50 : 0x48;
      row += row < target_row ? 4 : -4;
    }
    PushKey(KeyStroke{0, scan});
    ASSERT_TRUE(HandleChartKey());
  }
  // The cross stands there, its arms 2 to 5 pixels out.
  EXPECT_EQ(ReadPixel(visible_page, column + 3, row), colour_map[15]);
  EXPECT_EQ(ReadPixel(visible_page, column, row - 5), colour_map[15]);
  PushKey(KeyForCharacter(13));
  ASSERT_TRUE(HandleChartKey());
  ASSERT_FALSE(IdentifiedLines().empty());
  EXPECT_EQ(IdentifiedLines()[0].rfind("Sirius", 0), 0u);
  // Any other key takes the cross, the mark and the lines away and goes the classic way.
  PushKey(KeyForCharacter('q'));
  EXPECT_FALSE(HandleChartKey());
  ClearKeys();
  EXPECT_EQ(test_page::ShownPixels(), before);
}

// A click while the shown page is still being drawn (the CGA screens) waits for the finished
// chart, and the chart whose star loop it stopped is drawn again whole.
TEST_F(ChartKeysTest, AClickDuringTheDrawingIsAnsweredOnTheFinishedChart) {
  FirstChart(6);
  const std::vector<uint8_t> finished = test_page::ShownPixels();
  const DrawnObject rigel = Star("Rigel");
  SetVideoMode(6);
  main_state = kDrawFrame;
  MainCyclePass();  // the frame
  MainCyclePass();  // the Messier objects (none on this screen)
  Click(rigel.x, screen_height - rigel.y);
  MainCyclePass();  // the stars: the click stops them at once
  ASSERT_TRUE(HandleChartKey());
  EXPECT_TRUE(IdentifiedLines().empty());
  EXPECT_EQ(main_state, kDrawFrame);
  while (main_state != kWaitForDue) MainCyclePass();
  ASSERT_FALSE(IdentifiedLines().empty());
  EXPECT_EQ(IdentifiedLines()[0].rfind("Rigel", 0), 0u);
  ClearChartPicks();
  // The status line is on the page as the first chart had it.
  EXPECT_EQ(test_page::ShownPixels(), finished);
}

}  // namespace
}  // namespace zq
