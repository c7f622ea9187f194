// SPDX-License-Identifier: GPL-3.0-or-later
// A universal date and time shown in a time zone (--zone with --ephemeris).
#pragma once

#include <string>

#include "frontend/date_time_text.h"
#include "pc/time_zone.h"

namespace zq {

struct ZonedTime {
  CivilDateTime local;     // the date and time of day in the zone (the chart's calendar)
  int offset_minutes = 0;  // the zone's offset at that instant
};

// The local date and time of a universal one in `zone` (a named zone's offset at that instant).
ZonedTime ToZone(const CivilDate& date, const CivilTime& time, const TimeZone& zone);
// "2026-06-01 14:15:00 +2 Europe/Paris" (the name only for a named zone).
std::string ZonedTimeText(const ZonedTime& zoned, const TimeZone& zone);
// "2026-06-01T14:15:00+02:00", as ISO 8601 writes a time with its offset.
std::string ZonedTimeIso(const ZonedTime& zoned);

}  // namespace zq
