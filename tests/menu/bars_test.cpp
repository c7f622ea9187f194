// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menu/file_list.h"
#include "menu/menu_bars.h"
#include "menu_fixture.h"

namespace zq::menu_test {
namespace {

using Parts = std::initializer_list<std::pair<int, std::string_view>>;

// Adds nothing to MenuTest. It only gives these tests a suite name of their own, so a filter such
// as BarsTest.* picks them out.
class BarsTest : public MenuTest {};

// One bar drawn in one mode. The drawing functions take their values from the global settings, so
// prepare is where a case changes them. Cases that pass none expect the values that
// ResetProgramState leaves.
struct BarCase {
  const char* name;
  int mode;                       // 4: 40-column form, 16: 80-column form
  std::function<void()> prepare;  // settings block before drawing
  std::function<void()> draw;
  // Compared over the full width, 74 characters or 40, so the gaps between the labels count as
  // much as the labels. A row given no parts must come out blank.
  std::string row22, row24;  // the bar width of each row
};

// Each case runs in a fixed order: reset, mode, filler, settings, drawing, comparison. The cases
// share global settings and one screen, so a step moved out of this order lets one case leak into
// the next.
TEST_F(BarsTest, EveryBarInBothFormsWithItsLabelsAndValues) {
  auto none = [] {};
  // With start_now at 0 the bar shows SET and the date and time fields. Otherwise it shows NOW and
  // only the zone.
  auto set_time = [] { setup_values.start_now = 0; };
  // Changes only the setting. The form still comes from the case's mode, which is how "screen ega
  // 40" can show the EGA labels in 40 columns.
  auto ega_type = [] { setup_values.screen_type = 16; };
  auto scales_light = [] {
    // Both settings are needed: scales shows the shade field at all, and shade 2 words it "light".
    // The "scales dark 40" case sets only scales and gets "dark ".
    setup_values.scales = 1;
    setup_values.scale_shade = 2;
  };
  // The number in each part is its starting column, and values include their padding: in "main 80"
  // the interval "  1" fills columns 52 to 54 and "window" starts at 56. The argument of
  // DrawMainBar is the item shown in capitals, counted from 0 along row 22 and on through row 24:
  // run is 0, file 5, quit 6, screentype 9.
  const std::vector<BarCase> cases = {
      {"main 80", 16, none, [] { DrawMainBar(0); },
       Line(74, {{0, "RUN"},
                 {14, "time"},
                 {28, "repeat"},
                 {42, "interval:"},
                 {52, "  1"},
                 {56, "window"},
                 {70, "file"}}),
       Line(74,
            {{0, "quit"}, {14, "location"}, {28, "stars"}, {42, "screentype"}, {56, "scales"}})},
      {"main 40", 4, none, [] { DrawMainBar(9); },
       Line(40, {{0, "run"},
                 {4, "time"},
                 {9, "repeat"},
                 {16, "interval:"},
                 {25, "  1"},
                 {29, "window"},
                 {36, "file"}}),
       Line(40, {{0, "quit"}, {5, "location"}, {15, "stars"}, {22, "SCREENTYPE"}, {34, "scales"}})},
      {"time now 80", 16, none, DrawTimeBar, Line(74, {{0, "TIME:"}, {17, "NOW"}}),
       Line(74, {{17, "zone:"}, {23, "  0"}})},
      {"time now 40", 4, none, DrawTimeBar, Line(40, {{0, "TIME:"}, {6, "NOW"}}),
       Line(40, {{6, "zone:"}, {12, "  0"}})},
      {"time set 80", 16, set_time, DrawTimeBar,
       Line(74, {{0, "TIME:"},
                 {17, "SET"},
                 {32, "year:"},
                 {38, " 1987"},
                 {47, "month:"},
                 {55, " 6"},
                 {63, "day:"},
                 {72, " 1"}}),
       Line(74,
            {{32, "hour:"}, {40, "12"}, {47, "minute:"}, {55, " 0"}, {63, "Second:"}, {72, " 0"}})},
      {"time set 40", 4, set_time, DrawTimeBar,
       Line(40, {{0, "TIME:"},
                 {6, "SET"},
                 {11, "year:"},
                 {17, " 1987"},
                 {23, "month:"},
                 {30, " 6"},
                 {33, "day:"},
                 {38, " 1"}}),
       Line(40,
            {{10, "hour:"}, {16, "12"}, {19, "minute:"}, {27, " 0"}, {30, "Second:"}, {38, " 0"}})},
      {"repeat 80", 16, none, DrawRepeatBar, Line(74, {{0, "REPEAT:"}, {17, "ON "}}),
       Line(74, {{25, "STEP:"},
                 {32, "day:"},
                 {38, "   0"},
                 {47, "hour:"},
                 {54, "  0"},
                 {63, "minute:"},
                 {71, "  1"}})},
      {"repeat 40", 4, none, DrawRepeatBar, Line(40, {{0, "REPEAT:"}, {8, "ON "}}),
       Line(40, {{1, "STEP:"},
                 {7, "day:"},
                 {12, "   0"},
                 {18, "hour:"},
                 {24, "  0"},
                 {29, "minute:"},
                 {37, "  1"}})},
      {"repeat off", 16, [] { setup_values.autorepeat = 0; }, DrawRepeatBar,
       Line(74, {{0, "REPEAT:"}, {17, "OFF"}}), Line(74, {})},
      {"window 80", 16, none, DrawWindowBar,
       Line(74, {{0, "WINDOW:"},
                 {22, "CENTRE:"},
                 {32, "ALTITUDE:"},
                 {42, " 90"},
                 {47, "azimuth:"},
                 {56, "   0"}}),
       Line(74, {{22, "magnification:"}, {37, " 1.2"}})},
      {"window 40", 4, none, DrawWindowBar,
       Line(40, {{0, "WINDOW:"}, {10, "ALTITUDE:"}, {20, " 90"}, {27, "azimuth:"}, {36, "   0"}}),
       Line(40, {{10, "magnification:"}, {25, " 1.2"}})},
      {"location 80", 16,
       [] {
         // Negative degrees have to fit with their sign: "-33" fills the three columns of the
         // latitude, "-151" the four of the longitude. The parts not set here, latitude seconds
         // and longitude minutes, show as 0.
         setup_values.latitude_degrees = -33;
         setup_values.latitude_minutes = 52;
         setup_values.longitude_degrees = -151;
         setup_values.longitude_seconds = 7;
       },
       DrawLocationBar,
       Line(74, {{0, "LOCATION:"},
                 {17, "LAT:"},
                 {26, "DEG:"},
                 {32, "-33"},
                 {41, "min:"},
                 {46, " 52"},
                 {54, "sec:"},
                 {59, "  0"}}),
       Line(74, {{17, "long:"},
                 {27, "deg:"},
                 {32, "-151"},
                 {41, "min:"},
                 {46, "  0"},
                 {54, "sec:"},
                 {59, "  7"}})},
      {"location 40", 4, none, DrawLocationBar,
       Line(40, {{0, "LOCATION:"},
                 {10, "LAT:"},
                 {16, "DEG:"},
                 {21, "  0"},
                 {25, "min:"},
                 {29, "  0"},
                 {33, "sec:"},
                 {37, "  0"}}),
       Line(40, {{9, "long:"},
                 {16, "deg:"},
                 {20, "   0"},
                 {25, "min:"},
                 {29, "  0"},
                 {33, "sec:"},
                 {37, "  0"}})},
      {"stars 80", 16, none, DrawStarsBar,
       Line(74, {{0, "STARS:"}, {17, "BRIGHTEST:"}, {28, " 0"}, {32, "dimmest:"}, {41, " 8"}}),
       Line(74, {})},
      {"stars 40", 4, none, DrawStarsBar,
       Line(40, {{0, "STARS:"}, {10, "BRIGHTEST:"}, {21, " 0"}, {25, "dimmest:"}, {34, " 8"}}),
       Line(40, {})},
      {"screen ega 80", 16, ega_type, DrawScreenBar,
       Line(74, {{0, "SCREEN:"}, {19, "TYPE:"}, {25, "EGA       "}, {40, "ega memory: 256k"}}),
       Line(74, {})},
      {"screen ega 40", 4, ega_type, DrawScreenBar,
       Line(40, {{0, "SCREEN:"}, {7, "TYPE:"}, {13, "EGA       "}, {24, "ega memory: 256k"}}),
       Line(40, {})},
      {"screen cga-mono", 16, none, DrawScreenBar,
       Line(74, {{0, "SCREEN:"}, {19, "TYPE:"}, {25, "CGA-MONO  "}}), Line(74, {})},
      {"scales off", 16, none, DrawScalesBar, Line(74, {{0, "SCALES:"}, {17, "OFF"}}),
       Line(74, {})},
      {"scales light 80", 16, scales_light, DrawScalesBar,
       Line(74, {{0, "SCALES:"}, {17, "ON "}, {32, "light"}}), Line(74, {})},
      {"scales dark 40", 4, [] { setup_values.scales = 1; }, DrawScalesBar,
       Line(40, {{0, "SCALES:"}, {10, "ON "}, {25, "dark "}}), Line(40, {})},
      {"file 40", 4, none, DrawFileBar, Line(40, {{0, "FILE:"}, {7, "READ"}}), Line(40, {})},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before the mode and prepare. Without it the start_now = 0 of the "time set" cases,
    // for one, would still hold in the cases after them.
    ResetProgramState();
    // The classic bars (the zone field without this program's local time).
    classic_program = 1;
    // Goes before the width is asked for and the filler is written, since the form of the bars
    // follows the mode in force.
    UseScreen(c.mode);
    // Text left over from an earlier bar must be blanked.
    const int width = MenuBarWidth();
    MenuWriteAt(22, 0, std::string(static_cast<size_t>(width), '#'));
    MenuWriteAt(24, 0, std::string(static_cast<size_t>(width), '#'));
    // Runs after the reset, which would undo it, and before draw, which reads the settings.
    c.prepare();
    c.draw();
    EXPECT_EQ(RowText(22, 0, width), c.row22);
    EXPECT_EQ(RowText(24, 0, width), c.row24);
  }
}

// The menu goes to the page being shown, not always to page 0: with page 1 visible the R of RUN
// lands there and the same cell of page 0 stays blank.
TEST_F(BarsTest, MenuTextIsWhiteOnTheShownPage) {
  UseScreen(16);
  visible_page = 1;
  DrawMainBar(0);
  EXPECT_EQ(ReadTextCell(1, 22, 0).character, 'R');
  EXPECT_EQ(ReadTextCell(1, 22, 0).attribute, 15);
  EXPECT_EQ(ReadTextCell(0, 22, 0).character, ' ');
  // A text of no characters writes no cell, so the one at its position stays blank.
  MenuWriteAt(23, 5, "");
  EXPECT_EQ(ReadTextCell(1, 23, 5).character, ' ');
}

// The 80-column form is only 74 wide and uses two rows that are not adjacent. Whatever lies beside
// the bar or between its rows must survive a redraw.
TEST_F(BarsTest, BarsLeaveColumns74To79AndRow23Alone) {
  UseScreen(16);
  for (int row : {22, 23, 24}) MenuWriteAt(row, 0, std::string(80, '*'));
  // The unary plus turns each lambda into a plain function pointer. Without it every lambda has
  // its own type and the braced list has no common one to loop over. The stars are not renewed
  // between bars, so a cell spoiled by one bar stays spoiled for the checks after it.
  for (auto draw : {+[] { DrawMainBar(0); }, +[] { DrawTimeBar(); }, +[] { DrawRepeatBar(); },
                    +[] { DrawLocationBar(); }}) {
    draw();
    EXPECT_EQ(RowText(22, 74, 6), "******");
    EXPECT_EQ(RowText(24, 74, 6), "******");
    EXPECT_EQ(RowText(23, 0, 80), std::string(80, '*'));
  }
  // A chart pixel in the cell of row 22, column 76 stays visible.
  UseScreen(16);
  // Cells are 8 by 14 pixels here: column 76 covers x 608 to 615 and row 22 covers y 308 to 321,
  // so the point 611, 313 lies inside that cell, two columns past the bar's end.
  WritePixel(0, 76 * 8 + 3, 22 * 14 + 5, 12);
  DrawMainBar(0);
  EXPECT_EQ(ReadPixel(0, 76 * 8 + 3, 22 * 14 + 5), 12);
  UseScreen(4);
  // The 40-column bar fills the whole width, so only row 23 is left to check.
  MenuWriteAt(23, 0, std::string(40, '*'));
  DrawMainBar(0);
  EXPECT_EQ(RowText(23, 0, 40), std::string(40, '*'));
}

// No mode is chosen here, so the 80-column positions rest on the state the fixture starts with.
TEST_F(BarsTest, SelectedAndPlainTextsOfEveryLabel) {
  struct LabelCase {
    int bar, item;
    int row, column;  // 80-column form
    const char* selected;
    const char* plain;
  };
  // The plain text is not simply the selected one in small letters: "Second:" and "cga-Colour"
  // keep a capital. Items are numbered through both rows, so the main bar's item 9 is on row 24.
  const LabelCase cases[] = {
      {kMainBar, 0, 22, 0, "RUN", "run"},
      {kMainBar, 3, 22, 42, "INTERVAL:", "interval:"},
      {kMainBar, 9, 24, 42, "SCREENTYPE", "screentype"},
      {kTimeBar, 7, 24, 63, "SECOND:", "Second:"},
      {kTimeBar, 4, 24, 17, "ZONE:", "zone:"},
      {kRepeatBar, 3, 24, 63, "MINUTE:", "minute:"},
      {kWindowBar, 2, 24, 22, "MAGNIFICATION:", "magnification:"},
      {kFileBar, 0, 22, 7, "READ", "read"},
      {kLocationBar, 3, 24, 27, "DEG:", "deg:"},
      {kStarsBar, 1, 22, 32, "DIMMEST:", "dimmest:"},
      {kScreenBar, 0, 22, 19, "TYPE: CGA-COLOUR", "type: cga-Colour"},
      {kScreenBar, 1, 22, 40, "EGA MEMORY: 256K", "ega memory: 256k"},
      {kScalesBar, 1, 22, 32, "DARK ", "dark "},
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.selected);
    // The memory label needs type 16, while the type label's expected text, CGA-COLOUR, is that of
    // type 4.
    setup_values.screen_type = c.bar == kScreenBar && c.item == 1 ? 16 : 4;
    // Serves for both readings, so the two texts of a label must be equally long.
    const int length = static_cast<int>(std::string_view(c.selected).size());
    DrawItemLabel(c.bar, c.item, true);
    EXPECT_EQ(RowText(c.row, c.column, length), c.selected);
    // Drawn over the selected text without clearing, so the plain one must cover every letter of
    // it.
    DrawItemLabel(c.bar, c.item, false);
    EXPECT_EQ(RowText(c.row, c.column, length), c.plain);
  }
}

// These labels are worded by a setting, so the same item reads differently after a change. The
// shorter words are padded, as in "on " and "dark ", so that they cover "off" and "light".
TEST_F(BarsTest, ToggleLabelsFollowTheirSetting) {
  setup_values.start_now = 0;
  DrawItemLabel(kTimeBar, 0, false);
  EXPECT_EQ(RowText(22, 17, 3), "set");
  setup_values.autorepeat = 1;
  DrawItemLabel(kRepeatBar, 0, false);
  EXPECT_EQ(RowText(22, 17, 3), "on ");
  file_read_mode = 0;
  DrawItemLabel(kFileBar, 0, true);
  EXPECT_EQ(RowText(22, 7, 4), "SAVE");
  setup_values.scale_shade = 2;
  DrawItemLabel(kScalesBar, 1, true);
  EXPECT_EQ(RowText(22, 32, 5), "LIGHT");
  // A screen type with no name: only the label.
  setup_values.screen_type = 5;
  // Fills columns 25 to 34, the ten of the type's name. They must stay as they are, while "TYPE: "
  // with its blank takes columns 19 to 24.
  MenuWriteAt(22, 25, "##########");
  DrawItemLabel(kScreenBar, 0, true);
  EXPECT_EQ(RowText(22, 19, 16), "TYPE: ##########");
}

// These captions belong to a group of fields and are drawn apart from the item labels.
TEST_F(BarsTest, GroupLabelsAndTheStepCaption) {
  UseScreen(16);
  DrawCentreLabel(false);
  EXPECT_EQ(RowText(22, 22, 7), "centre:");
  DrawLatitudeLabel(false);
  DrawLongitudeLabel(true);
  EXPECT_EQ(RowText(22, 17, 4), "lat:");
  EXPECT_EQ(RowText(24, 17, 5), "LONG:");
  UseScreen(4);
  DrawCentreLabel(true);  // no CENTRE in the 40-column form
  // Row 22 held "centre:" and "lat:" a moment ago, so a blank row also relies on the mode change
  // having cleared the text.
  EXPECT_EQ(RowText(22, 0, 40), std::string(40, ' '));
  DrawStepCaption();
  EXPECT_EQ(RowText(24, 1, 5), "STEP:");
}

// The setting can differ from the mode in force while it is being edited. The column of "time"
// tells the forms apart: 14 in the wide one, 4 in the narrow one.
TEST_F(BarsTest, MenuFormFollowsTheModeInForceNotTheTypeBeingEdited) {
  UseScreen(16);
  setup_values.screen_type = 4;
  DrawMainBar(0);
  EXPECT_EQ(RowText(22, 14, 4), "time");
  UseScreen(4);
  setup_values.screen_type = 16;
  DrawMainBar(0);
  EXPECT_EQ(RowText(22, 4, 4), "time");
}

TEST_F(BarsTest, ValueTextsAreRightAlignedAndCutToTheirWidth) {
  struct Case {
    int value, width;
    const char* text;
  };
  // A number too long loses its last characters, not its first: 1000 in three columns gives "100"
  // and -1234 gives "-12". The sign counts as a character.
  const Case cases[] = {{1, 3, "  1"},      {999, 3, "999"},   {1000, 3, "100"},
                        {-5, 3, " -5"},     {-180, 4, "-180"}, {-9999, 5, "-9999"},
                        {32767, 4, "3276"}, {-1234, 3, "-12"}, {0, 2, " 0"}};
  for (const Case& c : cases) EXPECT_EQ(FormatFieldValue(c.value, c.width), c.text) << c.value;

  struct RealCase {
    double value;
    const char* text;
  };
  // One decimal in four columns: 100.0 would need five, so it is cut to "100." with the point left
  // at the end.
  const RealCase reals[] = {{1.2, " 1.2"},  {0.5, " 0.5"},  {2.5, " 2.5"},
                            {10.0, "10.0"}, {99.9, "99.9"}, {100.0, "100."}};
  for (const RealCase& c : reals) EXPECT_EQ(FormatMagnification(c.value), c.text) << c.value;
}

// A field whose condition fails writes nothing at all, not even blanks, so what was on the screen
// before stays.
TEST_F(BarsTest, ValueFieldsShowOnlyUnderTheirCondition) {
  UseScreen(16);
  setup_values.start_now = 1;
  ShowValueField(ValueField::Year, 2024);
  EXPECT_EQ(RowText(22, 38, 5), "     ");
  ShowValueField(ValueField::TimeZone, -5);
  EXPECT_EQ(RowText(24, 23, 3), " -5");
  setup_values.start_now = 0;
  // The zone shows only while start_now is 1, the reverse of the year, so the -5 drawn earlier
  // remains and the 7 is dropped.
  ShowValueField(ValueField::TimeZone, 7);
  EXPECT_EQ(RowText(24, 23, 3), " -5");
  ShowValueField(ValueField::Year, 2024);
  EXPECT_EQ(RowText(22, 38, 5), " 2024");
  setup_values.autorepeat = 0;
  ShowValueField(ValueField::StepDays, 3);
  EXPECT_EQ(RowText(24, 38, 4), "    ");
  // Type 15 does not show the memory field, only 16 does here. Its columns 52 to 54 are the place
  // of the 256 in "ega memory: 256k".
  setup_values.screen_type = 15;
  ShowValueField(ValueField::EgaMemory, 128);
  EXPECT_EQ(RowText(22, 52, 3), "   ");
  setup_values.screen_type = 16;
  ShowValueField(ValueField::EgaMemory, 128);
  EXPECT_EQ(RowText(22, 52, 3), "128");
  ShowMagnificationField(100.0);
  EXPECT_EQ(RowText(24, 37, 4), "100.");
}

}  // namespace
}  // namespace zq::menu_test
