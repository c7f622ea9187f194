// SPDX-License-Identifier: GPL-3.0-or-later
// The sky every benchmark draws: the shipped catalogues, a fixed date and place, no clock.
#pragma once

#include <cstdint>

namespace zq::bench {

// Reads the shipped catalogues into the tables (once per process).
void LoadShippedCatalogues();

// Settings of the fixed sky on screen type `screen` (4, 6, 14, 15, 16), scales on or off:
// 1990-03-15 at 21:00 UT from 50 deg N, 8 deg E, the whole sky (centre at the zenith), every
// magnitude drawn, chart time not taken from the clock. Also sets the screen geometry and the
// chart time (Julian day and sidereal times) as the first chart would.
void SetFixedSky(int16_t screen, bool scales);

// The passes of the main cycle that make one chart: state 0 and states 3 to 7, stopping where
// the cycle turns to the status (state 2) or to the wait (state 8).
void DrawOneChart();

// The same passes for the chart after the last one: the chart time moved on by the repeat step
// (step_days, step_hours, step_minutes) as the main cycle moves it.
void DrawNextChart();

}  // namespace zq::bench
