// SPDX-License-Identifier: GPL-3.0-or-later
// What QUIT does with settings typed in the menu but never put in force with RUN: as the
// classic program did, they are not saved; this program says so on the error output, naming
// the bars, so that nothing the user typed is lost without a word.
#pragma once

#include <string>

namespace zq {

// The bars whose settings in the settings block differ from the settings in force ("TIME,
// LOCATION"), empty when none. In clock mode the date and time of the block are not compared
// (the chart's time moves on with the clock).
std::string BarsWithEditsNotRun();
// One line on the error output when BarsWithEditsNotRun is not empty.
void ReportEditsNotRun();

}  // namespace zq
