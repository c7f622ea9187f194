// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/file_list.h"

#include <cstdint>

#include "core/program_state.h"
#include "menu/menu_bars.h"
#include "pc/directory.h"
#include "pc/screen_types.h"
#include "pc/video.h"

namespace zq {

namespace {

// Reads the names that match the current screen type's mask, sorts them and lists them in columns.
// ListFiles takes them one by one from NextSortedName, whose first call fills name_table and sorts
// by the first character pair only; ties are sorted by later pairs when their position is about to
// be listed. Sorting moves only the indices in name_order. ListFiles continues from list_row and
// list_column, so DrawFileBar sets both before calling it.
constexpr int kNameLength = 12;
// Six pairs cover the twelve characters of a name.
constexpr int kPairs = 6;
constexpr int kFirstListRow = 2;
constexpr int kLastListRow = 20;
constexpr size_t kFoundNameOffset = 30;

// Zero-terminated copy of file_mask for the directory search.
char mask_asciiz[16];

void EnsureNameTables() {
  // One slot more than the names, as positions count from 1 and slot 0 stays unused.
  if (name_table.size() < kMaxNames + 1) name_table.resize(kMaxNames + 1);
  if (name_order.size() < kMaxNames + 1) name_order.resize(kMaxNames + 1);
}

// The refinement within positions up to `last`, the end of the run that shares every pair
// before `pair` with `position`: a run of equal keys at `pair` must not reach into names that
// differ in an earlier pair, or they would be sorted among names they do not belong with.
void RefineRunWithin(int pair, int position, int last) {
  // Nothing is left to sort by here: the call for pair 5 has already sorted its run by pair 6.
  if (pair >= kPairs) return;
  if (position + 1 > last || PairKey(pair, position + 1) != PairKey(pair, position)) return;
  const int key = PairKey(pair, position);
  int run_end = position + 1;
  while (run_end + 1 <= last && PairKey(pair, run_end + 1) == key) ++run_end;
  SortNames(pair + 1, position, run_end);
  // Only the run that starts at `position` is followed into the next pair. That is enough to bring
  // the right name to `position`; the names after it are refined when their own turn comes.
  RefineRunWithin(pair + 1, position, run_end);
}

}  // namespace

const char* MaskForScreenType(int screen_type) {
  const ScreenType* type = FindScreenType(screen_type);
  return type != nullptr ? type->file_mask : nullptr;
}

int FindFirstMatching() {
  if (const char* mask = MaskForScreenType(setup_values.screen_type)) file_mask = mask;
  // Cut to 15 characters, which leaves room for the terminating zero.
  StringToAsciiz(mask_asciiz, file_mask.substr(0, sizeof mask_asciiz - 1));
  GetTransferArea();
  return FindFirst(mask_asciiz, 0);
}

bool ReadDirectoryName(bool first, std::string& name) {
  // The blanks give each name the full 12 columns, so a shorter name also covers what stood in its
  // place.
  name.assign(kNameLength, ' ');
  const int error = first ? FindFirstMatching() : FindNext();
  if (error != 0) return false;
  const uint8_t* found = GetTransferArea() + kFoundNameOffset;
  for (int i = 0; i < kNameLength && found[i] != 0; ++i) name[i] = static_cast<char>(found[i]);
  return true;
}

void ReadNames() {
  EnsureNameTables();
  int count = 0;
  bool first = true;
  std::string name;
  while (ReadDirectoryName(first, name)) {
    // The tables are full: the name just read is dropped and the search ends.
    if (count == kMaxNames) break;
    ++count;
    name_table[count] = name;
    name_order[count] = static_cast<int16_t>(count);
    first = false;
  }
  name_count = static_cast<int16_t>(count);
}

int NameCharRank(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= '0' && c <= '9') return c - '0';
  return 0;
}

int PairKey(int pair, int position) {
  const std::string& name = name_table[name_order[position]];
  auto at = [&name](int index) {
    return index < static_cast<int>(name.size()) ? name[index] : ' ';
  };
  // Two ranks of 0 to 35 make one number in base 36, so the first character weighs more: "CA"
  // gives 12 * 36 + 10 = 442. Pair 1 reads characters 0 and 1.
  return NameCharRank(at(2 * pair - 2)) * 36 + NameCharRank(at(2 * pair - 1));
}

int PartitionNames(int pair, int lo, int hi) {
  const int pivot = PairKey(pair, hi);
  const int16_t saved = name_order[hi];
  // Saving the index at hi leaves a gap there. While from_left is set, the gap is at hi and lo
  // looks for a larger key to fill it; otherwise the gap is at lo and hi looks for a smaller one.
  // Where the two meet, the saved index goes in.
  bool from_left = true;
  while (lo < hi) {
    if (from_left) {
      if (PairKey(pair, lo) > pivot) {
        name_order[hi] = name_order[lo];
        from_left = false;
      }
    } else if (PairKey(pair, hi) < pivot) {
      name_order[lo] = name_order[hi];
      from_left = true;
    }
    if (from_left) {
      ++lo;
    } else {
      --hi;
    }
  }
  name_order[hi] = saved;
  return hi;
}

void SortNames(int pair, int lo, int hi) {
  const int m = PartitionNames(pair, lo, hi);
  if (lo < m - 1) SortNames(pair, lo, m - 1);
  if (m + 1 < hi) SortNames(pair, m + 1, hi);
}

void RefineRun(int pair, int position) {
  RefineRunWithin(pair, position, name_count);
}

bool NextSortedName(bool first, std::string& name) {
  if (first) {
    ReadNames();
    if (name_count >= 2) SortNames(1, 1, name_count);
    list_next = 1;
    list_depth = 1;
  }
  if (list_next > name_count) return false;
  // Must come before the name is read, as names that share their first pair are still in no set
  // order.
  RefineRun(list_depth, list_next);
  name = name_table[name_order[list_next]];
  ++list_next;
  return true;
}

void ListFiles() {
  // Rows 2 to 20 are 19 lines, so scrolling by 19 clears them all.
  ScrollWindowUp(0, kFirstListRow, MenuLastColumn(), kLastListRow, 19);
  const bool wide = MenuWideForm();
  const int last_slot = wide ? 4 : 2;
  std::string name;
  bool first = true;
  while (NextSortedName(first, name)) {
    first = false;
    // The last slot fits the screen in both forms: 4 * 16 + 2 = 66 ends at column 77, and 2 * 14 =
    // 28 ends at column 39.
    const int column = wide ? list_column * 16 + 2 : list_column * 14;
    MenuWriteAt(list_row, column, name);
    if (list_column < last_slot) {
      ++list_column;
    } else {
      NextListLine();
    }
  }
}

void NextListLine() {
  list_column = 0;
  if (list_row < kLastListRow) {
    ++list_row;
  } else {
    ScrollWindowUp(0, kFirstListRow, MenuLastColumn(), kLastListRow, 1);
    list_row = kLastListRow;
  }
}

void DrawFileBar() {
  DrawSubBarTitle("FILE:");
  // Set before the label is drawn, since the label shows READ or SAVE by this flag.
  file_read_mode = 1;
  DrawItemLabel(kFileBar, 0, true);
  list_row = kFirstListRow;
  list_column = 0;
  ListFiles();
}

const char* FileErrorMessage(FileError error) {
  switch (error) {
    case FileError::kNotFound:
      return "file not found";
    case FileError::kFull:
      return "disc or Directory full";
    default:
      return "invalid syntax";
  }
}

void ShowFileError(FileError error) {
  MenuWriteAt(23, 14, FileErrorMessage(error));
}

}  // namespace zq
