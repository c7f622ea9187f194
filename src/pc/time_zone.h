// Time zones: a fixed offset from universal time, or a zone of the computer's tz database by
// name (daylight saving included), and what the computer says of its own zone.
//
// The tz database is the system's (/usr/share/zoneinfo), read through the date library; the
// browser build asks the browser's Intl for the offsets of named zones and for its own zone,
// and reads the zone places from the table the page puts where the database's zone.tab is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zq {

// Offsets are kept from -12:00 to +14:00, the range of the zones in use on Earth.
constexpr int kMinZoneMinutes = -12 * 60;
constexpr int kMaxZoneMinutes = 14 * 60;

struct TimeZone {
  int offset_minutes = 0;  // east of Greenwich positive; for a named zone, as last looked up
  std::string name;        // a tz database name ("Europe/Paris"); empty for a fixed offset
};

// The one parser of a time zone as a person writes it, for the command line, the menu and any
// later use: a tz database name ("Europe/Paris", "UTC", "Asia/Kolkata") or an offset in hours:
// "+1", "-5", "5.5", "+5:30", "-3:30", "5:45". A name gets the offset it has at
// `at_utc_seconds` (seconds since 1970-01-01 00:00 UT). False with a short cause in `why`.
bool ParseTimeZone(const std::string& text, int64_t at_utc_seconds, TimeZone& zone,
                   std::string& why);

// The offset of a named zone at an instant, minutes east; none for a name the database lacks.
std::optional<int> NamedZoneOffsetMinutes(const std::string& name, int64_t at_utc_seconds);
// The offset of a zone at an instant: its own for a fixed one, the database's for a name (the
// last known offset when the name is no longer found).
int ZoneOffsetMinutes(const TimeZone& zone, int64_t at_utc_seconds);

// The computer's own zone (TZ, else /etc/localtime): its offset at an instant, and its name
// where one is known ("" for a zone given by rule, such as TZ=JST-9).
int SystemZoneOffsetMinutes(int64_t at_utc_seconds);
std::string SystemZoneName();

// The place of a named zone in the tz database's zone1970.tab (or zone.tab): degrees north
// and east of its principal city. False for a zone without a place (UTC, Etc/...).
bool ZonePlace(const std::string& name, double& north_degrees, double& east_degrees);

// "+5:30", "-3:30", "+1", "0": an offset as the program shows it.
std::string ZoneOffsetText(int offset_minutes);

}  // namespace zq
