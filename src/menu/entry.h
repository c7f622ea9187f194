// SPDX-License-Identifier: GPL-3.0-or-later
// Typing into the menu: numbers checked digit by digit against their field's limits, and the
// FILE bar's file name.
//
// The pending entry (entry_value, entry_real, entry_name, entry_made, entry_point,
// entry_tenths, entry_positive) holds what is being typed until the dispatcher applies it.
#pragma once

#include <cstdint>

namespace zq {

// Back to idle: nothing typed, sign positive.
void ResetEntry();

// One key for the field of `item` in `bar` (menu_bar numbering; on the main bar the item is
// main_item, in a sub-bar sub_item). A digit that would leave the field's limits is refused
// and nothing is drawn; an accepted one is shown in the field. In the FILE bar the key goes
// into the file name.
void EntryKey(uint8_t character, int bar, int item);

// Blanks 12 columns from column 14 on rows 22 and 23 and writes entry_name at row 22.
void ShowEntryName();

}  // namespace zq
