// SPDX-License-Identifier: GPL-3.0-or-later
// Keys and clicks on the shown chart (the menu closed), beyond the classic program's: C, N, B,
// L and D switch the constellation figures, names, boundaries, labels and compass points and
// start a new chart; a click names the nearest object; the arrow keys move a cross and CR
// names what is under it. Every other key takes the classic path (ESC opens the menu, any
// other key is consumed and starts a new chart); both clear what was named.
#pragma once

#include <string>
#include <vector>

namespace zq {

// Called by the main cycle when a key waits and the menu is closed. True when the key (or
// click) was one of the above and has been taken; false to leave it to the menu.
bool HandleChartKey();

// Called by the main cycle once a chart is drawn (after the Moon): the extras over the chart,
// then the mark, the named object's lines and the cross again on the new chart, following the
// object.
void FinishChartAnnotations();

// Names the object nearest to the screen pixel (column, row) of the shown page (origin top
// left), or says that nothing is there; tests and hosts call it through a click keystroke.
void IdentifyAt(int column, int row);

// Takes back the mark, the lines and the cross from the shown page and forgets them.
void ClearChartPicks();

// The bottom-row lines of the object named now; empty when none.
const std::vector<std::string>& IdentifiedLines();

}  // namespace zq
