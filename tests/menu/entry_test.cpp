// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/entry.h"

#include <gtest/gtest.h>

#include <string>

#include "menu/menu_bars.h"
#include "menu_fixture.h"

namespace zq::menu_test {
namespace {

// Sets the menu variables to one field directly, with no walk through the bars, then types
// characters and checks what is pending in the entry_ variables and what was drawn. Select also
// clears the pending entry, so it has to come before the typing. The settings block is not the
// target here but an input: it supplies the star limits and decides which time fields are in use.
class EntryTest : public MenuTest {
 protected:
  // Puts the menu on a field as the dispatcher would have it.
  static void Select(int bar, int item) {
    menu_bar = static_cast<uint8_t>(bar);
    if (bar == kMainBar) {
      main_item = static_cast<uint8_t>(item);
    } else {
      sub_item = static_cast<uint8_t>(item);
    }
    ResetEntry();
  }
};

struct LimitCase {
  const char* field;
  int bar, item;
  const char* keys;  // digits and minus signs, typed one after the other
  int value;         // entry_value afterwards
  bool made;         // a digit was taken
};

// A digit is tried as the next decimal place, and one that breaks the limit is dropped while the
// number so far stays: 13 in the month keeps 1, -13 in the zone keeps -1. If the first digit is
// already refused, as with 8 for brightest, the entry stays unmade with value 0. Limits need not
// be symmetrical: step days reach 9999 but stop at -999.
TEST_F(EntryTest, EveryDigitIsCheckedAgainstItsFieldsLimits) {
  const LimitCase cases[] = {
      {"interval", kMainBar, 3, "999", 999, true},
      {"interval, fourth digit", kMainBar, 3, "9999", 999, true},
      {"interval takes no minus", kMainBar, 3, "-5", 5, true},
      {"year", kTimeBar, 1, "-9999", -9999, true},
      {"year, past 3275", kTimeBar, 1, "32769", 3276, true},
      {"year, past 9999", kTimeBar, 1, "99999", 9999, true},
      {"month 13", kTimeBar, 2, "13", 1, true},
      {"month 12", kTimeBar, 2, "12", 12, true},
      {"month 0 then 7", kTimeBar, 2, "07", 7, true},
      {"month takes no minus", kTimeBar, 2, "-5", 5, true},
      {"day", kTimeBar, 3, "32", 3, true},
      {"zone", kTimeBar, 4, "-5", -5, true},
      {"zone, minus after a digit", kTimeBar, 4, "5-", 5, true},
      {"zone below -12", kTimeBar, 4, "-13", -1, true},
      {"zone 12", kTimeBar, 4, "12", 12, true},
      {"hour", kTimeBar, 5, "24", 2, true},
      {"hour takes no minus", kTimeBar, 5, "-3", 3, true},
      {"minute", kTimeBar, 6, "60", 6, true},
      {"second", kTimeBar, 7, "59", 59, true},
      {"step days", kRepeatBar, 1, "-999", -999, true},
      {"step days below -999", kRepeatBar, 1, "-1000", -100, true},
      {"step days", kRepeatBar, 1, "9999", 9999, true},
      {"step hours", kRepeatBar, 2, "-24", -2, true},
      {"step minutes", kRepeatBar, 3, "-59", -59, true},
      {"altitude", kWindowBar, 0, "-90", -90, true},
      {"altitude 91", kWindowBar, 0, "91", 9, true},
      {"azimuth", kWindowBar, 1, "270", 270, true},
      {"azimuth 360", kWindowBar, 1, "360", 36, true},
      {"azimuth", kWindowBar, 1, "-359", -359, true},
      {"latitude degrees", kLocationBar, 0, "-33", -33, true},
      {"latitude degrees 91", kLocationBar, 0, "91", 9, true},
      {"latitude minutes", kLocationBar, 1, "-30", -30, true},
      {"latitude seconds", kLocationBar, 2, "60", 6, true},
      {"longitude degrees", kLocationBar, 3, "-180", -180, true},
      {"longitude degrees 181", kLocationBar, 3, "181", 18, true},
      {"longitude minutes", kLocationBar, 4, "59", 59, true},
      {"longitude seconds", kLocationBar, 5, "-60", -6, true},
      {"brightest", kStarsBar, 0, "-5", -5, true},
      {"brightest -6", kStarsBar, 0, "-6", 0, false},
      {"brightest 7", kStarsBar, 0, "7", 7, true},
      {"brightest 8", kStarsBar, 0, "8", 0, false},
      {"dimmest 0", kStarsBar, 1, "0", 0, false},
      {"dimmest 1", kStarsBar, 1, "1", 1, true},
      {"dimmest 8", kStarsBar, 1, "8", 8, true},
      {"dimmest 9", kStarsBar, 1, "9", 0, false},
      {"EGA memory", kScreenBar, 1, "256", 256, true},
      {"EGA memory 257", kScreenBar, 1, "257", 25, true},
      {"EGA memory takes no minus", kScreenBar, 1, "-1", 1, true},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.field);
    ResetProgramState();  // brightest 0, dimmest 8
    Select(c.bar, c.item);
    TypeText(c.keys);
    EXPECT_EQ(entry_value, c.value);
    EXPECT_EQ(entry_made, c.made ? 1 : 0);
  }
}

// Brightest must stay below dimmest, and the other end is read from the block. With dimmest 3 the
// key 3 is refused and 2 taken; with brightest 5 the key 5 is refused and 6 taken.
TEST_F(EntryTest, StarLimitsFollowTheOtherEndInTheSettingsBlock) {
  setup_values.dimmest = 3;
  Select(kStarsBar, 0);
  TypeText("3");
  EXPECT_EQ(entry_made, 0);
  TypeText("2");
  EXPECT_EQ(entry_value, 2);
  setup_values.brightest = 5;
  Select(kStarsBar, 1);
  TypeText("5");
  EXPECT_EQ(entry_made, 0);
  TypeText("6");
  EXPECT_EQ(entry_value, 6);
}

TEST_F(EntryTest, AcceptedDigitsAreShownAndRefusedOnesDrawNothing) {
  setup_values.start_now = 0;
  Select(kTimeBar, 2);  // MONTH: at row 22, column 55 in the 80-column form
  // The hash marks are a sentinel: if they survive a key, nothing was drawn. The 1 overwrites them
  // right-aligned, while the 3, which would make month 13, leaves them alone.
  MenuWriteAt(22, 55, "##");
  TypeText("1");
  EXPECT_EQ(RowText(22, 55, 2), " 1");
  MenuWriteAt(22, 55, "##");
  TypeText("3");
  EXPECT_EQ(RowText(22, 55, 2), "##");
  EXPECT_EQ(setup_values.month, 6);  // the block keeps the old value until applied

  setup_values.start_now = 1;
  Select(kTimeBar, 4);
  TypeText("-5");
  EXPECT_EQ(RowText(24, 23, 3), " -5");

  Select(kTimeBar, 1);
  setup_values.start_now = 0;
  TypeText("3276");
  MenuWriteAt(22, 38, "#####");
  // Another digit after 3276 does not change the number, but the field is redrawn, unlike after
  // the refused month digit above.
  TypeText("1");
  EXPECT_EQ(entry_value, 3276);
  EXPECT_EQ(RowText(22, 38, 5), " 3276");  // shown again unchanged
}

struct MagnificationCase {
  const char* keys;
  double real;
  bool made;
  const char* shown;
};

// The value may reach 100 but may not be zero, so 0 and .0 leave entry_made at 0 and draw nothing,
// though 0.5 can still begin with its 0. One decimal is kept: 2.57 stops at 2.5. The field has
// four columns, so 100 is shown with a bare point.
TEST_F(EntryTest, MagnificationTakesOneDecimalWithin0Point1And100) {
  const MagnificationCase cases[] = {
      {"2.5", 2.5, true, " 2.5"},     {"2.57", 2.5, true, " 2.5"},   {"0.5", 0.5, true, " 0.5"},
      {".5", 0.5, true, " 0.5"},      {"0", 0.0, false, "####"},     {"100", 100.0, true, "100."},
      {"100.5", 100.0, true, "100."}, {"1000", 100.0, true, "100."}, {".0", 0.0, false, "####"},
      {"-2", 2.0, true, " 2.0"},      {"12.", 12.0, true, "12.0"},
  };
  for (const MagnificationCase& c : cases) {
    SCOPED_TRACE(c.keys);
    Select(kWindowBar, 2);
    MenuWriteAt(24, 37, "####");
    TypeText(c.keys);
    EXPECT_DOUBLE_EQ(entry_real, c.real);
    EXPECT_EQ(entry_made, c.made ? 1 : 0);
    EXPECT_EQ(RowText(24, 37, 4), c.shown);
  }
}

struct NameCase {
  const char* name;
  std::string keys;  // '\b' is backspace
  const char* taken;
};

// A name has at most 8 characters before the point and 12 in all, with one point that cannot come
// first. AB. thus leaves room for nine more, while ABCDEFGH. leaves three. Erasing the point with
// backspace permits another one.
TEST_F(EntryTest, FileNameRules) {
  const NameCase cases[] = {
      {"five letters, point, three letters", "NIGHT.EGA", "NIGHT.EGA"},
      {"ninth character before the point", "ABCDEFGHI.X", "ABCDEFGH.X"},
      {"second point", "AB.C.D", "AB.CD"},
      {"point first", ".AB", "AB"},
      {"backspace over the point allows a new point", "AB.C\b\bD.E", "ABD.E"},
      {"twelve characters in all", "ABCDEFGH.IJKLM", "ABCDEFGH.IJK"},
      {"a short name may have a longer extension", "AB.CDEFGHIJKLM", "AB.CDEFGHIJK"},
      {"digits, minus and name characters, case kept", "n-1_'~x.Ega", "n-1_'~x.Ega"},
      {"characters in no class are ignored", "A\"B*C?D:E\\F", "ABCDEF"},
      {"backspace on an empty name", "\b\bA", "A"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    Select(kFileBar, 0);
    TypeText(c.keys);
    EXPECT_EQ(entry_name, c.taken);
    EXPECT_EQ(entry_made, 1);
  }
}

// Key codes are unsigned bytes. 128, 200 and 254 are kept as they are, while 255, 0 and 127 add
// nothing to the name.
TEST_F(EntryTest, FileNameTakesHighCharactersButNot255) {
  Select(kFileBar, 0);
  for (int code : {128, 200, 254, 255, 0, 127}) Press(static_cast<uint8_t>(code));
  EXPECT_EQ(entry_name, std::string("\x80\xc8\xfe"));
}

// Backspace undoes the flags as well as the text: removing the point clears entry_point, and
// removing the last character clears entry_made, so the entry counts as empty again.
TEST_F(EntryTest, EmptiedNameIsNoLongerPending) {
  Select(kFileBar, 0);
  TypeText("A.");
  EXPECT_EQ(entry_point, 1);
  TypeText("\b");
  EXPECT_EQ(entry_point, 0);
  EXPECT_EQ(entry_made, 1);
  TypeText("\b");
  EXPECT_EQ(entry_name, "");
  EXPECT_EQ(entry_made, 0);
}

// Twelve columns are blanked on both rows, so the J taken back leaves no trace. The marks from
// column 26 on lie outside the field and must stay.
TEST_F(EntryTest, NameIsShownOverBlanksOnRows22And23) {
  Select(kFileBar, 0);
  MenuWriteAt(22, 14, "##############");
  MenuWriteAt(23, 14, "##############");
  TypeText("ABCDEFGH.IJ\b");
  EXPECT_EQ(RowText(22, 14, 14), "ABCDEFGH.I  ##");
  EXPECT_EQ(RowText(23, 14, 14), "            ##");
}

// The variables are first moved off their idle values. For entry_positive that value is 1, unlike
// the others, so clearing everything to zero would be wrong.
TEST_F(EntryTest, ResetEntryReturnsEveryPartToIdle) {
  entry_value = 12;
  entry_real = 1.5;
  entry_name = "X.EGA";
  entry_made = 1;
  entry_point = 1;
  entry_tenths = 1;
  entry_positive = 0;
  ResetEntry();
  EXPECT_EQ(entry_value, 0);
  EXPECT_EQ(entry_real, 0.0);
  EXPECT_EQ(entry_name, "");
  EXPECT_EQ(entry_made, 0);
  EXPECT_EQ(entry_point, 0);
  EXPECT_EQ(entry_tenths, 0);
  EXPECT_EQ(entry_positive, 1);
}

}  // namespace
}  // namespace zq::menu_test
