#include "pc/directory.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace zq {

namespace {

constexpr int kErrorFileNotFound = 2;
constexpr int kErrorPathNotFound = 3;
constexpr int kErrorNoMoreFiles = 18;
constexpr size_t kNameOffset = 30;
constexpr uint8_t kAttributeArchive = 0x20;

std::array<uint8_t, 128> transfer_area{};

struct Search {
  std::vector<std::string> names;  // matching names, in directory order
  size_t next = 0;
  bool active = false;
};
Search search;

// Characters DOS allows in a file name part.
bool AllowedNameCharacter(unsigned char c) {
  if (c <= 32 || c >= 127) return false;
  return std::strchr("\"*+,./:;<=>?[\\]|", c) == nullptr;
}

// Splits a valid 8.3 name into its two parts, in upper case; false when the name is not one.
bool SplitShortName(std::string_view name, std::string& base, std::string& extension) {
  size_t dot = name.find('.');
  std::string_view b = name.substr(0, dot);
  std::string_view e = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  if (dot != std::string_view::npos && e.find('.') != std::string_view::npos) return false;
  if (b.empty() || b.size() > 8 || e.size() > 3) return false;
  if (dot != std::string_view::npos && e.empty()) return false;
  base.clear();
  extension.clear();
  for (unsigned char c : b) {
    if (!AllowedNameCharacter(c)) return false;
    base += static_cast<char>(std::toupper(c));
  }
  for (unsigned char c : e) {
    if (!AllowedNameCharacter(c)) return false;
    extension += static_cast<char>(std::toupper(c));
  }
  return true;
}

// Turns one part of a pattern into its fixed-width DOS form: '*' fills the rest with '?'.
std::string ExpandPatternPart(std::string_view part, size_t width) {
  std::string out;
  for (char c : part) {
    if (out.size() >= width) break;
    if (c == '*') {
      out.append(width - out.size(), '?');
      break;
    }
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  out.append(width - out.size(), ' ');
  return out;
}

// DOS matching of fixed-width 8 + 3 forms: '?' matches any character, and a blank.
bool MatchPart(const std::string& pattern, const std::string& name) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '?') continue;
    if (pattern[i] != name[i]) return false;
  }
  return true;
}

void FillTransferArea(const std::string& name, uint64_t size) {
  transfer_area.fill(0);
  transfer_area[21] = kAttributeArchive;
  for (int i = 0; i < 4; ++i) transfer_area[26 + i] = static_cast<uint8_t>(size >> (8 * i));
  std::memcpy(&transfer_area[kNameOffset], name.data(), std::min<size_t>(name.size(), 12));
}

int Deliver() {
  if (search.next >= search.names.size()) {
    search.active = false;
    return kErrorNoMoreFiles;
  }
  const std::string& name = search.names[search.next++];
  std::error_code ec;
  uint64_t size = std::filesystem::file_size(name, ec);
  if (ec) size = 0;
  FillTransferArea(name, size);
  return 0;
}

}  // namespace

uint8_t* GetTransferArea() {
  return transfer_area.data();
}

int FindFirst(const char* pattern, int attribute_mask) {
  search = Search{};
  std::string_view text = pattern ? std::string_view(pattern) : std::string_view{};
  // A pattern names the current directory only; a path is not looked up.
  if (text.find_first_of("/\\:") != std::string_view::npos) return kErrorPathNotFound;
  if (text.empty()) return kErrorFileNotFound;
  size_t dot = text.find('.');
  std::string pattern_base = ExpandPatternPart(text.substr(0, dot), 8);
  std::string pattern_ext = ExpandPatternPart(
      dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1), 3);
  (void)attribute_mask;  // only ordinary files are listed: no hidden, system or directories

  std::error_code ec;
  std::filesystem::directory_iterator it(".", ec);
  if (ec) return kErrorPathNotFound;
  std::vector<std::string> names;
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::error_code type_error;
    if (!it->is_regular_file(type_error) || type_error) continue;
    std::string name = it->path().filename().string();
    std::string base, extension;
    if (!SplitShortName(name, base, extension)) continue;
    base.append(8 - base.size(), ' ');
    extension.append(3 - extension.size(), ' ');
    if (MatchPart(pattern_base, base) && MatchPart(pattern_ext, extension)) names.push_back(name);
  }
  search.names = std::move(names);
  search.active = true;
  if (search.names.empty()) {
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
  std::memcpy(destination, text.data(), text.size());
  destination[text.size()] = '\0';
  return destination;
}

}  // namespace zq
