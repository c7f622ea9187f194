// SPDX-License-Identifier: GPL-3.0-or-later
// The almanac: rise, upper transit and set of the Sun, the Moon and the planets, the three
// twilights, the Moon's quarters and the equinoxes and solstices, for a place and a run of
// local civil days, on the precise sky.
//
// Places: the precise sky's own apparent places (precise_sky.h: VSOP87, ELP 2000-82B,
// Meeus-Chapront Pluto, IAU 2006/2000A precession-nutation, apparent sidereal time), taken at
// nodes twelve hours apart in UT and interpolated by the cubic through the four nodes about
// the instant (under 0.1" for the Moon, under 1" for Mercury near inferior conjunction); the
// sidereal time as the Earth rotation angle plus the interpolated difference of the apparent
// sidereal time from it. For the span of a search the precise sky takes its series and the
// nutation from samples days apart (UseTheorySource, UseNutationSource), within 0.5" for the
// Moon and 0.1" for the rest, not from the chart's node grids: a fifth of their cost over a
// long span, and the chart's grids are left as they were.
//
// Conventions (times are UT Julian dates; altitudes geometric, from the true horizon):
// - rise and set: the upper limb on the horizon with 34' of refraction at sea level: the Sun's
//   centre at -50' (a semidiameter of 16'), the Moon's topocentric centre at -34' less its
//   semidiameter (0.2725076 times its horizontal parallax), the planets as points at -34';
// - upper transit: the body's (for the Moon topocentric) hour angle zero; its altitude is the
//   geometric altitude of the centre then;
// - twilight: the Sun's geometric centre at -6, -12 and -18 degrees, "begin" rising through it,
//   "end" sinking through it;
// - quarters: the Moon's apparent geocentric ecliptic longitude of date less the Sun's at 0,
//   90, 180 and 270 degrees; equinoxes and solstices: the Sun's at 0, 90, 180 and 270 degrees.
//
// Method: the upper and lower transits (hour angle 0 and 180 degrees, which grows steadily with
// time) are found first; about each, the true extreme of altitude (shifted by the body's motion
// in declination) is found by golden section. Between two neighbouring extremes the altitude
// is monotonic, so each crossing of the horizon is bracketed there and refined by regula falsi
// (Illinois) to 0.05 s. No fixed time step is used, so a body up for a few minutes near the
// poles is still found; only a crossing pair narrower than the gap between a transit and the
// extreme next to it (a grazing day) can be missed. Made for latitudes up to about 85
// degrees (nearer the poles the altitude follows the declination more than the hour angle);
// Pluto only over 1885-2099, where its theory holds.
//
// Accuracy: within 30 s of DE431 (through the Swiss Ephemeris) over 1700-2300 at latitudes up
// to 65 degrees and at the polar places of tests/astro/almanac_test.cpp, away from grazing days
// (tools/make_almanac_reference.py, tests/astro/almanac_reference.inc); typically a few
// seconds. Valid for the precise sky's range, the years -4000 to 4000, with its accuracy.
//
// The computation uses the precise sky's routines, which work on the program state; every
// value of the program state it touches is put back before it returns.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zq {

// The bodies, by the program's numbers: 1 Sun, 2..9 Mercury .. Pluto, 10 Moon; listed in the
// almanac's order (Sun, Moon, Mercury .. Pluto).
inline constexpr int16_t kAlmanacBodies[] = {1, 10, 2, 3, 4, 5, 6, 7, 8, 9};
// "Sun", "Moon", "Mercury" ... "Pluto"; "" for another number.
const char* AlmanacBodyName(int16_t body);

struct AlmanacPlace {
  double latitude_degrees = 0;        // north positive
  double longitude_east_degrees = 0;  // east positive
};

enum class AllDay { kNo, kUp, kDown };

// One body over one local day. Each list holds the events in the day, in order (nearly always
// none or one; two where the body's day is shorter than 24 hours or near the poles).
struct BodyDay {
  int16_t body = 0;
  bool available = false;  // false: no theory for that day (Pluto outside 1885-2099)
  std::vector<double> rises, transits, sets;  // UT Julian dates
  double transit_altitude = 0;                // degrees, at the first transit; NaN without one
  AllDay all_day = AllDay::kNo;               // no rise and no set in the day: up or down
  double illuminated = 0;                     // the Moon: lit fraction at local noon; else NaN
};

struct Twilight {
  std::optional<double> begin, end;  // UT Julian dates, the first of each in the day
};

struct AlmanacDay {
  int year = 0, month = 0, day = 0;  // the local date (historical years, as the chart counts)
  double start = 0;                  // its local midnight, UT Julian date
  double end = 0;                    // the next local midnight: start + 1 but where clocks change
  int zone_minutes = 0;              // the zone's offset east of UT at the start
  double zone_change = NAN;          // where the offset changes within the day (UT); NaN: nowhere
  int zone_minutes_after = 0;        // the offset from zone_change on
  std::vector<BodyDay> bodies;       // kAlmanacBodies' order, Pluto only where available
  Twilight civil, nautical, astronomical;
};

enum class AlmanacEventKind {
  kNewMoon,
  kFirstQuarter,
  kFullMoon,
  kLastQuarter,
  kMarchEquinox,
  kJuneSolstice,
  kSeptemberEquinox,
  kDecemberSolstice,
};
// "new moon", "first quarter", "full moon", "last quarter", "march equinox", "june solstice",
// "september equinox", "december solstice".
const char* AlmanacEventName(AlmanacEventKind kind);

struct AlmanacEvent {
  double time = 0;  // UT Julian date
  AlmanacEventKind kind = AlmanacEventKind::kNewMoon;
};

struct Almanac {
  std::vector<AlmanacDay> days;
  std::vector<AlmanacEvent> events;  // in the span of the days, in order of time
};

// The almanac of `days` local days from the local date year-month-day (historical years, the
// chart's calendar) in a zone `zone_minutes` east of UT. Days are local midnight to midnight.
Almanac ComputeAlmanac(const AlmanacPlace& place, int year, int month, int day, int days,
                       int zone_minutes);
// The same in a zone whose offset (minutes east of UT) changes with the time, as a zone of the
// tz database with daylight saving does: `offset_at` gives it at a UT Julian date. A day on
// which the clocks change is 23 or 25 hours long (one change a day at most is followed).
using ZoneOffsetAt = std::function<int(double ut_jd)>;
Almanac ComputeAlmanac(const AlmanacPlace& place, int year, int month, int day, int days,
                       const ZoneOffsetAt& offset_at);
// The zone's offset at `ut_jd` within the day.
int AlmanacZoneAt(const AlmanacDay& day, double ut_jd);

// Rise, transit and set of one body in the day of 24 hours from `day_start` (UT Julian date,
// usually a local midnight): for the identify line and other single questions.
BodyDay BodyRiseTransitSet(int16_t body, const AlmanacPlace& place, double day_start);

// The same for a point of fixed apparent right ascension and declination of date (radians): a
// star or a Messier object, taken as a point at -34' (refraction) as the planets are; `body`
// is 0 in the result.
BodyDay FixedPointRiseTransitSet(double ra, double dec, const AlmanacPlace& place,
                                 double day_start);
// The same for asteroid k (1..10) of the asteroid table, by the precise sky's two-body motion
// (as a point); `available` false for one without a place.
BodyDay AsteroidRiseTransitSet(int16_t k, const AlmanacPlace& place, double day_start);

// "HH:MM": the local time of `ut_jd` in the local day from `day_start` (its midnight, UT),
// rounded to the minute and kept within the day (an event in its last half minute is 23:59).
std::string AlmanacClock(double ut_jd, double day_start);
// The same on the local clock of an almanac's day, which may change within it.
std::string AlmanacClock(double ut_jd, const AlmanacDay& day);
// A twilight as "07:25-16:36", "-16:36" (no beginning that day), "07:25-" (no end) or "none".
std::string AlmanacTwilightText(const Twilight& twilight, const AlmanacDay& day);
// "UT+05:45", "UT-05:00", "UT": a zone `minutes` east of UT.
std::string AlmanacZoneName(int minutes);

}  // namespace zq
