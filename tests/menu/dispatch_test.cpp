// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "menu/menu_bars.h"
#include "menu/menu_dispatch.h"
#include "menu_fixture.h"

namespace zq::menu_test {
namespace {

// Drives the menu by typed keys and checks the screen rows, the settings block and the working
// settings. Opening the menu with ESC captures the working settings into setup_values, TAB and CR
// put typed numbers there, and CR on RUN writes the block back to the working settings. These are
// shared globals, so a test that loops over a table calls ResetProgramState before it prepares a
// row.
constexpr double kRadian = std::numbers::pi / 180.0;

class DispatchTest : public MenuTest {
 protected:
  // ESC opens the menu, TABs to the main item, CR opens its sub-bar.
  static void OpenBar(int item) {
    Type("ESC");
    // Items count from RUN at 0 and a TAB moves one step, so this many TABs from a freshly opened
    // menu land on the item. The menu has to be closed beforehand, since ESC does something else
    // on an open bar.
    Tabs(item);
    Type("CR");
  }
};

TEST_F(DispatchTest, EscapeOpensTheMainBarWithRunSelected) {
  Type("ESC");
  EXPECT_EQ(menu_bar, kMainBar);
  EXPECT_EQ(main_item, 0);
  EXPECT_EQ(RowText(22, 0, 4), "RUN ");
  EXPECT_EQ(RowText(24, 0, 4), "quit");
  Type("TAB");
  EXPECT_EQ(RowText(22, 0, 18), "run           TIME");
}

TEST_F(DispatchTest, TheTimeBarExample) {
  // SPACE turns start_now off, which puts the date fields into the TAB order. The next TAB then
  // reaches the year at sub_item 1, and CR stores 999 in the block.
  Type("ESC TAB CR SPACE TAB 9 9 9 CR");
  EXPECT_EQ(menu_bar, kMainBar);
  EXPECT_EQ(main_item, 1);
  EXPECT_EQ(RowText(22, 14, 4), "TIME");
  EXPECT_EQ(setup_values.year, 999);
  EXPECT_EQ(setup_values.start_now, 0);
  EXPECT_EQ(obs_year, 1987.0);  // not yet applied
  Tabs(10);
  EXPECT_EQ(main_item, 0);
  EXPECT_EQ(RowText(22, 0, 3), "RUN");
  Type("CR");
  EXPECT_EQ(menu_bar, 0);
  EXPECT_EQ(obs_year, 999.0);
  EXPECT_EQ(clock_mode, 0);
}

// ESC refills the group from the working settings, not from the block as it stood when the bar
// opened. That is why the year 2000, confirmed on the first visit, goes back to 1987.
TEST_F(DispatchTest, EscapeInASubBarDiscardsTheEditsOfEveryVisit) {
  Type("ESC TAB CR SPACE TAB 2 0 0 0 CR");  // year 2000, back to the main bar
  ASSERT_EQ(setup_values.year, 2000);
  Type("CR TAB TAB 3 ESC");  // the TIME bar again, month 3, ESC
  EXPECT_EQ(menu_bar, kMainBar);
  EXPECT_EQ(RowText(22, 14, 4), "TIME");
  EXPECT_EQ(setup_values.year, 1987);
  EXPECT_EQ(setup_values.month, 6);
  EXPECT_EQ(setup_values.start_now, 1);
}

// ESC in the SCREENTYPE bar may put back the screen type alone. The interval and the star limit
// were stored earlier and must outlive it.
TEST_F(DispatchTest, EscapeRefillsOnlyItsOwnGroup) {
  Type("ESC TAB TAB TAB 5 TAB");  // interval 5 typed and applied by TAB
  ASSERT_EQ(setup_values.interval, 5);
  Tabs(4);          // STARS
  Type("CR 5 CR");  // brightest 5
  ASSERT_EQ(setup_values.brightest, 5);
  Type("TAB CR SPACE ESC");  // SCREENTYPE: a new type, discarded
  EXPECT_EQ(setup_values.screen_type, 16);
  EXPECT_EQ(setup_values.brightest, 5);
  EXPECT_EQ(setup_values.interval, 5);
}

// The bar accepts altitude -30 and azimuth 270, and RUN applies both as typed. The clamp comes
// with the next capture: opening the menu turns 270 into 180 and -30 into 0, and a second RUN
// writes those limits to the working settings although nothing was edited.
TEST_F(DispatchTest, AzimuthAndAltitudeBeyondTheChartComeBackClamped) {
  OpenBar(4);  // WINDOW
  Type("- 3 0 TAB 2 7 0 CR");
  EXPECT_EQ(setup_values.centre_altitude, -30);
  EXPECT_EQ(setup_values.centre_azimuth, 270);
  Tabs(7);
  Type("CR");  // RUN
  EXPECT_DOUBLE_EQ(centre_azimuth, 270 * kRadian);
  EXPECT_DOUBLE_EQ(centre_altitude, -30 * kRadian);
  Type("ESC");
  EXPECT_EQ(setup_values.centre_azimuth, 180);
  EXPECT_EQ(setup_values.centre_altitude, 0);
  Type("CR");
  EXPECT_DOUBLE_EQ(centre_azimuth, std::numbers::pi);
  EXPECT_DOUBLE_EQ(centre_altitude, 0.0);
}

// Brightest 3 reaches the block through CR, yet brightest_class stays 0: quitting closes the menu
// and sets quit_requested without the step from block to working settings.
TEST_F(DispatchTest, QuitEndsWithoutApplyingTheEdits) {
  OpenBar(8);  // STARS
  Type("3 CR");
  Tabs(9);  // 8 -> 6
  ASSERT_EQ(main_item, 6);
  Type("CR");
  EXPECT_EQ(menu_bar, 0);
  EXPECT_EQ(quit_requested, 1);
  EXPECT_EQ(brightest_class, 0);
}

// Closing with ESC on RUN sets the video mode from screen_mode even when that mode is already
// showing. The mode set wipes the text screen, which is how the bars vanish.
TEST_F(DispatchTest, EscapeOnRunClosesAndSetsTheVideoModeAgain) {
  screen_mode = 14;  // the mode in force differs from the one the adapter shows
  MenuWriteAt(5, 5, "X");
  Type("ESC");
  Type("ESC");
  EXPECT_EQ(menu_bar, 0);
  EXPECT_EQ(CurrentVideoMode(), 14);
  // Without a change too, and the edits stay unapplied.
  UseScreen(16);
  Type("ESC TAB TAB TAB 7 TAB");
  Tabs(7);
  Type("ESC");
  EXPECT_EQ(menu_bar, 0);
  EXPECT_EQ(redraw_interval, 1);
  EXPECT_EQ(ReadTextCell(0, 22, 0).character, ' ');  // cleared by the mode set
}

// ESC away from RUN keeps the menu open and clears the pending number. With entry_made at 0 the
// following TAB has nothing to apply, so the interval stays 1 although the field shows 4.
TEST_F(DispatchTest, EscapeOnAnotherMainItemOnlyDiscardsTheEntry) {
  Type("ESC TAB TAB TAB 4");
  Type("ESC");
  EXPECT_EQ(menu_bar, kMainBar);
  EXPECT_EQ(entry_made, 0);
  EXPECT_EQ(RowText(22, 52, 3), "  4");  // the field is not redrawn
  Type("TAB");
  EXPECT_EQ(setup_values.interval, 1);
}

struct TabCase {
  const char* name;
  std::function<void()> working;  // working settings before the menu opens
  int main_item;
  const char* keys_in_bar;  // keys after the bar opens, before the TABs
  std::vector<int> items;   // sub_item after each TAB
};

// TAB stops only at fields that the bar's toggle leaves in use. With start_now on, the time bar
// alternates between 0 and the zone at 4; with it off, the order is 1, 2, 3, 5, 6, 7, 0 and skips
// the zone.
TEST_F(DispatchTest, TabOrdersOfTheSubBars) {
  auto none = [] {};
  const std::vector<TabCase> cases = {
      {"time, now", none, 1, "", {4, 0, 4}},
      {"time, set", none, 1, "SPACE", {1, 2, 3, 5, 6, 7, 0, 1}},
      {"repeat on", none, 2, "", {1, 2, 3, 0}},
      {"repeat off", [] { autorepeat = 0; }, 2, "", {0, 0}},
      {"window", none, 4, "", {1, 2, 0}},
      {"file", none, 5, "", {0}},
      {"location", none, 7, "", {1, 2, 3, 4, 5, 0}},
      {"stars", none, 8, "", {1, 0}},
      {"screen ega", none, 9, "", {1, 0, 1}},
      {"screen cga", none, 9, "SPACE", {0, 0}},
      {"scales on", [] { scales_on = 1; }, 10, "", {1, 0}},
      {"scales off", none, 10, "", {0}},
  };
  for (const TabCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProgramState();
    UseScreen(16);
    // The changes must come after the reset, which would undo them, and before OpenBar, whose ESC
    // copies them into the block.
    c.working();
    OpenBar(c.main_item);
    Type(c.keys_in_bar);
    for (int expected : c.items) {
      Type("TAB");
      EXPECT_EQ(sub_item, expected);
    }
    Type("ESC");
  }
}

TEST_F(DispatchTest, MainBarTabGoesRoundAllElevenItems) {
  Type("ESC");
  for (int i = 1; i <= 11; ++i) {
    Type("TAB");
    EXPECT_EQ(main_item, i % 11);
  }
  EXPECT_EQ(RowText(24, 56, 6), "scales");
  EXPECT_EQ(RowText(22, 0, 3), "RUN");
}

// Capitals mark the chosen label and also the group it belongs to. CENTRE: keeps its capitals
// while altitude or azimuth is chosen and loses them at the magnification; LAT: and LONG: do the
// same in the LOCATION bar.
TEST_F(DispatchTest, TabRedrawsTheLabelsAndTheirGroups) {
  OpenBar(4);  // WINDOW
  EXPECT_EQ(RowText(22, 22, 7), "CENTRE:");
  Type("TAB");
  EXPECT_EQ(RowText(22, 22, 27), "CENTRE:   altitude:  90  AZ");
  Type("TAB");
  EXPECT_EQ(RowText(22, 22, 7), "centre:");
  EXPECT_EQ(RowText(22, 47, 8), "azimuth:");
  EXPECT_EQ(RowText(24, 22, 14), "MAGNIFICATION:");
  Type("TAB");
  EXPECT_EQ(RowText(22, 22, 7), "CENTRE:");
  EXPECT_EQ(RowText(24, 22, 14), "magnification:");
  Type("ESC");

  Tabs(3);  // 4 -> 7 LOCATION
  Type("CR TAB TAB");
  EXPECT_EQ(RowText(22, 17, 4), "LAT:");
  Type("TAB");
  EXPECT_EQ(RowText(22, 17, 4), "lat:");
  EXPECT_EQ(RowText(24, 17, 5), "LONG:");
  EXPECT_EQ(RowText(24, 27, 4), "DEG:");
  Tabs(3);
  EXPECT_EQ(RowText(22, 17, 4), "LAT:");
  EXPECT_EQ(RowText(24, 17, 5), "long:");
  EXPECT_EQ(RowText(22, 26, 4), "DEG:");
}

// Leaving a field by TAB writes it to the block and redraws it from there, right-aligned. The
// minus sign is typed for the degrees alone but holds for the whole angle: -33 and 52 become -(33
// + 52/60) degrees on RUN.
TEST_F(DispatchTest, TabAppliesTheNumberOfTheItemLeftAndShowsItFromTheBlock) {
  OpenBar(7);  // LOCATION
  Type("- 3 3 TAB 5 2 TAB");
  EXPECT_EQ(setup_values.latitude_degrees, -33);
  EXPECT_EQ(setup_values.latitude_minutes, 52);
  EXPECT_EQ(RowText(22, 32, 3), "-33");
  EXPECT_EQ(RowText(22, 46, 3), " 52");
  Type("CR");
  Tabs(4);  // 7 -> 0
  Type("CR");
  EXPECT_NEAR(latitude, -(33 + 52.0 / 60) * kRadian, 1e-12);
}

TEST_F(DispatchTest, SpaceTogglesAndRedrawsTheBars) {
  OpenBar(1);
  Type("SPACE");
  EXPECT_EQ(setup_values.start_now, 0);
  EXPECT_EQ(RowText(22, 17, 3), "SET");
  EXPECT_EQ(RowText(22, 32, 5), "year:");
  EXPECT_EQ(RowText(24, 17, 5), "     ");
  Type("SPACE");
  EXPECT_EQ(RowText(24, 17, 5), "zone:");
  Type("ESC TAB CR SPACE");  // REPEAT off
  EXPECT_EQ(setup_values.autorepeat, 0);
  EXPECT_EQ(RowText(24, 0, 74), std::string(74, ' '));
  Type("ESC");
  Tabs(8);  // 2 -> 10 SCALES
  Type("CR SPACE");
  EXPECT_EQ(setup_values.scales, 1);
  EXPECT_EQ(RowText(22, 32, 5), "dark ");
  Type("TAB SPACE");
  EXPECT_EQ(setup_values.scale_shade, 2);
  EXPECT_EQ(RowText(22, 32, 5), "LIGHT");
  Type("SPACE");
  EXPECT_EQ(setup_values.scale_shade, 1);
  Type("CR");
  EXPECT_EQ(setup_values.scales, 1);  // CR keeps the edits
  EXPECT_EQ(menu_bar, kMainBar);
  EXPECT_EQ(RowText(24, 56, 6), "SCALES");
}

// The cycle is 16, 4, 6, 15, 14 and back to 16. Names are padded to ten columns so that a shorter
// one wipes the longer one before it, and the memory label at column 40 goes with type 16.
TEST_F(DispatchTest, SpaceStepsThroughTheScreenTypesAndBack) {
  OpenBar(9);
  const std::pair<int, const char*> steps[] = {{4, "CGA-COLOUR"},
                                               {6, "CGA-MONO  "},
                                               {15, "EGA-MONO  "},
                                               {14, "ECD-200   "},
                                               {16, "EGA       "}};
  for (const auto& [type, name] : steps) {
    Type("SPACE");
    EXPECT_EQ(setup_values.screen_type, type);
    EXPECT_EQ(RowText(22, 25, 10), name);
    EXPECT_EQ(RowText(22, 40, 3), type == 16 ? "ega" : "   ");
  }
  // Type 5 lies outside the cycle, so SPACE has no successor to pick and leaves it alone.
  setup_values.screen_type = 5;
  Type("SPACE");
  EXPECT_EQ(setup_values.screen_type, 5);
}

// CR stores the new type in the block only. The form of the bars follows the mode in force, so the
// main bar keeps its 80-column positions.
TEST_F(DispatchTest, ScreenTypeConfirmedKeepsTheMenuForm) {
  OpenBar(9);
  Type("SPACE CR");  // 16 -> 4, the 40-column type
  EXPECT_EQ(setup_values.screen_type, 4);
  EXPECT_EQ(RowText(24, 42, 10), "SCREENTYPE");  // still the 80-column form
}

struct MinusCase {
  const char* name;
  int main_item;
  const char* keys;  // after the bar opens
  std::function<int()> field;
  int value;
};

// A minus counts only before the first digit and in fields that allow negative numbers; elsewhere
// it is dropped and the digits go on, so 4 - 4 in the year gives 44. For the dimmest class the
// sign is taken, but -2 lies below brightest 0, so the digit is refused and CR leaves 8 in the
// block.
TEST_F(DispatchTest, MinusSignRules) {
  const std::vector<MinusCase> cases = {
      {"zone", 1, "TAB - 5 CR", [] { return setup_values.time_zone; }, -5},
      {"zone, minus after a digit", 1, "TAB 5 - CR", [] { return setup_values.time_zone; }, 5},
      {"year", 1, "SPACE TAB - 4 4 CR", [] { return setup_values.year; }, -44},
      {"year, minus between digits", 1, "SPACE TAB 4 - 4 CR", [] { return setup_values.year; }, 44},
      {"month", 1, "SPACE TAB TAB - 5 CR", [] { return setup_values.month; }, 5},
      {"day", 1, "SPACE TAB TAB TAB - 5 CR", [] { return setup_values.day; }, 5},
      {"hour", 1, "SPACE TAB TAB TAB TAB - 5 CR", [] { return setup_values.hour; }, 5},
      {"minute", 1, "SPACE TAB TAB TAB TAB TAB - 5 CR", [] { return setup_values.minute; }, 5},
      {"second", 1, "SPACE TAB TAB TAB TAB TAB TAB - 5 CR", [] { return setup_values.second; }, 5},
      {"step days", 2, "TAB - 2 CR", [] { return setup_values.step_days; }, -2},
      {"step hours", 2, "TAB TAB - 2 CR", [] { return setup_values.step_hours; }, -2},
      {"step minutes", 2, "TAB TAB TAB - 2 CR", [] { return setup_values.step_minutes; }, -2},
      {"altitude", 4, "- 2 CR", [] { return setup_values.centre_altitude; }, -2},
      {"azimuth", 4, "TAB - 2 CR", [] { return setup_values.centre_azimuth; }, -2},
      {"longitude seconds", 7, "TAB TAB TAB TAB TAB - 2 CR",
       [] { return setup_values.longitude_seconds; }, -2},
      {"brightest", 8, "- 2 CR", [] { return setup_values.brightest; }, -2},
      {"dimmest", 8, "TAB - 2 CR", [] { return setup_values.dimmest; }, 8},  // -2 < brightest
      {"EGA memory", 9, "TAB - 2 CR", [] { return setup_values.ega_memory_k; }, 2},
  };
  for (const MinusCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProgramState();
    UseScreen(16);
    OpenBar(c.main_item);
    Type(c.keys);
    EXPECT_EQ(menu_bar, kMainBar);
    EXPECT_EQ(c.field(), c.value);
  }
  // The interval on the main bar, and the magnification.
  ResetProgramState();
  Type("ESC TAB TAB TAB - 5 TAB");
  EXPECT_EQ(setup_values.interval, 5);
  // The TAB after the interval landed on WINDOW, so CR opens that bar and two TABs reach the
  // magnification.
  Type("CR TAB TAB - 2 CR");
  EXPECT_DOUBLE_EQ(setup_values.magnification, 2.0);
}

// In the altitude field the point is ignored and the 5 counts as a whole number. In the
// magnification the same keys give 0.5. The azimuth passed on the way has no entry and keeps 0.
TEST_F(DispatchTest, PointMarksTenthsOnlyForTheMagnification) {
  OpenBar(4);
  Type(". 5");
  EXPECT_EQ(entry_point, 0);
  EXPECT_EQ(entry_value, 5);
  Type("TAB TAB . 5 CR");
  EXPECT_DOUBLE_EQ(setup_values.magnification, 0.5);
  EXPECT_EQ(setup_values.centre_azimuth, 0);
}

TEST_F(DispatchTest, KeysWithoutMeaningAreIgnored) {
  Type("A 5 SPACE - . BS");  // menu closed
  EXPECT_EQ(menu_bar, 0);
  EXPECT_EQ(RowText(22, 0, 80), std::string(80, ' '));
  Type("ESC A SPACE - . BS");  // main bar on RUN
  EXPECT_EQ(menu_bar, kMainBar);
  EXPECT_EQ(entry_made, 0);
  Tabs(10);  // SCALES: no number fields
  Type("CR");
  const std::string bar = RowText(22, 0, 74);
  Type("5 - . BS A");
  EXPECT_EQ(entry_made, 0);
  EXPECT_EQ(entry_positive, 1);
  EXPECT_EQ(RowText(22, 0, 74), bar);
  Type("CR");
  EXPECT_EQ(setup_values.scales, 0);
  EXPECT_EQ(menu_bar, kMainBar);
}

struct CaptureCase {
  const char* name;
  std::function<void()> working;
  std::function<void(const SetupValues&)> expect_captured;  // EXPECTs on the settings block
};

// Capture rounds halves to the even neighbour: 1987.5 gives 1988, but 2.5 gives 2. Nothing is
// carried, so 59.5 minutes become 60 and do not raise the hour. Angles are split into degrees,
// minutes and seconds with the sign on the first part that is not zero: -0.5 degrees is 0, -30, 0.
TEST_F(DispatchTest, CaptureRoundsClampsAndSplitsTheWorkingSettings) {
  const std::vector<CaptureCase> cases = {
      {"date and time rounded, halves to even",
       [] {
         obs_year = 1987.5;
         obs_month = 2.5;
         obs_day = 3.4;
         obs_hour = 22.6;
         obs_minute = 59.5;
         obs_second = 0.5;
       },
       [](const SetupValues& v) {
         EXPECT_EQ(v.year, 1988);
         EXPECT_EQ(v.month, 2);
         EXPECT_EQ(v.day, 3);
         EXPECT_EQ(v.hour, 23);
         EXPECT_EQ(v.minute, 60);
         EXPECT_EQ(v.second, 0);
       }},
      {"steps rounded",
       [] {
         step_days = -1.5;
         step_hours = 2.5;
         step_minutes = 0.4;
       },
       [](const SetupValues& v) {
         EXPECT_EQ(v.step_days, -2);
         EXPECT_EQ(v.step_hours, 2);
         EXPECT_EQ(v.step_minutes, 0);
       }},
      {"centre clamped",
       [] {
         centre_altitude = 100 * kRadian;
         centre_azimuth = -200 * kRadian;
       },
       [](const SetupValues& v) {
         EXPECT_EQ(v.centre_altitude, 90);
         EXPECT_EQ(v.centre_azimuth, -180);
       }},
      {"latitude south", [] { latitude = -(33 + 52.0 / 60) * kRadian; },
       [](const SetupValues& v) {
         EXPECT_EQ(v.latitude_degrees, -33);
         EXPECT_EQ(v.latitude_minutes, 52);
         EXPECT_EQ(v.latitude_seconds, 0);
       }},
      {"latitude between -1 and 0 degrees keeps its sign", [] { latitude = -0.5 * kRadian; },
       [](const SetupValues& v) {
         EXPECT_EQ(v.latitude_degrees, 0);
         EXPECT_EQ(v.latitude_minutes, -30);
         EXPECT_EQ(v.latitude_seconds, 0);
       }},
      {"longitude to whole seconds", [] { longitude = (151 + 12 / 60.0 + 30.4 / 3600) * kRadian; },
       [](const SetupValues& v) {
         EXPECT_EQ(v.longitude_degrees, 151);
         EXPECT_EQ(v.longitude_minutes, 12);
         EXPECT_EQ(v.longitude_seconds, 30);
       }},
      {"integers and flags copied",
       [] {
         redraw_interval = 17;
         clock_mode = 0;
         time_zone = -3;
         autorepeat = 0;
         brightest_class = -2;
         dimmest_class = 5;
         screen_mode = 15;
         ega_memory_k = 128;
         scales_on = 1;
         scale_shade = 2;
         magnification = 3.7;
       },
       [](const SetupValues& v) {
         EXPECT_EQ(v.interval, 17);
         EXPECT_EQ(v.start_now, 0);
         EXPECT_EQ(v.time_zone, -3);
         EXPECT_EQ(v.autorepeat, 0);
         EXPECT_EQ(v.brightest, -2);
         EXPECT_EQ(v.dimmest, 5);
         EXPECT_EQ(v.screen_type, 15);
         EXPECT_EQ(v.ega_memory_k, 128);
         EXPECT_EQ(v.scales, 1);
         EXPECT_EQ(v.scale_shade, 2);
         EXPECT_EQ(v.magnification, 3.7);
       }},
  };
  for (const CaptureCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProgramState();
    c.working();
    CaptureSetupValues(SetupGroup::All);
    c.expect_captured(setup_values);
  }
}

// Zero degrees cannot hold a sign, so it travels on the minutes: the block holds 0, -30, 0, and
// RUN has to turn that back into a southern latitude.
TEST_F(DispatchTest, ANegativeHalfDegreeSurvivesTheMenuRoundTrip) {
  latitude = -0.5 * kRadian;
  Type("ESC CR");  // open and RUN
  EXPECT_NEAR(latitude, -0.5 * kRadian, 1e-12);
}

// The block is filled by hand with values that differ from the working settings, so a changed
// field shows that the capture reached it. Stars brings in 6 and 0 and leaves the year at 1.
TEST_F(DispatchTest, AGroupCaptureTouchesOnlyItsFields) {
  setup_values.year = 1;
  setup_values.brightest = 3;
  setup_values.interval = 9;
  dimmest_class = 6;
  CaptureSetupValues(SetupGroup::Stars);
  EXPECT_EQ(setup_values.dimmest, 6);
  EXPECT_EQ(setup_values.brightest, 0);
  EXPECT_EQ(setup_values.year, 1);
  EXPECT_EQ(setup_values.interval, 9);
  CaptureSetupValues(SetupGroup::Time);
  EXPECT_EQ(setup_values.interval, 9);  // the interval belongs to no group
  EXPECT_EQ(setup_values.year, 1987);
}

// Opening the menu and choosing RUN is not neutral: fractions are lost on the way through the
// block even if no field is edited. 12.7 seconds become 13, and the 0.2 arc seconds of the
// longitude disappear.
TEST_F(DispatchTest, RunAppliesTheCapturedSettingsAsWholeNumbers) {
  obs_second = 12.7;
  step_minutes = 1.4;
  centre_altitude = 45.4 * kRadian;
  longitude = (10 + 0.2 / 3600) * kRadian;
  Type("ESC CR");
  EXPECT_EQ(obs_second, 13.0);
  EXPECT_EQ(step_minutes, 1.0);
  EXPECT_DOUBLE_EQ(centre_altitude, 45 * kRadian);
  EXPECT_NEAR(longitude, 10 * kRadian, 1e-12);
}

}  // namespace
}  // namespace zq::menu_test
