// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/manual.h"

#include "frontend/command_line.h"

namespace zq {

namespace {

// The lines of a text joined by blanks.
std::string OneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line) {
    if (c == '\n') c = ' ';
  }
  return line;
}

// Bold, as an inline font change: "\fB\-\-date\fR".
std::string Bold(std::string_view text) {
  return "\\fB" + RoffEscaped(text) + "\\fR";
}

// The tag line of an option's entry: its spellings in bold, the value's placeholder in
// italics, all on one line ("--centre, --center ALT,AZ"), so a short tag never runs into its
// description.
std::string OptionLabel(const OptionRow& row) {
  std::string label = Bold(row.name);
  if (!row.alias.empty()) label += ", " + Bold(row.alias);
  // An optional value follows the name without a blank: "--scales[=SHADE]".
  if (!row.argument.empty())
    label += (OptionValueIsOptional(row) ? "\\fI" : " \\fI") + RoffEscaped(row.argument) + "\\fR";
  return label + "\n";
}

// A heading of --help as a .SS line with its title; a note in parentheses after the title
// ("Scripted runs (--headless):") follows as a line of text, as a long .SS line wraps badly.
std::string SubsectionHeading(std::string_view heading) {
  if (!heading.empty() && heading.back() == ':') heading.remove_suffix(1);
  const std::string text = OneLine(heading);
  const std::size_t note = text.find(" (");
  std::string title = RoffEscaped(text.substr(0, note));
  for (std::size_t at = 0; (at = title.find('"', at)) != std::string::npos; at += 2) {
    title.insert(at, 1, '"');
  }
  std::string lines = ".SS \"" + title + "\"\n";
  if (note != std::string::npos) lines += RoffEscaped(text.substr(note + 1)) + "\n";
  return lines;
}

}  // namespace

std::string RoffEscaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
  return out;
}

std::string ManualOptions() {
  std::string text;
  for (OptionSection section : OptionSections()) {
    const std::string_view heading = OptionSectionHeading(section);
    if (!heading.empty()) text += SubsectionHeading(heading);
    for (const OptionRow& row : OptionTable()) {
      if (row.section != section) continue;
      text += ".TP\n" + OptionLabel(row);
      // The help's lines make one paragraph here.
      text += RoffEscaped(OneLine(row.help)) + "\n";
    }
  }
  return text;
}

}  // namespace zq
