// The main cycle: chart time, drawing in a fixed order, status line, wait and page swap.
#pragma once

namespace zq {

void RunMainCycle();
// One pass of the current state (tests drive the cycle pass by pass).
void MainCyclePass();
// The two-line status of the chart's date and time at the cursor of draw_page.
void WriteStatusLine();

}  // namespace zq
