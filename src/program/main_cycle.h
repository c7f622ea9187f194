// SPDX-License-Identifier: GPL-3.0-or-later
// The main cycle: chart time, drawing in a fixed order, status line, wait and page swap.
#pragma once

namespace zq {

void RunMainCycle();
// One pass of the current state (tests drive the cycle pass by pass).
void MainCyclePass();
// Runs the passes of the main cycle from state 0 (with restart_time 1) until the first chart
// and its two-line status stand on the shown page, as the cycle would draw them first; used by
// the snapshot command. Does not read the keyboard.
void DrawFirstChart();
// ut_hours from obs_hour, obs_minute, obs_second; sidereal_time from julian_day and ut_hours;
// local_sidereal_time for the observer's longitude; then the chart's instant
// (ComputeChartInstant: TT, delta T, and on the precise sky the apparent sidereal time).
void ComputeSiderealTimes();
// The two-line status of the chart's date and time at the cursor of draw_page, and a third row
// "calendar ends" when the chart's time was held at an edge of the calendar.
void WriteStatusLine();

}  // namespace zq
