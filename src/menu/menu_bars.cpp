// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/menu_bars.h"

#include <cstdio>

#include "core/program_state.h"
#include "menu/zone_entry.h"
#include "pc/screen_types.h"
#include "pc/video.h"

namespace zq {

namespace {

// A label's place and its two texts.
struct MenuLabel {
  int row;
  // Starting column in the 40-column form; col80 is the one for the wide form.
  int col40;
  int col80;
  // Where both texts are given they have the same length, so one written over the other leaves
  // nothing behind.
  const char* selected;
  const char* plain;
};

// When a value field is shown.
enum class Shown { Always, SetTime, ClockTime, Repeating, EgaScreen };

// Where the number of a field stands and under which condition it is drawn. The label is kept
// apart from it, in the tables of MenuLabel.
struct ValueFieldPlace {
  int row;
  int col40;
  int col80;
  // Columns the number takes; shorter numbers are padded to it and longer ones cut.
  int width;
  Shown shown;
};

// In the order of the ValueField enumeration.
constexpr ValueFieldPlace kValueFields[] = {
    {22, 25, 52, 3, Shown::Always},     // interval
    {22, 17, 38, 5, Shown::SetTime},    // year
    {22, 30, 55, 2, Shown::SetTime},    // month
    {22, 38, 72, 2, Shown::SetTime},    // day
    {24, 12, 23, 3, Shown::ClockTime},  // time zone
    {24, 16, 40, 2, Shown::SetTime},    // hour
    {24, 27, 55, 2, Shown::SetTime},    // minute
    {24, 38, 72, 2, Shown::SetTime},    // second
    {24, 12, 38, 4, Shown::Repeating},  // step days
    {24, 24, 54, 3, Shown::Repeating},  // step hours
    {24, 37, 71, 3, Shown::Repeating},  // step minutes
    {22, 20, 42, 3, Shown::Always},     // centre altitude
    {22, 36, 56, 4, Shown::Always},     // centre azimuth
    {24, 25, 37, 4, Shown::Always},     // magnification
    {22, 21, 32, 3, Shown::Always},     // latitude degrees
    {22, 29, 46, 3, Shown::Always},     // latitude minutes
    {22, 37, 59, 3, Shown::Always},     // latitude seconds
    {24, 20, 32, 4, Shown::Always},     // longitude degrees
    {24, 29, 46, 3, Shown::Always},     // longitude minutes
    {24, 37, 59, 3, Shown::Always},     // longitude seconds
    {22, 21, 28, 2, Shown::Always},     // brightest
    {22, 34, 41, 2, Shown::Always},     // dimmest
    {22, 36, 52, 3, Shown::EgaScreen},  // EGA memory
};

// The index is the item number, first row first. The interval's label must stay at kIntervalItem,
// since ItemValueField puts the number beside that item.
constexpr MenuLabel kMainLabels[kMainItems] = {
    {22, 0, 0, "RUN", "run"},         {22, 4, 14, "TIME", "time"},
    {22, 9, 28, "REPEAT", "repeat"},  {22, 16, 42, "INTERVAL:", "interval:"},
    {22, 29, 56, "WINDOW", "window"}, {22, 36, 70, "FILE", "file"},
    {24, 0, 0, "QUIT", "quit"},       {24, 5, 14, "LOCATION", "location"},
    {24, 15, 28, "STARS", "stars"},   {24, 22, 42, "SCREENTYPE", "screentype"},
    {24, 34, 56, "SCALES", "scales"},
};

// Items 1 to 7 of the TIME bar (item 0 is the NOW/SET toggle).
constexpr MenuLabel kTimeLabels[8] = {
    {22, 6, 17, nullptr, nullptr},      {22, 11, 32, "YEAR:", "year:"},
    {22, 23, 47, "MONTH:", "month:"},   {22, 33, 63, "DAY:", "day:"},
    {24, 6, 17, "ZONE:", "zone:"},      {24, 10, 32, "HOUR:", "hour:"},
    {24, 19, 47, "MINUTE:", "minute:"}, {24, 30, 63, "SECOND:", "Second:"},
};

// Item 0 is the ON/OFF toggle, drawn by WriteToggle; its null texts must not reach WriteLabel.
constexpr MenuLabel kRepeatLabels[4] = {
    {22, 8, 17, nullptr, nullptr},
    {24, 7, 32, "DAY:", "day:"},
    {24, 18, 47, "HOUR:", "hour:"},
    {24, 29, 63, "MINUTE:", "minute:"},
};

// The wide columns leave room for the CENTRE caption at columns 22 to 28 of row 22.
constexpr MenuLabel kWindowLabels[3] = {
    {22, 10, 32, "ALTITUDE:", "altitude:"},
    {22, 27, 47, "AZIMUTH:", "azimuth:"},
    {24, 10, 22, "MAGNIFICATION:", "magnification:"},
};

// Items 0 to 2 are the latitude on row 22, items 3 to 5 the longitude on row 24. The LAT and LONG
// captions in front of them are drawn by functions of their own.
constexpr MenuLabel kLocationLabels[6] = {
    {22, 16, 26, "DEG:", "deg:"}, {22, 25, 41, "MIN:", "min:"}, {22, 33, 54, "SEC:", "sec:"},
    {24, 16, 27, "DEG:", "deg:"}, {24, 25, 41, "MIN:", "min:"}, {24, 33, 54, "SEC:", "sec:"},
};

constexpr MenuLabel kStarsLabels[2] = {
    {22, 10, 17, "BRIGHTEST:", "brightest:"},
    {22, 25, 32, "DIMMEST:", "dimmest:"},
};

// The blanks before K are the number's place: in the 40-column form the label starts at 24, the
// number fills columns 36 to 38 and K stands at 39.
constexpr MenuLabel kEgaMemoryLabel = {22, 24, 40, "EGA MEMORY:    K", "ega memory:    k"};

int LabelColumn(const MenuLabel& label) {
  return MenuWideForm() ? label.col80 : label.col40;
}

void WriteLabel(const MenuLabel& label, bool selected) {
  MenuWriteAt(label.row, LabelColumn(label), selected ? label.selected : label.plain);
}

// A toggle label: the first pair of texts when `on`, else the second.
void WriteToggle(int row, int col40, int col80, bool selected, bool on, const char* on_selected,
                 const char* on_plain, const char* off_selected, const char* off_plain) {
  const char* text =
      on ? (selected ? on_selected : on_plain) : (selected ? off_selected : off_plain);
  MenuWriteAt(row, MenuWideForm() ? col80 : col40, text);
}

// Reads the setup at each call, so a changed toggle takes effect the next time a field is written.
bool FieldShown(Shown shown) {
  switch (shown) {
    case Shown::Always:
      return true;
    // SetTime and ClockTime exclude each other, and must: in the 40-column form the zone's number
    // at columns 12 to 14 shares its place with the HOUR: label at 10 to 14.
    case Shown::SetTime:
      return setup_values.start_now == 0;
    case Shown::ClockTime:
      return setup_values.start_now != 0;
    case Shown::Repeating:
      return setup_values.autorepeat != 0;
    case Shown::EgaScreen:
      return AsksEgaMemory(setup_values.screen_type);
  }
  return false;
}

const ValueFieldPlace& Place(ValueField field) {
  // The enumeration's value is the index, so a new field needs its row at the same position in the
  // table; otherwise the fields after it would be drawn in wrong places.
  return kValueFields[static_cast<int>(field)];
}

void WriteField(ValueField field, const std::string& text) {
  const ValueFieldPlace& place = Place(field);
  // A field that does not apply is passed over silently, so callers can show a value without
  // checking the toggles first.
  if (!FieldShown(place.shown)) return;
  MenuWriteAt(place.row, MenuWideForm() ? place.col80 : place.col40, text);
}

// The value of an item's field from setup_values, written in the field.
void ShowItemValue(int bar, int item) {
  std::optional<ValueField> field = ItemValueField(bar, item);
  if (!field) return;
  // Tested before the general case, because ValueFieldSource gives nullptr for the magnification
  // and the last branch dereferences its result.
  if (*field == ValueField::Magnification) {
    ShowMagnificationField(setup_values.magnification);
  } else if (*field == ValueField::TimeZone) {
    ShowZoneField();
  } else {
    ShowValueField(*field, *ValueFieldSource(*field));
  }
}

void DrawScreenTypeLabel(bool selected) {
  MenuWriteAt(22, MenuWideForm() ? 19 : 7, selected ? "TYPE:" : "type:");
  // For a type that is not found only the caption is written.
  if (const ScreenType* type = FindScreenType(setup_values.screen_type)) {
    MenuWriteAt(22, MenuWideForm() ? 25 : 13, selected ? type->menu_selected : type->menu_plain);
  }
}

}  // namespace

bool MenuWideForm() {
  // Mode 4 alone uses the 40-column layout; every other mode gets the wide one.
  return screen_mode != 4;
}

int MenuBarWidth() {
  // The wide bar is narrower than the screen. Its rightmost texts, such as FILE from column 70 and
  // the seconds from column 72, end at column 73, so blanking 74 columns covers them.
  return MenuWideForm() ? 74 : 40;
}

int MenuLastColumn() {
  return MenuWideForm() ? 79 : 39;
}

void MenuWriteAt(int row, int column, std::string_view text) {
  // The cursor is placed anew for each character. Nothing is wrapped or cut at the screen's edge,
  // so callers must pass text that fits.
  for (char c : text) {
    SetCursorPosition(column, row, visible_page);
    WriteCharAttribute(static_cast<uint8_t>(c), kMenuAttribute, visible_page, 1);
    ++column;
  }
}

std::string FormatFieldValue(int value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) {
    // Padding on the left aligns the number to the right and wipes digits of a longer one before
    // it: 7 at width 3 becomes two blanks and a 7.
    text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  }
  // A number that is too long loses its last characters, so it cannot run into the next label:
  // 1234 at width 3 becomes 123.
  return text.substr(0, static_cast<size_t>(width));
}

std::string FormatMagnification(double value) {
  char buffer[64];
  // 2.5 gets a leading blank and 12.5 fills the four columns. 100 gives the five characters 100.0,
  // of which the cut keeps the first four.
  std::snprintf(buffer, sizeof buffer, "%4.1f", value);
  return std::string(buffer).substr(0, 4);
}

void ShowValueField(ValueField field, int value) {
  WriteField(field, FormatFieldValue(value, Place(field).width));
}

void ShowMagnificationField(double value) {
  WriteField(ValueField::Magnification, FormatMagnification(value));
}

// Links a menu item to the number it edits. Both typing in EntryKey and drawing in ShowItemValue
// go through it, so they agree on the field; an item without a number, such as a toggle, gives
// nullopt.
std::optional<ValueField> ItemValueField(int bar, int item) {
  switch (bar) {
    case kMainBar:
      if (item == kIntervalItem) return ValueField::Interval;
      break;
    case kTimeBar: {
      constexpr ValueField fields[] = {ValueField::Year,     ValueField::Month, ValueField::Day,
                                       ValueField::TimeZone, ValueField::Hour,  ValueField::Minute,
                                       ValueField::Second};
      // Item 0 is the toggle, so the fields start at item 1: item 4 gives fields[3], the time
      // zone.
      if (item >= 1 && item <= 7) return fields[item - 1];
      break;
    }
    case kRepeatBar: {
      constexpr ValueField fields[] = {ValueField::StepDays, ValueField::StepHours,
                                       ValueField::StepMinutes};
      if (item >= 1 && item <= 3) return fields[item - 1];
      break;
    }
    case kWindowBar: {
      constexpr ValueField fields[] = {ValueField::Altitude, ValueField::Azimuth,
                                       ValueField::Magnification};
      // This bar has no toggle, so the item is the index itself.
      if (item >= 0 && item <= 2) return fields[item];
      break;
    }
    case kLocationBar: {
      constexpr ValueField fields[] = {ValueField::LatitudeDegrees,  ValueField::LatitudeMinutes,
                                       ValueField::LatitudeSeconds,  ValueField::LongitudeDegrees,
                                       ValueField::LongitudeMinutes, ValueField::LongitudeSeconds};
      if (item >= 0 && item <= 5) return fields[item];
      break;
    }
    case kStarsBar:
      if (item == 0) return ValueField::Brightest;
      if (item == 1) return ValueField::Dimmest;
      break;
    case kScreenBar:
      if (item == 1) return ValueField::EgaMemory;
      break;
    default:
      break;
  }
  return std::nullopt;
}

// Gives a pointer into the global setup_values, so writing through it changes the setup itself.
// The magnification has no int16_t to point to and gives nullptr, which callers must handle before
// they dereference.
int16_t* ValueFieldSource(ValueField field) {
  SetupValues& v = setup_values;
  switch (field) {
    case ValueField::Interval:
      return &v.interval;
    case ValueField::Year:
      return &v.year;
    case ValueField::Month:
      return &v.month;
    case ValueField::Day:
      return &v.day;
    case ValueField::TimeZone:
      return &v.time_zone;
    case ValueField::Hour:
      return &v.hour;
    case ValueField::Minute:
      return &v.minute;
    case ValueField::Second:
      return &v.second;
    case ValueField::StepDays:
      return &v.step_days;
    case ValueField::StepHours:
      return &v.step_hours;
    case ValueField::StepMinutes:
      return &v.step_minutes;
    case ValueField::Altitude:
      return &v.centre_altitude;
    case ValueField::Azimuth:
      return &v.centre_azimuth;
    case ValueField::Magnification:
      return nullptr;
    case ValueField::LatitudeDegrees:
      return &v.latitude_degrees;
    case ValueField::LatitudeMinutes:
      return &v.latitude_minutes;
    case ValueField::LatitudeSeconds:
      return &v.latitude_seconds;
    case ValueField::LongitudeDegrees:
      return &v.longitude_degrees;
    case ValueField::LongitudeMinutes:
      return &v.longitude_minutes;
    case ValueField::LongitudeSeconds:
      return &v.longitude_seconds;
    case ValueField::Brightest:
      return &v.brightest;
    case ValueField::Dimmest:
      return &v.dimmest;
    case ValueField::EgaMemory:
      return &v.ega_memory_k;
  }
  return nullptr;
}

// Draws one item completely, its label in the selected or plain text and then its current value.
// An item number outside the bar draws nothing.
void DrawItemLabel(int bar, int item, bool selected) {
  switch (bar) {
    case kMainBar:
      // The table is indexed directly, so the range is checked first.
      if (item < 0 || item >= kMainItems) return;
      WriteLabel(kMainLabels[item], selected);
      break;
    case kTimeBar:
      if (item == 0) {
        WriteToggle(22, 6, 17, selected, setup_values.start_now != 0, "NOW", "now", "SET", "set");
      } else if (item >= 1 && item <= 7) {
        WriteLabel(kTimeLabels[item], selected);
      }
      break;
    case kRepeatBar:
      if (item == 0) {
        // The blank after ON covers the last letter of OFF when the toggle changes.
        WriteToggle(22, 8, 17, selected, setup_values.autorepeat != 0, "ON ", "on ", "OFF", "off");
      } else if (item >= 1 && item <= 3) {
        WriteLabel(kRepeatLabels[item], selected);
      }
      break;
    case kWindowBar:
      if (item >= 0 && item <= 2) WriteLabel(kWindowLabels[item], selected);
      break;
    case kFileBar:
      if (item == 0) {
        WriteToggle(22, 7, 7, selected, file_read_mode != 0, "READ", "read", "SAVE", "save");
      }
      break;
    case kLocationBar:
      if (item >= 0 && item <= 5) WriteLabel(kLocationLabels[item], selected);
      break;
    case kStarsBar:
      if (item >= 0 && item <= 1) WriteLabel(kStarsLabels[item], selected);
      break;
    case kScreenBar:
      if (item == 0) DrawScreenTypeLabel(selected);
      if (item == 1) WriteLabel(kEgaMemoryLabel, selected);
      break;
    case kScalesBar:
      if (item == 0) {
        WriteToggle(22, 10, 17, selected, setup_values.scales != 0, "ON ", "on ", "OFF", "off");
      } else if (item == 1) {
        // Only shade 2 reads LIGHT; any other value reads DARK, with a blank to cover the fifth
        // letter of LIGHT.
        WriteToggle(22, 25, 32, selected, setup_values.scale_shade == 2, "LIGHT", "light", "DARK ",
                    "dark ");
      }
      break;
    default:
      return;
  }
  // Comes after the label, because the blanks inside the EGA memory label would otherwise wipe the
  // number.
  ShowItemValue(bar, item);
}

void DrawCentreLabel(bool selected) {
  // The 40-column form has no room for it: the title WINDOW: ends at column 6 and ALTITUDE: starts
  // at column 10.
  if (MenuWideForm()) MenuWriteAt(22, 22, selected ? "CENTRE:" : "centre:");
}

void DrawLatitudeLabel(bool selected) {
  MenuWriteAt(22, MenuWideForm() ? 17 : 10, selected ? "LAT:" : "lat:");
}

void DrawLongitudeLabel(bool selected) {
  MenuWriteAt(24, MenuWideForm() ? 17 : 9, selected ? "LONG:" : "long:");
}

void DrawStepCaption() {
  MenuWriteAt(24, MenuWideForm() ? 25 : 1, "STEP:");
}

void DrawSubBarTitle(std::string_view title) {
  const size_t width = static_cast<size_t>(MenuBarWidth());
  // Cut to the bar's width first, so the subtraction below cannot wrap around. The padded title
  // then clears the rest of row 22 in the same write.
  std::string line(title.substr(0, width));
  line.append(width - line.size(), ' ');
  MenuWriteAt(22, 0, line);
  MenuWriteAt(24, 0, std::string(width, ' '));
}

void DrawMainBar(int item) {
  // Both rows are cleared first, as the labels do not cover the gaps between them, where texts of
  // a sub-bar may still stand.
  const std::string blank(static_cast<size_t>(MenuBarWidth()), ' ');
  MenuWriteAt(22, 0, blank);
  MenuWriteAt(24, 0, blank);
  for (int i = 0; i < kMainItems; ++i) DrawItemLabel(kMainBar, i, i == item);
}

void DrawTimeBar() {
  DrawSubBarTitle("TIME:");
  DrawItemLabel(kTimeBar, 0, true);
  // With the clock's time only the zone is asked for, which is item 4; the date and time fields
  // stay hidden.
  if (setup_values.start_now != 0) {
    DrawItemLabel(kTimeBar, 4, false);
    return;
  }
  // Item 4 is left out, since the zone belongs to the NOW form and its label would overlap HOUR:
  // in 40 columns.
  for (int item : {1, 2, 3, 5, 6, 7}) DrawItemLabel(kTimeBar, item, false);
}

void DrawRepeatBar() {
  DrawSubBarTitle("REPEAT:");
  DrawItemLabel(kRepeatBar, 0, true);
  // The step has a meaning only while repeating is on; FieldShown hides its numbers by the same
  // flag.
  if (setup_values.autorepeat == 0) return;
  DrawStepCaption();
  for (int item = 1; item <= 3; ++item) DrawItemLabel(kRepeatBar, item, false);
}

void DrawWindowBar() {
  DrawSubBarTitle("WINDOW:");
  DrawCentreLabel(true);
  DrawItemLabel(kWindowBar, 0, true);
  DrawItemLabel(kWindowBar, 1, false);
  DrawItemLabel(kWindowBar, 2, false);
}

void DrawLocationBar() {
  DrawSubBarTitle("LOCATION:");
  // The caption is selected together with item 0, which belongs to the latitude; the longitude's
  // caption starts plain.
  DrawLatitudeLabel(true);
  DrawItemLabel(kLocationBar, 0, true);
  DrawItemLabel(kLocationBar, 1, false);
  DrawItemLabel(kLocationBar, 2, false);
  DrawLongitudeLabel(false);
  for (int item = 3; item <= 5; ++item) DrawItemLabel(kLocationBar, item, false);
}

void DrawStarsBar() {
  DrawSubBarTitle("STARS:");
  DrawItemLabel(kStarsBar, 0, true);
  DrawItemLabel(kStarsBar, 1, false);
}

void DrawScreenBar() {
  DrawSubBarTitle("SCREEN:");
  DrawItemLabel(kScreenBar, 0, true);
  // The same test as for Shown::EgaScreen, so the label does not appear without its number.
  if (AsksEgaMemory(setup_values.screen_type)) DrawItemLabel(kScreenBar, 1, false);
}

void DrawScalesBar() {
  DrawSubBarTitle("SCALES:");
  DrawItemLabel(kScalesBar, 0, true);
  // The shade is offered only while the scales are on.
  if (setup_values.scales != 0) DrawItemLabel(kScalesBar, 1, false);
}

}  // namespace zq
