// The manual page's options come from the option table that --help is printed from.
#include "frontend/manual.h"

#include <gtest/gtest.h>

#include <string>

#include "frontend/command_line.h"

namespace zq {
namespace {

TEST(Manual, EveryOptionOfTheTableIsAnEntryInTableOrder) {
  const std::string page = ManualOptions();
  std::size_t previous = 0;
  for (const OptionRow& row : OptionTable()) {
    for (std::string_view name : {row.name, row.alias}) {
      if (name.empty()) continue;
      SCOPED_TRACE(std::string(name));
      std::string label =
          ".TP\n" + std::string(row.argument.empty() ? ".B " : ".BI ") + RoffEscaped(name);
      if (!row.argument.empty()) label += " \" \" " + RoffEscaped(row.argument);
      const std::size_t at = page.find(label + "\n");
      ASSERT_NE(at, std::string::npos) << page;
      EXPECT_GE(at, previous) << "out of table order";
      previous = at;
    }
    // The help follows, its lines joined into one.
    std::string help(row.help);
    for (char& c : help) c = c == '\n' ? ' ' : c;
    EXPECT_NE(page.find("\n" + RoffEscaped(help) + "\n", previous), std::string::npos) << help;
  }
  // No line of the options starts a request by accident: each line is a request of its own
  // or text that starts with neither '.' nor '\''.
  std::size_t start = 0;
  for (std::size_t end; (end = page.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = page.substr(start, end - start);
    if (line.empty() || line[0] != '.') continue;
    const std::string request = line.substr(0, line.find(' '));
    EXPECT_TRUE(request == ".TP" || request == ".B" || request == ".BI" || request == ".SS" ||
                request == ".PD")
        << line;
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
