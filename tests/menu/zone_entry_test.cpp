// SPDX-License-Identifier: GPL-3.0-or-later
// The TIME bar's ZONE field typed as text: offsets with minutes and zones by name, beside the
// classic digits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/menu_bars.h"
#include "menu_fixture.h"
#include "pc/clock.h"

namespace zq::menu_test {
namespace {

class ZoneEntryTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // The chart of the clock at 2026-07-01 12:15 UT (summer time in Paris).
    SetFakeClock(2026, 7, 1, 12, 15, 0);
    obs_hour = 12;
    obs_minute = 15;
    obs_second = 0;
  }
  // Opens the menu from closed, then the TIME bar, and selects ZONE.
  static void OpenZone() {
    menu_bar = kMenuClosed;
    Type("ESC TAB CR TAB");
  }
  // Types `keys` in the ZONE field and leaves with CR.
  static void TypeZone(const std::string& keys) {
    OpenZone();
    TypeText(keys);
    Type("CR");
  }
};

TEST_F(ZoneEntryTest, OffsetsAndNamesAreTaken) {
  struct Case {
    const char* typed;
    int hours, minutes;
    const char* name;
  };
  const Case cases[] = {
      {"5.5", 5, 30, ""},
      {"5:30", 5, 30, ""},
      {"-3:30", -3, -30, ""},
      {"5:45", 5, 45, ""},
      {"-9.5", -9, -30, ""},
      {"+14", 14, 0, ""},  // beyond the digits' 12, typed with its sign
      {"+12:45", 12, 45, ""},
      {"Europe/Paris", 2, 0, "Europe/Paris"},
      {"Asia/Kolkata", 5, 30, "Asia/Kolkata"},
      {"America/St_Johns", -2, -30, "America/St_Johns"},
      {"5.8\b5", 5, 30, ""},  // backspace takes back the last character
      // The classic digits, after a zone with minutes and a name: whole hours only.
      {"-5", -5, 0, ""},
      {"7", 7, 0, ""},
  };
  // The menu opens with the zone in force.
  zone_minutes = 15;
  zone_name = "Asia/Tokyo";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TypeZone(c.typed);
    EXPECT_EQ(setup_values.time_zone, c.hours);
    EXPECT_EQ(setup_values.zone_minutes, c.minutes);
    EXPECT_EQ(setup_values.zone_name.view(), c.name);
  }
}

TEST_F(ZoneEntryTest, TextsThatAreNoZoneChangeNothing) {
  // The menu opens with the zone in force.
  time_zone = 3;
  for (const char* typed : {"5:75", "+15:00", "5.33", "Mars/Olympus", "5:3", "Europe/", ".5.5"}) {
    SCOPED_TRACE(typed);
    TypeZone(typed);
    EXPECT_EQ(setup_values.time_zone, 3);
    EXPECT_EQ(setup_values.zone_minutes, 0);
    EXPECT_EQ(setup_values.zone_name.view(), "");
  }
}

// The field shows the zone with its minutes, the chart's local time and the zone's name; the
// classic program's field the whole hours only.
TEST_F(ZoneEntryTest, TheFieldShowsTheZoneAndTheLocalTime) {
  struct Case {
    const char* typed;
    bool classic;
    const char* shown;
  };
  const Case cases[] = {
      {"9", false, "  9 local 21:15"},
      {"5:30", false, "+5:30 local 17:45"},
      {"-3:30", false, "-3:30 local 08:45"},
      {"Europe/Paris", false, "+2  local 14:15 Europe/Paris"},
      {"9", true, "  9  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    classic_program = c.classic ? 1 : 0;
    OpenZone();
    TypeText(c.typed);
    Type("TAB");  // applied; back on NOW, the zone still shown
    const std::string shown = c.shown;
    EXPECT_EQ(RowText(24, 23, static_cast<int>(shown.size())), shown);
  }
  // While typed, the text is shown as it stands.
  OpenZone();
  TypeText("Asia/Ko");
  EXPECT_EQ(RowText(24, 23, 10), "Asia/Ko   ");
}

}  // namespace
}  // namespace zq::menu_test
