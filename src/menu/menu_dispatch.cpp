// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/menu_dispatch.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>

#include "core/numeric.h"
#include "core/program_state.h"
#include "menu/entry.h"
#include "menu/file_list.h"
#include "menu/menu_bars.h"
#include "menu/zone_entry.h"
#include "pc/files.h"
#include "pc/screen_types.h"
#include "pc/video.h"
#include "settings/setup_file.h"

namespace zq {

namespace {

// The text of the file the FILE step has read for READ, while ApplyEntry reads it.
const std::string* file_being_read = nullptr;
// The outcome of the last SAVE done by ApplyEntry.
FileError save_error = FileError::kNone;

// The chart's centre and place are held in radians, the menu's fields in degrees;
// CaptureSetupValues converts with this.
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// The main bar keeps an index of its own, so main_item still names the opening item while sub_item
// moves through the sub-bar.
int SelectedItem() {
  return menu_bar == kMainBar ? main_item : sub_item;
}

// Decides whether digits are accepted and whether TAB and ENTER have a number to store. Toggles
// answer false, which includes item 1 of the scales bar, changed by SPACE. The FILE bar answers
// false too, since its digits belong to a name; MenuDispatch tests for that bar separately.
bool NumberItemSelected() {
  switch (menu_bar) {
    case kMainBar:
      return main_item == kIntervalItem;
    case kTimeBar:
    case kRepeatBar:
      return sub_item != 0;
    case kWindowBar:
    case kLocationBar:
    case kStarsBar:
      return true;
    case kScreenBar:
      return sub_item == 1;
    default:
      return false;
  }
}

// The fields whose numbers may be negative.
bool MinusTaken() {
  switch (menu_bar) {
    case kTimeBar:
      // Item 4 is the time zone. Its minus counts as a sign only until zone text has begun,
      // because MenuDispatch asks ZoneTextActive first.
      return sub_item == 1 || sub_item == 4;
    case kRepeatBar:
      return sub_item >= 1 && sub_item <= 3;
    case kWindowBar:
      return sub_item <= 1;
    case kLocationBar:
    case kStarsBar:
      return true;
    default:
      return false;
  }
}

// The sub-bar a main item opens (0 for the commands and the interval field).
int BarOfMainItem(int item) {
  // Item and bar numbers do not run in step: item 4 opens bar 4, but item 7 opens bar 6. The
  // default value is 0, which OnEnter takes as nothing to open.
  switch (item) {
    case 1:
      return kTimeBar;
    case 2:
      return kRepeatBar;
    case 4:
      return kWindowBar;
    case 5:
      return kFileBar;
    case 7:
      return kLocationBar;
    case 8:
      return kStarsBar;
    case 9:
      return kScreenBar;
    case 10:
      return kScalesBar;
    default:
      return kMenuClosed;
  }
}

void DrawSubBar(int bar) {
  switch (bar) {
    case kTimeBar:
      DrawTimeBar();
      break;
    case kRepeatBar:
      DrawRepeatBar();
      break;
    case kWindowBar:
      DrawWindowBar();
      break;
    case kFileBar:
      DrawFileBar();
      break;
    case kLocationBar:
      DrawLocationBar();
      break;
    case kStarsBar:
      DrawStarsBar();
      break;
    case kScreenBar:
      DrawScreenBar();
      break;
    case kScalesBar:
      DrawScalesBar();
      break;
    default:
      break;
  }
}

// The group a sub-bar's ESC refills (the FILE bar has none).
bool GroupOfBar(int bar, SetupGroup& group) {
  switch (bar) {
    case kTimeBar:
      group = SetupGroup::Time;
      return true;
    case kRepeatBar:
      group = SetupGroup::Repeat;
      return true;
    case kWindowBar:
      group = SetupGroup::Window;
      return true;
    case kLocationBar:
      group = SetupGroup::Location;
      return true;
    case kStarsBar:
      group = SetupGroup::Stars;
      return true;
    case kScreenBar:
      group = SetupGroup::Screen;
      return true;
    case kScalesBar:
      group = SetupGroup::Scales;
      return true;
    default:
      return false;
  }
}

// The item TAB moves to from `item` in a sub-bar, or -1 when TAB does nothing.
int NextSubItem(int bar, int item) {
  switch (bar) {
    case kTimeBar:
      // With start_now set, only the toggle and the zone can be reached (0, 4, 0). With it clear,
      // the ring is 0, 1, 2, 3, 5, 6, 7, 0 and passes over the zone, whose field is not shown
      // then.
      if (setup_values.start_now != 0) return item == 0 ? 4 : 0;
      switch (item) {
        case 0:
          return 1;
        case 1:
          return 2;
        case 2:
          return 3;
        case 3:
          return 5;
        case 5:
          return 6;
        case 6:
          return 7;
        default:
          return 0;
      }
    case kRepeatBar:
      // The steps can be entered only while autorepeat is 1; otherwise TAB stays on the toggle.
      if (item == 0) return setup_values.autorepeat == 1 ? 1 : -1;
      return item >= 3 ? 0 : item + 1;
    case kWindowBar:
      return (item + 1) % 3;
    case kLocationBar:
      return (item + 1) % 6;
    case kStarsBar:
      return (item + 1) % 2;
    case kScreenBar:
      if (item == 0) return AsksEgaMemory(setup_values.screen_type) ? 1 : -1;
      return 0;
    case kScalesBar:
      if (item == 0) return setup_values.scales == 1 ? 1 : -1;
      return 0;
    default:
      return -1;
  }
}

// The item Shift+TAB moves back to from `item`: the one from which TAB leads to `item`, or -1
// when TAB does nothing there.
int PreviousSubItem(int bar, int item) {
  // Walks the TAB ring forward until the next step would land on the starting item. In the time
  // bar with start_now 0, item 5 goes 6, 7, 0, 1, 2, 3, and 3 leads to 5, so 3 is returned. The
  // limit of 16 exceeds the longest ring (7 items) and ends the walk for an item outside its ring,
  // such as 4 in that same state.
  int at = item;
  for (int steps = 0; steps < 16; ++steps) {
    const int next = NextSubItem(bar, at);
    if (next < 0) return -1;
    if (next == item) return at;
    at = next;
  }
  return -1;
}

// Leaves main_item alone, so the item that opened the sub-bar is selected again.
void BackToMainBar() {
  menu_bar = kMainBar;
  DrawMainBar(main_item);
}

// ESC drops the pending entry, then acts by level. A closed menu opens with a full copy of the
// program's state; the main bar closes only from the run item; a sub-bar undoes the edits of its
// own group by copying that group again, and returns to the main bar.
void OnEscape() {
  ResetEntry();
  if (menu_bar == kMenuClosed) {
    CaptureSetupValues(SetupGroup::All);
    menu_bar = kMainBar;
    main_item = kRunItem;
    DrawMainBar(kRunItem);
  } else if (menu_bar == kMainBar) {
    if (main_item == kRunItem) {
      menu_bar = kMenuClosed;
      SetVideoMode(screen_mode);
    }
  } else {
    SetupGroup group;
    if (GroupOfBar(menu_bar, group)) CaptureSetupValues(group);
    BackToMainBar();
  }
}

// The failed open or create of the FILE step: the name is discarded, the message shown, and
// the menu stays in the FILE bar.
void FailFileStep(FileError error) {
  ResetEntry();
  ShowFileError(error);
}

// ENTER in the FILE bar. With no name typed it just goes back to the main bar; with one it reads
// or saves through ApplyEntry, and an open or create that fails keeps the FILE bar up.
void FileStep() {
  if (entry_made == 0) {
    ResetEntry();
    BackToMainBar();
    return;
  }
  // The name as typed: the entry rules allow no path separators, so it names a file of the
  // current directory.
  const std::string name = entry_name;
  if (file_read_mode == 1) {
    std::string text;
    // The whole text is read before ApplyEntry runs, so a failed read leaves setup_values
    // untouched.
    const FileResult read = ReadFile(name, text);
    if (!read.ok()) {
      FailFileStep(read.error);
      return;
    }
    // Points at a local string, so it must be cleared before that string goes out of scope;
    // ApplyEntry skips the read when it is null.
    file_being_read = &text;
    ApplyEntry();
    file_being_read = nullptr;
  } else {
    // ApplyEntry returns nothing and reports a save through this variable, which is cleared first
    // so that an earlier failure is not taken for this one.
    save_error = FileError::kNone;
    ApplyEntry();
    if (save_error != FileError::kNone) {
      FailFileStep(save_error);
      return;
    }
  }
  BackToMainBar();
}

void OnEnter() {
  if (menu_bar == kMainBar) {
    switch (main_item) {
      case kRunItem:
        ApplySetupValues();
        menu_bar = kMenuClosed;
        return;
      case kIntervalItem:
        ApplyEntry();
        return;
      case kQuitItem:
        menu_bar = kMenuClosed;
        quit_requested = 1;
        return;
      default: {
        const int bar = BarOfMainItem(main_item);
        if (bar == kMenuClosed) return;
        menu_bar = static_cast<uint8_t>(bar);
        sub_item = 0;
        DrawSubBar(bar);
        return;
      }
    }
  }
  // Handled ahead of the range test below, which also covers this bar, because a failed file step
  // must not fall through to the main bar.
  if (menu_bar == kFileBar) {
    FileStep();
    return;
  }
  if (menu_bar >= kTimeBar && menu_bar <= kScalesBar) {
    // Toggles took effect when SPACE was pressed, so only a typed number still has to be stored.
    if (NumberItemSelected()) ApplyEntry();
    BackToMainBar();
  }
}

// TAB (forward) and Shift+TAB (back) along the bar.
void OnTab(bool forward) {
  if (menu_bar == kMainBar) {
    // Must come before main_item changes, since ApplyEntry finds the target field from the current
    // selection.
    if (main_item == kIntervalItem) ApplyEntry();
    DrawItemLabel(kMainBar, main_item, false);
    // Adding 10 modulo 11 steps back without going negative: item 0 leads to 10, and item 4 to 3.
    main_item = static_cast<uint8_t>((main_item + (forward ? 1 : kMainItems - 1)) % kMainItems);
    DrawItemLabel(kMainBar, main_item, true);
    return;
  }
  if (menu_bar < kTimeBar || menu_bar > kScalesBar) return;
  const int left = sub_item;
  const int entered = forward ? NextSubItem(menu_bar, left) : PreviousSubItem(menu_bar, left);
  // Returns before the entry is applied, so a TAB that leads nowhere keeps the digits typed so
  // far.
  if (entered < 0) return;
  // Stored while sub_item still names the field being left, and before its label is redrawn with
  // the value from setup_values.
  if (NumberItemSelected()) ApplyEntry();
  DrawItemLabel(menu_bar, left, false);
  // Items 0 and 1 share the centre label, so it is redrawn only on crossing into or out of that
  // pair: 0 to 1 leaves it, 1 to 2 makes it plain, 2 to 0 selects it.
  if (menu_bar == kWindowBar && (left <= 1) != (entered <= 1)) DrawCentreLabel(entered <= 1);
  // Items 0 to 2 are under latitude and 3 to 5 under longitude; moving from 2 to 3 or from 5 to 0
  // swaps which group label is selected.
  if (menu_bar == kLocationBar && (left <= 2) != (entered <= 2)) {
    DrawLatitudeLabel(entered <= 2);
    DrawLongitudeLabel(entered >= 3);
  }
  sub_item = static_cast<uint8_t>(entered);
  DrawItemLabel(menu_bar, entered, true);
}

void OnSpace() {
  // SPACE works on item 0 of a sub-bar, and on item 1 only in the scales bar. In the main bar
  // sub_item may be left over from earlier, but the switch has no case for that bar.
  if (sub_item != 0 && !(menu_bar == kScalesBar && sub_item == 1)) return;
  switch (menu_bar) {
    case kTimeBar:
      setup_values.start_now = setup_values.start_now == 0 ? 1 : 0;
      time_set_in_menu = 1;
      // The whole bar is redrawn because start_now decides which value fields are shown. The
      // redraw selects item 0, which is where SPACE was pressed.
      DrawTimeBar();
      break;
    case kRepeatBar:
      setup_values.autorepeat = setup_values.autorepeat == 0 ? 1 : 0;
      DrawRepeatBar();
      break;
    case kFileBar:
      file_read_mode = file_read_mode == 0 ? 1 : 0;
      DrawItemLabel(kFileBar, 0, true);
      break;
    case kScreenBar:
      // Steps along the chain of next_type links; a type that is not found stays as it is.
      if (const ScreenType* type = FindScreenType(setup_values.screen_type)) {
        setup_values.screen_type = type->next_type;
      }
      DrawScreenBar();
      break;
    case kScalesBar:
      if (sub_item == 0) {
        setup_values.scales = setup_values.scales == 0 ? 1 : 0;
        DrawScalesBar();
      } else {
        // Swaps 1 and 2; any other shade is left unchanged.
        if (setup_values.scale_shade == 2) {
          setup_values.scale_shade = 1;
        } else if (setup_values.scale_shade == 1) {
          setup_values.scale_shade = 2;
        }
        DrawItemLabel(kScalesBar, 1, true);
      }
      break;
    default:
      break;
  }
}

void ToEntry() {
  EntryKey(key_char, menu_bar, SelectedItem());
}

}  // namespace

// Routes a key by its class and the current selection; the character itself is taken from
// key_char. While the menu is closed only ESC has an effect, as the other branches find no bar to
// act on.
void MenuDispatch(KeyClass key_class) {
  switch (key_class) {
    case KeyClass::Escape:
      OnEscape();
      break;
    case KeyClass::Enter:
      OnEnter();
      break;
    case KeyClass::Tab:
      OnTab(true);
      break;
    case KeyClass::BackTab:
      OnTab(false);
      break;
    case KeyClass::Digit:
      if (menu_bar == kFileBar || (menu_bar != kMenuClosed && NumberItemSelected())) ToEntry();
      break;
    case KeyClass::Space:
      OnSpace();
      break;
    case KeyClass::Minus:
      if (menu_bar == kFileBar) {
        ToEntry();
      } else if (ZoneTextActive()) {
        ZoneKey(key_char);
      } else if (MinusTaken() && entry_made == 0) {
        entry_positive = 0;
      }
      break;
    case KeyClass::Point:
      if (menu_bar == kFileBar) {
        ToEntry();
      } else if (menu_bar == kWindowBar && sub_item == 2) {
        entry_point = 1;
      } else {
        ZoneKey(key_char);
      }
      break;
    case KeyClass::Backspace:
    case KeyClass::Letter:
    case KeyClass::NameChar:
      if (menu_bar == kFileBar) {
        ToEntry();
      } else {
        // ZoneKey does nothing outside the zone field, so no test is needed here. Within the
        // field, Backspace works only once text has begun, not on plain digits.
        ZoneKey(key_char);
      }
      break;
    case KeyClass::None:
      break;
  }
}

// Stores the typed entry where the current selection points, then clears it. Callers must run it
// before they change menu_bar, main_item or sub_item. With nothing typed, the field keeps its old
// value.
void ApplyEntry() {
  if (entry_made == 1) {
    // A number or zone entered in the time bar and a READ both count as setting the time, as does
    // the start_now toggle in OnSpace.
    if (menu_bar == kTimeBar || (menu_bar == kFileBar && file_read_mode == 1)) time_set_in_menu = 1;
    if (menu_bar == kFileBar) {
      if (file_read_mode == 1) {
        if (file_being_read != nullptr) ReadSetup(*file_being_read);
      } else {
        save_error = WriteSetupFileSafely(entry_name).error;
      }
    } else if (ApplyZoneText()) {
    } else if (NumberItemSelected()) {
      // Reached only when no zone text is active: ApplyZoneText returns true even for text it
      // cannot parse, so a bad zone leaves the old one in place and is not stored as a number.
      const std::optional<ValueField> field = ItemValueField(menu_bar, SelectedItem());
      // The magnification is a real number and ValueFieldSource gives nullptr for it, so it must
      // be split off before the pointer is used.
      if (field && *field == ValueField::Magnification) {
        setup_values.magnification = entry_real;
      } else if (field) {
        *ValueFieldSource(*field) = entry_value;
        // Whole hours typed digit by digit: the zone has no minutes and no name.
        if (*field == ValueField::TimeZone) {
          // Without this, typing 3 over a zone of 5 hours 30 minutes would give 3 hours 30, and a
          // name left behind would still decide the offset ShowZoneField displays.
          setup_values.zone_minutes = 0;
          setup_values.zone_name.clear();
        }
      }
    }
  }
  // Runs even with nothing typed, when a lone minus sign may still be pending.
  ResetEntry();
}

// Copies the program's state in force into the menu's working values, whole or for one group.
// Edits live only in setup_values until the run item applies them, which is why copying again
// undoes them.
void CaptureSetupValues(SetupGroup group) {
  const bool all = group == SetupGroup::All;
  SetupValues& v = setup_values;
  // The interval belongs to no group, so leaving a sub-bar with ESC keeps an interval already
  // entered.
  if (all) v.interval = redraw_interval;
  if (all || group == SetupGroup::Time) {
    v.start_now = clock_mode;
    v.year = RoundWhole(obs_year);
    v.month = RoundWhole(obs_month);
    v.day = RoundWhole(obs_day);
    v.hour = RoundWhole(obs_hour);
    v.minute = RoundWhole(obs_minute);
    v.second = RoundWhole(obs_second);
    // Hours, minutes and name make up one zone and are taken together; a mix of old and new parts
    // would describe another zone.
    v.time_zone = time_zone;
    v.zone_minutes = zone_minutes;
    v.zone_name = zone_name;
    // The chart's time taken into the menu is no edit either.
    CopyStart(v, setup_values_in_force);
  }
  if (all || group == SetupGroup::Repeat) {
    v.autorepeat = autorepeat;
    v.step_days = RoundWhole(step_days);
    v.step_hours = RoundWhole(step_hours);
    v.step_minutes = RoundWhole(step_minutes);
  }
  if (all || group == SetupGroup::Window) {
    // Rounded to whole degrees and held to the range: 0.7854 radians gives 45, and a centre 5
    // degrees below the horizon gives 0.
    v.centre_altitude = RoundClamp(centre_altitude * kDegreesPerRadian, 0, 90);
    v.centre_azimuth = RoundClamp(centre_azimuth * kDegreesPerRadian, -180, 180);
    v.magnification = magnification;
  }
  if (all || group == SetupGroup::Location) {
    // An angle between -1 and 0 degrees comes back with the sign on its minutes (or seconds),
    // the form in which the settings block holds it.
    SplitDegrees(latitude * kDegreesPerRadian, v.latitude_degrees, v.latitude_minutes,
                 v.latitude_seconds);
    // For example, -0.5 degrees becomes 0 degrees, -30 minutes, 0 seconds; a whole number 0 could
    // not carry the sign.
    SplitDegrees(longitude * kDegreesPerRadian, v.longitude_degrees, v.longitude_minutes,
                 v.longitude_seconds);
  }
  if (all || group == SetupGroup::Stars) {
    v.brightest = brightest_class;
    v.dimmest = dimmest_class;
  }
  if (all || group == SetupGroup::Screen) {
    // Taken from the mode in force, so ESC in the screen bar drops a type chosen with SPACE but
    // not yet applied.
    v.screen_type = screen_mode;
    v.ega_memory_k = ega_memory_k;
  }
  if (all || group == SetupGroup::Scales) {
    v.scales = scales_on;
    v.scale_shade = scale_shade;
  }
}

}  // namespace zq
