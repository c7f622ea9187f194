// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/edits_not_run.h"

#include <string>
#include <string_view>

#include "core/program_state.h"
#include "pc/host.h"
#include "pc/screen_types.h"
#include "settings/setup_file.h"

namespace zq {

namespace {

// The menu bar of a setup line, by its keyword.
const char* BarOfLine(std::string_view line) {
  const std::string_view keyword = line.substr(0, line.find(' '));
  if (keyword == "latitude=" || keyword == "longitude=") return "LOCATION";
  if (keyword.starts_with("scales=")) return "SCALES";
  if (keyword.starts_with("start=") || keyword.starts_with("time-zone")) return "TIME";
  if (keyword.starts_with("autorepeat=")) return "REPEAT";
  if (keyword == "interval=") return "INTERVAL";
  if (keyword == "brightest=" || keyword == "dimmest=") return "STARS";
  if (keyword == "centre=" || keyword == "magnification=") return "WINDOW";
  if (FindScreenTypeByKeyword(std::string(keyword)) != nullptr) return "SCREEN";
  return nullptr;
}

void AddBarsOf(const std::string& text, const std::string& other, std::string& names) {
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (other.find(line + "\n") != std::string::npos) continue;
    const char* bar = BarOfLine(line);
    if (bar == nullptr || names.find(bar) != std::string::npos) continue;
    if (!names.empty()) names += ", ";
    names += bar;
  }
}

// The start line of a setup text ("start=now" or "start=on ...").
std::string StartLine(const std::string& text) {
  const std::size_t at = text.find("\nstart=");
  return at == std::string::npos ? "" : text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

// The repeat line reduced to its keyword: whether it carries the steps follows the start line.
std::string WithoutSteps(std::string text) {
  const std::size_t at = text.find("\nautorepeat=on ");
  if (at != std::string::npos) text.erase(at + 14, text.find('\n', at + 1) - at - 14);
  return text;
}

}  // namespace

std::string BarsWithEditsNotRun() {
  const SetupValues typed = setup_values;
  const SetupValues in_force = setup_values_in_force;
  const WorkingSettings working = TakeWorkingSettings();
  // A named zone's offset as of now on both sides: the clock may have crossed a change of it
  // since the last chart, which is no edit.
  UpdateZone();
  std::string saved = SetupText();
  setup_values = typed;
  ApplySetupValues();
  std::string if_run = SetupText();
  PutBackWorkingSettings(working);
  setup_values = typed;
  setup_values_in_force = in_force;
  // The chart's time moves on by itself (the repeat's steps, the clock): a start line that
  // differs only by that is no edit when the start in the menu is the one put in force.
  if (SameStart(typed, in_force) && StartLine(saved) != StartLine(if_run)) {
    const std::string from = StartLine(if_run);
    if_run.replace(if_run.find("\n" + from) + 1, from.size(), StartLine(saved));
  }
  if (StartLine(saved) != StartLine(if_run)) {
    saved = WithoutSteps(saved);
    if_run = WithoutSteps(if_run);
  }
  std::string names;
  AddBarsOf(if_run, "\n" + saved, names);
  AddBarsOf(saved, "\n" + if_run, names);
  return names;
}

void ReportEditsNotRun() {
  const std::string bars = BarsWithEditsNotRun();
  if (bars.empty()) return;
  WriteErrorOutput("zodique: settings typed in the menu without RUN were not saved (" + bars + ")");
}

}  // namespace zq
