// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/directory.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "pc/files.h"

namespace zq {

namespace {

// Runs a DOS-style file search as a snapshot: FindFirst lists the current directory once and keeps
// the matching entries in the shared search state. Deliver then writes one entry at a time into
// the transfer area, for FindFirst and each later FindNext. A result must be read before the next
// successful call overwrites it.
constexpr int kErrorFileNotFound = 2;
constexpr int kErrorPathNotFound = 3;
constexpr int kErrorNoMoreFiles = 18;
constexpr size_t kNameOffset = 30;
constexpr uint8_t kAttributeArchive = 0x20;

std::array<uint8_t, 128> transfer_area{};

struct Search {
  std::vector<FolderEntry> found;  // matching files, in folder order
  size_t next = 0;
  bool active = false;
};
Search search;

void FillTransferArea(const std::string& name, uint64_t size) {
  transfer_area.fill(0);
  transfer_area[21] = kAttributeArchive;
  // The low 32 bits of the size, lowest byte first: 1000 is stored as E8 03 00 00.
  for (int i = 0; i < 4; ++i) transfer_area[26 + i] = static_cast<uint8_t>(size >> (8 * i));
  // At most 12 characters fill bytes 30 to 41; the zero fill above leaves the terminator after
  // them.
  std::memcpy(&transfer_area[kNameOffset], name.data(), std::min<size_t>(name.size(), 12));
}

int Deliver() {
  if (search.next >= search.found.size()) {
    search.active = false;
    return kErrorNoMoreFiles;
  }
  const FolderEntry& entry = search.found[search.next++];
  FillTransferArea(entry.name, entry.size);
  return 0;
}

}  // namespace

uint8_t* GetTransferArea() {
  return transfer_area.data();
}

int FindFirst(const char* pattern, int attribute_mask) {
  // Clearing the old search first means that FindNext after a failed FindFirst reports no more
  // files.
  search = Search{};
  std::string_view text = pattern ? std::string_view(pattern) : std::string_view{};
  // A pattern names the current directory only; a path is not looked up.
  if (text.find_first_of("/\\:") != std::string_view::npos) return kErrorPathNotFound;
  if (text.empty()) return kErrorFileNotFound;
  (void)attribute_mask;  // only ordinary files are listed: no hidden, system or directories

  std::vector<FolderEntry> entries;
  if (!ListFolder(".", entries).ok()) return kErrorPathNotFound;
  for (FolderEntry& entry : entries) {
    if (MatchesDosPattern(text, entry.name)) search.found.push_back(std::move(entry));
  }
  search.active = true;
  if (search.found.empty()) {
    search.active = false;
    return kErrorNoMoreFiles;
  }
  return Deliver();
}

int FindNext() {
  if (!search.active) return kErrorNoMoreFiles;
  return Deliver();
}

char* StringToAsciiz(char* destination, const std::string& text) {
  // No bounds check is made here: the destination needs text.size() + 1 bytes and must not overlap
  // the text.
  std::memcpy(destination, text.data(), text.size());
  destination[text.size()] = '\0';
  return destination;
}

}  // namespace zq
