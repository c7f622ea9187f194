// SPDX-License-Identifier: GPL-3.0-or-later
// The number and text syntax shared by the catalogue files and the setup file.
//
// A TextReader walks a byte buffer held in memory. A line end is LF, CR LF or a lone CR, so a
// file written on DOS reads exactly as one written here. Any byte other than the blank (32),
// the tab (9), CR and LF is an ordinary character, NUL included.
//
// Numbers: before a number every run of blanks, tabs and line ends is skipped; the number then
// runs to the next blank, tab, line end or the end of the buffer. An integer is an optionally
// signed run of digits that fits a 16-bit signed integer; a real is an optionally signed
// decimal number with an optional fraction and exponent whose value is a finite double. A
// number that does not have this form, or that is out of range, cannot be read: the read
// returns false and the caller ends the reading of its file. When the buffer ends before a
// number begins, the value is 0 and the read succeeds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zq {

class TextReader {
 public:
  explicit TextReader(std::string_view text) : text_(text) {}

  // Nothing is left to read.
  bool AtEnd() const { return pos_ >= text_.size(); }
  // The next character is a line end, or nothing is left.
  bool AtLineEnd() const;
  // Skips to the end of the current line and past its line end.
  void SkipLine();
  // Skips blanks (character 32 only).
  void SkipBlanks();

  // Reads characters up to the next blank or line end and keeps at most `max_length` of them;
  // the blank that ends the text is consumed, the line end is not. The view is of the text read.
  std::string_view ReadWord(std::size_t max_length);
  // Reads up to `max_length` characters of the current line, blanks included; the rest of the
  // line is left. The view is of the text read.
  std::string_view ReadCharacters(std::size_t max_length);

  bool ReadInteger(int16_t& value);
  bool ReadReal(double& value);

  std::size_t position() const { return pos_; }

 private:
  // Skips blanks, tabs and line ends, then returns the run of characters up to the next
  // separator (empty at the end of the buffer).
  std::string_view NextNumberToken();

  std::string_view text_;
  std::size_t pos_ = 0;
};

// Parses a whole token as an integer or real of the syntax above (no separators inside).
bool ParseInteger(std::string_view token, int16_t& value);
bool ParseReal(std::string_view token, double& value);

// The fields of a text, split at blanks and tabs.
std::vector<std::string_view> SplitFields(std::string_view text);
// The same into `fields`, whose storage is used again from one line to the next.
void SplitFields(std::string_view text, std::vector<std::string_view>& fields);

}  // namespace zq
