// SPDX-License-Identifier: GPL-3.0-or-later
// --date and --time in the window and --headless: the chart starts at that moment, for that run.
//
// The moment is put into the settings as a set start time ("start=on", as TIME SET in the menu
// makes it), so the first chart is of that moment, the menu shows it and the repeat steps from
// it as the setup says. It belongs to the run, not to the setup: at QUIT the setup file keeps
// the start line it had (start=now, or start=on with its own moment), unless the user set the
// time in the menu (changed NOW/SET or a field of the TIME bar, or read a named setup), in which
// case the chart's time is saved as the classic program saves it.
#pragma once

#include <cstdint>

#include "frontend/command_line.h"

namespace zq {

class CommandLineMoment {
 public:
  explicit CommandLineMoment(const Options& options) : options_(options) {}

  // After the setup file is read: remembers its start and sets the chart's start to the moment
  // (the part not given from the computer's clock, UT). Nothing without --date and --time.
  void Apply();
  // Before the save at QUIT: unless the time was set in the menu, puts the setup file's own
  // start back into the settings that are saved.
  void KeepSetupStartUnlessSetInMenu() const;

 private:
  struct Start {
    uint8_t start_now = 1;
    int16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  };

  const Options& options_;
  bool applied_ = false;
  Start setup_start_;
};

}  // namespace zq
