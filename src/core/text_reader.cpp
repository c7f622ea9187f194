// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text_reader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

namespace zq {

namespace {

bool IsLineEnd(char c) {
  return c == '\n' || c == '\r';
}
bool IsNumberSeparator(char c) {
  return c == ' ' || c == '\t' || IsLineEnd(c);
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Length of the run of digits starting at `i`.
std::size_t DigitRun(std::string_view s, std::size_t i) {
  std::size_t n = 0;
  while (i + n < s.size() && IsDigit(s[i + n])) ++n;
  return n;
}

}  // namespace

bool TextReader::AtLineEnd() const {
  return AtEnd() || IsLineEnd(text_[pos_]);
}

void TextReader::SkipLine() {
  while (pos_ < text_.size() && !IsLineEnd(text_[pos_])) ++pos_;
  if (pos_ >= text_.size()) return;
  if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
  ++pos_;
}

void TextReader::SkipBlanks() {
  while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
}

std::string_view TextReader::ReadWord(std::size_t max_length) {
  const std::size_t start = pos_;
  while (pos_ < text_.size() && text_[pos_] != ' ' && !IsLineEnd(text_[pos_])) ++pos_;
  const std::string_view word = text_.substr(start, std::min(pos_ - start, max_length));
  if (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  return word;
}

std::string_view TextReader::ReadCharacters(std::size_t max_length) {
  const std::size_t start = pos_;
  while (pos_ - start < max_length && pos_ < text_.size() && !IsLineEnd(text_[pos_])) ++pos_;
  return text_.substr(start, pos_ - start);
}

std::string_view TextReader::NextNumberToken() {
  while (pos_ < text_.size() && IsNumberSeparator(text_[pos_])) ++pos_;
  const std::size_t start = pos_;
  while (pos_ < text_.size() && !IsNumberSeparator(text_[pos_])) ++pos_;
  return text_.substr(start, pos_ - start);
}

bool TextReader::ReadInteger(int16_t& value) {
  const std::string_view token = NextNumberToken();
  if (token.empty()) {  // the buffer ended first
    value = 0;
    return true;
  }
  return ParseInteger(token, value);
}

bool TextReader::ReadReal(double& value) {
  const std::string_view token = NextNumberToken();
  if (token.empty()) {
    value = 0;
    return true;
  }
  return ParseReal(token, value);
}

bool ParseInteger(std::string_view token, int16_t& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  const std::size_t digits = DigitRun(token, i);
  if (digits == 0 || i + digits != token.size()) return false;
  long magnitude = 0;
  for (std::size_t k = i; k < token.size(); ++k) {
    magnitude = magnitude * 10 + (token[k] - '0');
    if (magnitude > 32768) return false;  // out of range long before an overflow
  }
  const long result = negative ? -magnitude : magnitude;
  if (result > 32767) return false;
  value = static_cast<int16_t>(result);
  return true;
}

namespace {

// A real of the checked syntax whose digits make a whole number below 2^53 and whose power of
// ten, after the point is moved, is at most 22: that number and that power are exact doubles,
// so one multiplication or division gives the correctly rounded value, as strtod and
// from_chars give it (and many times faster where strtod computes in software long doubles,
// as in the browser build). False for any other real.
bool ExactShortReal(std::string_view token, double& value) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr uint64_t kExactLimit = uint64_t{1} << 53;
  std::size_t i = 0;
  const bool negative = token[0] == '-';
  if (token[0] == '+' || token[0] == '-') ++i;
  uint64_t digits = 0;
  int exponent = 0;
  bool point = false;
  for (; i < token.size() && token[i] != 'e' && token[i] != 'E'; ++i) {
    if (token[i] == '.') {
      point = true;
      continue;
    }
    if (digits >= kExactLimit / 10) return false;  // too many digits for the quick way
    digits = digits * 10 + static_cast<uint64_t>(token[i] - '0');
    if (point) --exponent;
  }
  if (i < token.size()) {
    ++i;
    bool exponent_negative = false;
    if (token[i] == '+' || token[i] == '-') exponent_negative = token[i++] == '-';
    int written = 0;
    for (; i < token.size(); ++i) {
      written = written * 10 + (token[i] - '0');
      if (written > 1000) return false;
    }
    exponent += exponent_negative ? -written : written;
  }
  if (exponent < -22 || exponent > 22) return false;
  double result = static_cast<double>(digits);
  result = exponent < 0 ? result / kPowers[-exponent] : result * kPowers[exponent];
  value = negative ? -result : result;
  return true;
}

}  // namespace

bool ParseReal(std::string_view token, double& value) {
  std::size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  const std::size_t number_start = (i < token.size() && token[0] == '+') ? 1 : 0;
  const std::size_t whole = DigitRun(token, i);
  i += whole;
  std::size_t fraction = 0;
  if (i < token.size() && token[i] == '.') {
    ++i;
    fraction = DigitRun(token, i);
    i += fraction;
  }
  if (whole + fraction == 0) return false;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    const std::size_t exponent = DigitRun(token, i);
    if (exponent == 0) return false;
    i += exponent;
  }
  if (i != token.size()) return false;

  if (ExactShortReal(token, value)) return true;

  // from_chars takes no leading '+', and an exponent sign '+' only after the 'e'.
  const char* first = token.data() + number_start;
  const char* last = token.data() + token.size();
  double result = 0;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  const auto [end, ec] = std::from_chars(first, last, result, std::chars_format::general);
  if (ec != std::errc{} || end != last || !std::isfinite(result)) return false;
#else
  // Standard libraries without a floating-point from_chars (the browser build's): strtod on
  // the checked token, whose syntax it reads the same way. Nothing changes the "C" locale.
  const std::string copy(first, last);
  char* end = nullptr;
  errno = 0;
  result = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(result)) return false;
#endif
  value = result;
  return true;
}

std::vector<std::string_view> SplitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  SplitFields(text, fields);
  return fields;
}

void SplitFields(std::string_view text, std::vector<std::string_view>& fields) {
  const auto separator = [](char c) { return c == ' ' || c == '\t'; };
  fields.clear();
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && separator(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !separator(text[i])) ++i;
    if (i > start) fields.push_back(text.substr(start, i - start));
  }
}

}  // namespace zq
