// SPDX-License-Identifier: GPL-3.0-or-later
// The FILE bar: the setup files of the current directory whose extension matches the screen
// type being edited, sorted and listed in columns over the chart area, and the failure message.
#pragma once

#include <string>

#include "pc/files.h"

namespace zq {

// The mask for a screen type ("*.cga", "*.cgm", "*.ecd", "*.egm", "*.ega"); nullptr for a type
// that has none.
const char* MaskForScreenType(int screen_type);

// Sets file_mask from setup_values.screen_type (an unknown type keeps the old mask) and starts
// the directory search with it; gives the search's error code (0 when a file was found).
int FindFirstMatching();
// Fills `name` with 12 blanks and copies the next found name over them (the first one when
// `first`). True when a file was found.
bool ReadDirectoryName(bool first, std::string& name);
// Fills name_table and name_order with up to 100 names and sets name_count.
void ReadNames();

// The sort: ranks of characters (digits 0..9, letters of either case 10..35, anything else 0),
// keys of character pairs 1..6 at a position of name_order, a quicksort of name_order by one
// pair, and the refinement of ties at the position about to be listed.
int NameCharRank(char c);
int PairKey(int pair, int position);
int PartitionNames(int pair, int lo, int hi);
void SortNames(int pair, int lo, int hi);
void RefineRun(int pair, int position);

// The next name in sorted order (the first call, with `first`, reads and sorts the directory).
bool NextSortedName(bool first, std::string& name);

// Blanks rows 2 to 20 and lists the matching names from list_row, list_column on.
void ListFiles();
// Moves the list position to the start of the next line, scrolling rows 2 to 20 at the bottom.
void NextListLine();
// The FILE bar: title, READ selected, the list of matching files.
void DrawFileBar();

// The message for a failed open or create: "file not found" for a file that does not exist,
// "disc or Directory full" when the disc, the directory or the open-file limit is full,
// "invalid syntax" otherwise.
const char* FileErrorMessage(FileError error);
// Writes the message at row 23, column 14.
void ShowFileError(FileError error);

}  // namespace zq
