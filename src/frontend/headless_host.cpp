// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/headless_host.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "frontend/output_file.h"
#include "frontend/png_writer.h"
#include "pc/clock.h"
#include "pc/keyboard.h"
#include "pc/video.h"

namespace zq {

bool HeadlessHost::SetScript(const std::string& keys, std::string& error) {
  // Parsed into a list of its own first, so a bad script leaves the steps and a running wait as
  // they were.
  std::vector<ScriptStep> steps;
  if (!ParseKeyScript(keys, steps, error)) return false;
  steps_.assign(steps.begin(), steps.end());
  wait_left_ms_ = 0;
  return true;
}

bool HeadlessHost::SetRecordDirectory(const std::string& directory, std::string& error) {
  if (!MakeOutputFolder(directory, error)) return false;
  record_dir_ = directory;
  return true;
}

void HeadlessHost::Present() {
  // Only a page shown by the program itself, not the Present inside WaitStep, lets Pump give the
  // next key.
  if (!in_wait_) {
    shown_since_step_ = true;
    shown_generation_ = DisplayGeneration();
  }
  if (record_dir_.empty() || !record_error_.empty()) return;
  const uint64_t generation = DisplayGeneration();
  if (last_recorded_ && *last_recorded_ == generation) return;
  last_recorded_ = generation;
  char name[32];
  // pictures_ goes up only after a successful write, so the numbers run from 0001 without gaps.
  std::snprintf(name, sizeof name, "%04d.png", pictures_ + 1);
  const std::string path = (std::filesystem::path(record_dir_) / name).string();
  std::string error;
  if (!WriteShownPagePng(path, true, error)) {
    record_error_ = error;
    return;
  }
  ++pictures_;
}

void HeadlessHost::Pump() {
  if (in_wait_ || !shown_since_step_ || shown_generation_ != DisplayGeneration() ||
      wait_left_ms_ > 0 || steps_.empty() || steps_.front().is_wait)
    return;
  // One key per showing: the next Pump does nothing until Present has run again outside Wait.
  shown_since_step_ = false;
  PushKey(steps_.front().key);
  steps_.pop_front();
}

void HeadlessHost::Wait(int max_ms) {
  // Wait's own looks at the keyboard take no step of their own.
  in_wait_ = true;
  WaitStep(max_ms);
  in_wait_ = false;
}

void HeadlessHost::WaitStep(int max_ms) {
  Present();
  const int64_t step = std::max(max_ms, 1);
  if (wait_left_ms_ == 0 && !steps_.empty() && !KeyAvailable()) {
    shown_since_step_ = false;
    if (steps_.front().is_wait) {
      wait_left_ms_ = steps_.front().wait_ms;
    } else {
      PushKey(steps_.front().key);
      steps_.pop_front();
      return;
    }
    // Only a wait token gets here; its wait begins in this same call.
    steps_.pop_front();
  }
  if (wait_left_ms_ > 0) {
    // A wait of 250 ms with max_ms 100 takes three calls: 100, 100 and 50.
    const int64_t advance = std::min(step, wait_left_ms_);
    AdvanceFakeClock(advance);
    wait_left_ms_ -= advance;
    // A page shown during the wait does not count: Pump needs one shown after it.
    if (wait_left_ms_ == 0) shown_since_step_ = false;
    return;
  }
  // The call that ends the last wait has returned above, so shutdown is asked for on a later one,
  // with the key queue empty.
  if (steps_.empty() && !KeyAvailable()) RequestShutdown();
  // Time goes on while the program waits, also once the script is used up.
  AdvanceFakeClock(step);
}

bool WriteShownPageText(const std::string& path, std::string& error) {
  return WriteOutputFile(path, ShownPageText(), error);
}

}  // namespace zq
