// SPDX-License-Identifier: GPL-3.0-or-later
// What QUIT does with settings typed in the menu but never put in force with RUN: as the
// classic program did, they are not saved; this program says so on the error output, naming
// the bars, so that nothing the user typed is lost without a word.
#pragma once

#include <string>

namespace zq {

// The bars whose lines of the saved setup would differ had RUN put the settings block in force
// ("TIME, LOCATION"), empty when none. The program state is left as it was.
std::string BarsWithEditsNotRun();
// One line on the error output when BarsWithEditsNotRun is not empty.
void ReportEditsNotRun();

}  // namespace zq
