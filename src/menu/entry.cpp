// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/entry.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "core/program_state.h"
#include "menu/menu_bars.h"
#include "menu/zone_entry.h"

namespace zq {

namespace {

// Builds up what is typed into the menu, one key at a time, in globals that last from call to
// call. EntryKey takes each key: on the FILE bar it goes to the name, elsewhere ZoneKey is offered
// it first, and a digit that is left extends entry_value to a candidate. The candidate is stored
// and drawn only when it lies within the field's limits; magnification has a path of its own with
// one decimal.
constexpr size_t kNameBeforePoint = 8;
constexpr size_t kNameLength = 12;
constexpr int kEntryNameColumn = 14;

// Whether the candidate n lies within the limits of the field of `item` in `bar`.
bool WithinLimits(int bar, int item, int n) {
  const int magnitude = std::abs(n);
  switch (bar) {
    case kMainBar:
      return item == kIntervalItem && n <= 999;
    case kTimeBar:
      switch (item) {
        case 1:
          return n >= -9999 && n <= 9999;
        case 2:
          return n <= 12;
        case 3:
          return n <= 31;
        case 4:
          return n >= -12 && n <= 12;
        case 5:
          return n <= 23;
        case 6:
        case 7:
          return n <= 59;
        default:
          return false;
      }
    case kRepeatBar:
      switch (item) {
        case 1:
          // The field is four columns wide, which a minus with three digits or four digits without
          // a sign just fill.
          return n >= -999 && n <= 9999;
        case 2:
          return magnitude <= 23;
        case 3:
          return magnitude <= 59;
        default:
          return false;
      }
    case kWindowBar:
      if (item == 0) return magnitude <= 90;
      if (item == 1) return magnitude <= 359;
      return false;
    case kLocationBar:
      if (item == 0) return magnitude <= 90;
      if (item == 3) return magnitude <= 180;
      return item >= 0 && item <= 5 && magnitude <= 59;
    case kStarsBar:
      // The two star limits are checked against each other, so brightest stays below dimmest: with
      // dimmest at 4, brightest may become 3 but not 4.
      if (item == 0) return n >= -5 && n < setup_values.dimmest;
      if (item == 1) return setup_values.brightest < n && n <= 8;
      return false;
    case kScreenBar:
      return item == 1 && n <= 256;
    default:
      return false;
  }
}

void NameKey(uint8_t character) {
  if (character == 8) {
    if (!entry_name.empty()) {
      // The flag goes with the point; left set, it would refuse a new point and let the part
      // before it grow past eight characters.
      if (entry_name.back() == '.') entry_point = 0;
      entry_name.pop_back();
      entry_made = entry_name.empty() ? 0 : 1;
    }
  } else if (character == '.') {
    if (entry_point == 0 && !entry_name.empty()) {
      entry_made = 1;
      entry_point = 1;
      entry_name += '.';
    }
  } else if ((entry_point == 0 && entry_name.size() < kNameBeforePoint) ||
             (entry_point == 1 && entry_name.size() < kNameLength)) {
    entry_name += static_cast<char>(character);
    entry_made = 1;
  }
  ShowEntryName();
}

void MagnificationDigit(int n) {
  // The one decimal has been typed, so further digits are dropped.
  if (entry_tenths == 1) return;
  // After the point the candidate counts tenths: 1 and 2 give 12, then a 5 makes n = 125 and r =
  // 12.5.
  const double r = entry_point == 1 ? n / 10.0 : static_cast<double>(n);
  if (r < 0.1 || r > 100) return;
  entry_made = 1;
  entry_value = static_cast<int16_t>(n);
  entry_real = r;
  if (entry_point == 1) entry_tenths = 1;
  ShowMagnificationField(r);
}

}  // namespace

void ResetEntry() {
  entry_value = kStartup.entry_value;
  entry_real = kStartup.entry_real;
  entry_name.clear();
  entry_made = kStartup.entry_made;
  entry_point = kStartup.entry_point;
  entry_tenths = kStartup.entry_tenths;
  entry_positive = kStartup.entry_positive;
}

void EntryKey(uint8_t character, int bar, int item) {
  if (bar == kFileBar) {
    NameKey(character);
    return;
  }
  if (ZoneKey(character)) return;
  if (character < '0' || character > '9') return;
  const int d = character - '0';
  int n;
  // Keeps the candidate within int16_t: 3275 * 10 + 9 = 32759 fits, 3276 * 10 would already allow
  // 32769. Beyond the bound the digit is ignored and the old value stands.
  if (std::abs(entry_value) > 3275) {
    n = entry_value;
  } else if (entry_value > 0 || (entry_value == 0 && entry_positive == 1)) {
    // A zero carries no sign, so entry_positive decides the direction of the first digit. Later
    // digits move away from zero: -1 followed by 2 gives -1 * 10 - 2 = -12.
    n = entry_value * 10 + d;
  } else {
    n = entry_value * 10 - d;
  }
  std::optional<ValueField> field = ItemValueField(bar, item);
  if (!field) return;
  if (*field == ValueField::Magnification) {
    MagnificationDigit(n);
    return;
  }
  if (!WithinLimits(bar, item, n)) return;
  entry_made = 1;
  entry_value = static_cast<int16_t>(n);
  if (*field == ValueField::TimeZone) {
    ShowZoneField(FormatFieldValue(n, 3));
  } else {
    ShowValueField(*field, n);
  }
}

void ShowEntryName() {
  const std::string blanks(kNameLength, ' ');
  MenuWriteAt(22, kEntryNameColumn, blanks);
  MenuWriteAt(23, kEntryNameColumn, blanks);
  MenuWriteAt(22, kEntryNameColumn, entry_name);
}

}  // namespace zq
