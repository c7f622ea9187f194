// SPDX-License-Identifier: GPL-3.0-or-later
// The manual page's options come from the option table that --help is printed from.
#include "frontend/manual.h"

#include <gtest/gtest.h>

#include <string>

#include "frontend/command_line.h"

namespace zq {
namespace {

// The tag line an option's entry should have: "\fB\-\-centre\fR, \fB\-\-center\fR \fIALT,AZ\fR".
std::string ExpectedTag(const OptionRow& row) {
  std::string tag = "\\fB" + RoffEscaped(row.name) + "\\fR";
  if (!row.alias.empty()) tag += ", \\fB" + RoffEscaped(row.alias) + "\\fR";
  if (!row.argument.empty())
    tag += (row.argument[0] == '[' ? "\\fI" : " \\fI") + RoffEscaped(row.argument) + "\\fR";
  return tag;
}

TEST(Manual, EveryOptionOfTheTableIsAnEntryInTableOrder) {
  const std::string page = ManualOptions();
  std::size_t previous = 0;
  for (const OptionRow& row : OptionTable()) {
    SCOPED_TRACE(std::string(row.name));
    // Both spellings and the placeholder on the entry's one tag line, then the help, its lines
    // joined into one.
    std::string help(row.help);
    for (char& c : help) c = c == '\n' ? ' ' : c;
    const std::string entry = ".TP\n" + ExpectedTag(row) + "\n" + RoffEscaped(help) + "\n";
    const std::size_t at = page.find(entry);
    ASSERT_NE(at, std::string::npos) << "no entry\n" << entry << "in\n" << page;
    EXPECT_GE(at, previous) << "out of table order";
    previous = at;
  }
}

// Each heading of --help after the first is a .SS line with its title, and its note in
// parentheses a line of text after it, however many lines the heading has in --help; both come
// before the entries of their part.
TEST(Manual, EveryHeadingIsASubsectionWithItsNote) {
  const std::string page = ManualOptions();
  const struct {
    OptionSection section;
    const char* title;
  } cases[] = {{OptionSection::PlaceAndTime, "Place and time"},
               {OptionSection::Chart, "Chart"},
               {OptionSection::ScriptedRuns, "Scripted runs"},
               {OptionSection::Other, "Other"}};
  for (const auto& c : cases) {
    std::string heading(OptionSectionHeading(c.section));
    ASSERT_EQ(heading.rfind(c.title, 0), 0u) << heading;
    for (char& ch : heading) ch = ch == '\n' ? ' ' : ch;
    std::string note = heading.substr(std::string(c.title).size());
    if (!note.empty() && note.back() == ':') note.pop_back();
    if (!note.empty() && note.front() == ' ') note.erase(0, 1);
    std::string lines = std::string(".SS \"") + c.title + "\"\n";
    if (!note.empty()) lines += RoffEscaped(note) + "\n";
    const std::size_t at = page.find(lines);
    ASSERT_NE(at, std::string::npos) << lines << "in\n" << page;
    for (const OptionRow& row : OptionTable()) {
      if (row.section != c.section) continue;
      EXPECT_GT(page.find(".TP\n" + ExpectedTag(row) + "\n"), at) << row.name;
    }
  }
}

// No line of the options starts a request by accident: each line is a request of its own
// or text that starts with neither '.' nor '\'', and a quoted heading closes on its line.
TEST(Manual, EveryLineIsARequestOrPlainText) {
  const std::string page = ManualOptions();
  std::size_t start = 0;
  for (std::size_t end; (end = page.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = page.substr(start, end - start);
    ASSERT_FALSE(line.empty()) << "an empty line in\n" << page;
    EXPECT_NE(line[0], '\'') << line;
    if (line[0] != '.') continue;
    const std::string request = line.substr(0, line.find(' '));
    EXPECT_TRUE(request == ".TP" || request == ".SS") << line;
    if (request == ".SS") {
      EXPECT_EQ(line.rfind(".SS \"", 0), 0u) << line;
      EXPECT_EQ(line.back(), '"') << line;
    }
  }
}

TEST(Manual, TextIsEscapedForRoff) {
  const struct {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"--data DIR", "\\-\\-data DIR"}, {"a\\b", "a\\eb"},
      {".hidden", "\\&.hidden"},        {"'quoted'", "\\&'quoted'"},
      {"mode's own", "mode's own"},     {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(RoffEscaped(c.text), c.escaped) << c.text;
}

}  // namespace
}  // namespace zq
