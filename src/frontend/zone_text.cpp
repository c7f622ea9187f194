// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/zone_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "astro/calendar.h"
#include "pc/clock.h"

namespace zq {

// Turns a universal date and time into the time of day in a zone and writes the result for reading
// or as ISO 8601. ToZone gets the offset for that instant, then moves the minutes and the calendar
// day by it. Both text functions share DateAndTime and differ in the separator and in how they
// write the offset.
ZonedTime ToZone(const CivilDate& date, const CivilTime& time, const TimeZone& zone) {
  // The instant for the tz database, counted on the Gregorian calendar as it is.
  const int64_t seconds =
      CivilSeconds(date.year, date.month, date.day, time.hour, time.minute, time.second);
  ZonedTime zoned;
  zoned.offset_minutes = ZoneOffsetMinutes(zone, seconds);
  // The day moves on the chart's own calendar (Julian before 1582 October 15).
  const int minutes = time.hour * 60 + time.minute + zoned.offset_minutes;
  // Rounds down, as plain division would round toward zero and keep a time before midnight on the
  // same day: -30 minutes gives -(1469 / 1440) = -1, and in_day becomes 1410, which is 23:30.
  const int day_shift = minutes >= 0 ? minutes / 1440 : -((1439 - minutes) / 1440);
  const int in_day = minutes - day_shift * 1440;
  double year = 0, month = 0, day = 0;
  CalendarDate(JulianDay(date.year, date.month, date.day) + day_shift, year, month, day);
  zoned.local.date = {static_cast<int>(year), static_cast<int>(month),
                      static_cast<int>(std::floor(day))};
  // The offset is in whole minutes, so the seconds pass through unchanged.
  zoned.local.time = {in_day / 60, in_day % 60, time.second};
  return zoned;
}

namespace {

std::string DateAndTime(const CivilDateTime& t, char separator) {
  char text[64];
  std::snprintf(text, sizeof text, "%d-%02d-%02d%c%02d:%02d:%02d", t.date.year, t.date.month,
                t.date.day, separator, t.time.hour, t.time.minute, t.time.second);
  return text;
}

}  // namespace

std::string ZonedTimeText(const ZonedTime& zoned, const TimeZone& zone) {
  std::string text = DateAndTime(zoned.local, ' ') + " " + ZoneOffsetText(zoned.offset_minutes);
  if (!zone.name.empty()) text += " " + zone.name;
  return text;
}

std::string ZonedTimeIso(const ZonedTime& zoned) {
  // The sign is written apart from the digits: -90 gives -01:30, and -30 keeps its minus although
  // its hours are 0.
  const int whole = std::abs(zoned.offset_minutes);
  char offset[16];
  std::snprintf(offset, sizeof offset, "%c%02d:%02d", zoned.offset_minutes < 0 ? '-' : '+',
                whole / 60, whole % 60);
  return DateAndTime(zoned.local, 'T') + offset;
}

}  // namespace zq
