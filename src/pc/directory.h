// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual PC's directory search over the current directory, with DOS matching rules.
#pragma once

#include <cstdint>
#include <string>

namespace zq {

// Address of the search result area: the found name is a zero-terminated string of at most
// 12 characters at offset 30.
uint8_t* GetTransferArea();
// Starts a search of the current directory for `pattern` (zero-terminated; "*" and "?",
// 8.3 names, letter case ignored). Attribute mask 0 lists ordinary files only. Host names that
// are not valid 8.3 names are never listed. Returns 0 when an entry was found, else a DOS
// error number (18: no more files).
int FindFirst(const char* pattern, int attribute_mask);
int FindNext();
// Copies the string and a terminating zero into `destination` (room for text.size() + 1).
char* StringToAsciiz(char* destination, const std::string& text);

}  // namespace zq
