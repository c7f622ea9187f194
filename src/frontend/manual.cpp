#include "frontend/manual.h"

#include "frontend/command_line.h"

namespace zq {

namespace {

constexpr OptionSection kSections[] = {OptionSection::Commands, OptionSection::PlaceAndTime,
                                       OptionSection::Chart, OptionSection::ScriptedRuns,
                                       OptionSection::Other};

// The name in bold, the placeholder in italics: ".BI --date \" \" YYYY-MM-DD".
std::string OptionLabel(std::string_view name, std::string_view argument) {
  if (argument.empty()) return ".B " + RoffEscaped(name) + "\n";
  return ".BI " + RoffEscaped(name) + " \" \" " + RoffEscaped(argument) + "\n";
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
  for (OptionSection section : kSections) {
    std::string_view heading = OptionSectionHeading(section);
    if (!heading.empty() && heading.back() == ':') heading.remove_suffix(1);
    if (!heading.empty()) text += ".SS \"" + RoffEscaped(heading) + "\"\n";
    for (const OptionRow& row : OptionTable()) {
      if (row.section != section) continue;
      text += ".TP\n" + OptionLabel(row.name, row.argument);
      if (!row.alias.empty()) {
        text += ".PD 0\n.TP\n" + OptionLabel(row.alias, row.argument) + ".PD\n";
      }
      // The help's lines make one paragraph here.
      std::string help(row.help);
      for (char& c : help) {
        if (c == '\n') c = ' ';
      }
      text += RoffEscaped(help) + "\n";
    }
  }
  return text;
}

}  // namespace zq
