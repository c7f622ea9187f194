// SPDX-License-Identifier: GPL-3.0-or-later
// The almanac key on the shown chart: A puts the day's almanac for the chart's place and date
// (the local day of the setup's time zone in which the chart's instant falls) on the text rows
// 22 to 24 (Sun, Moon, twilight, the planets Mercury to Neptune up at some time between the
// end of civil twilight and its beginning next morning) until ESC clears it. The classic
// program consumes and ignores A there.
#pragma once

#include <array>
#include <string>

#include "astro/almanac.h"
#include "pc/time_zone.h"

namespace zq {

// The three rows for `almanac` (its first day and the next, local days of a zone
// `zone_minutes` east of UT), `width` columns wide (40 or 80), each padded to the width.
std::array<std::string, 3> AlmanacRowTexts(const Almanac& almanac, int zone_minutes, int width);

// The offsets of a zone for the almanac: a fixed one's, or a named one's from the tz database
// at each instant.
ZoneOffsetAt ZoneOffsetsOf(const TimeZone& zone);

// The chart's place as the almanac takes it (degrees north and east).
AlmanacPlace ChartAlmanacPlace();
// The local date (historical years) of the chart's instant in the setup's zone (its minutes,
// and a named zone's offset at that instant, included); returns that day's local midnight, UT
// Julian date.
double ChartLocalDate(int& year, int& month, int& day);
double ChartLocalDayStart();

// Whether A shows the almanac (the default); a host whose build has no precise sky (the
// classic-only page) turns it off, and A is then ignored as in the classic program.
void EnableAlmanacKey(bool enabled);

// When the waiting key is A (or a): takes it, shows the rows and waits for ESC (or the end of
// the program), and returns true; the chart is then to be drawn again. False, with the key
// left waiting, for any other key.
bool TakeAlmanacKey();

}  // namespace zq
