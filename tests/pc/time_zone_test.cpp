// SPDX-License-Identifier: GPL-3.0-or-later
// Time zones as people write them, the tz database's offsets and places, and the PC clock
// shown in a zone.
#include "pc/time_zone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "pc/clock.h"

namespace zq {
namespace {

// 2026-03-29 01:00:00 UT: Paris goes from +1 to +2.
constexpr int64_t kParisSpring = 1774746000;
// 2026-07-01 12:00:00 UT.
constexpr int64_t kJuly = 1782907200;

// Each text is parsed at a given instant, because a named zone has no single offset. Numeric forms
// leave the name empty; named forms keep the name as written.
TEST(TimeZone, TheFormsPeopleWriteAreTaken) {
  struct Case {
    const char* text;
    // Seconds of universal time. It decides the result only for named zones: Europe/Paris gives 60
    // one second before kParisSpring and 120 at it.
    int64_t at;
    int minutes;
    const char* name;
  };
  // The sign covers the minutes too: "-3:30" is -(3 * 60 + 30) = -210, and "-0:30" must stay
  // negative although its hour is zero. Decimals are parts of an hour, so "5.75" is 5 * 60 + 45 =
  // 345. Etc names count west as positive, so "Etc/GMT-5" is 300 minutes east.
  const Case cases[] = {
      {"+1", kJuly, 60, ""},
      {"-5", kJuly, -300, ""},
      {"0", kJuly, 0, ""},
      {"5.5", kJuly, 330, ""},
      {"5.75", kJuly, 345, ""},
      {"-9.5", kJuly, -570, ""},
      {"-3.5", kJuly, -210, ""},
      {"+09:00", kJuly, 540, ""},
      {"+5:30", kJuly, 330, ""},
      {"-3:30", kJuly, -210, ""},
      {"5:45", kJuly, 345, ""},
      {"-0:30", kJuly, -30, ""},
      {"-12", kJuly, -720, ""},
      {"+14", kJuly, 840, ""},
      {"+12:45", kJuly, 765, ""},
      {"UTC", kJuly, 0, "UTC"},
      {"Asia/Kolkata", kJuly, 330, "Asia/Kolkata"},
      {"America/St_Johns", kJuly, -150, "America/St_Johns"},
      {"Pacific/Chatham", kJuly, 765, "Pacific/Chatham"},
      {"Europe/Paris", kJuly, 120, "Europe/Paris"},
      {"Europe/Paris", kParisSpring - 1, 60, "Europe/Paris"},
      {"Europe/Paris", kParisSpring, 120, "Europe/Paris"},
      {"Etc/GMT-5", kJuly, 300, "Etc/GMT-5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TimeZone zone;
    std::string why;
    ASSERT_TRUE(ParseTimeZone(c.text, c.at, zone, why)) << why;
    EXPECT_EQ(zone.offset_minutes, c.minutes);
    EXPECT_EQ(zone.name, c.name);
    // The offset worked out afresh for the same instant must agree with the one the parser stored.
    EXPECT_EQ(ZoneOffsetMinutes(zone, c.at), c.minutes);
  }
}

TEST(TimeZone, OtherTextsAreRefusedWithACause) {
  // "+14:30" and "-12:30" lie just past the accepted ends, +14 and -12. "5.33" would be 19.8
  // minutes past the hour, not a whole number. "1e1", "0x5", " 5", "nan" and "inf" are all numbers
  // to strtod, so its acceptance alone is not enough.
  for (const char* text : {"",
                           "+",
                           "-",
                           "5:",
                           "5:7",
                           "5:60",
                           "5:300",
                           "5.",
                           ".5",
                           "5.33",
                           "15",
                           "-13",
                           "+14:30",
                           "1:2:3",
                           "5 30",
                           "5h",
                           "123",
                           "Europe/",
                           "/etc/passwd",
                           "../../etc/passwd",
                           "Europe/../UTC",
                           "Nowhere/City",
                           "europe paris",
                           "Europe//Paris",
                           "-12:30",
                           ":30",
                           "1e1",
                           "0x5",
                           "+5:45:00",
                           "--5",
                           "5.1234",
                           "five",
                           "+5h",
                           " 5",
                           "nan",
                           "inf"}) {
    SCOPED_TRACE(text);
    TimeZone zone;
    std::string why;
    EXPECT_FALSE(ParseTimeZone(text, kJuly, zone, why));
    EXPECT_FALSE(why.empty());
  }
}

TEST(TimeZone, PlacesComeFromTheZoneTables) {
  struct Case {
    const char* name;
    // Degrees; south and west are negative.
    double north, east;
  };
  // The minus stands outside the brackets so that it covers the minutes: -(52 + 43 / 60.0) is
  // about -52.72, while -52 + 43 / 60.0 would be about -51.28.
  const Case cases[] = {
      // zone1970.tab: +353916+1394441, +4852+00220, +4734-05243, -3352+15113.
      {"Asia/Tokyo", 35 + 39 / 60.0 + 16 / 3600.0, 139 + 44 / 60.0 + 41 / 3600.0},
      {"Europe/Paris", 48 + 52 / 60.0, 2 + 20 / 60.0},
      {"America/St_Johns", 47 + 34 / 60.0, -(52 + 43 / 60.0)},
      {"Australia/Sydney", -(33 + 52 / 60.0), 151 + 13 / 60.0},
      // Names that are links of the database take their target's place.
      {"Asia/Calcutta", 22 + 32 / 60.0, 88 + 22 / 60.0},
      {"US/Eastern", 40 + 42 / 60.0 + 51 / 3600.0, -(74 + 0 / 60.0 + 23 / 3600.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double north = 0, east = 0;
    ASSERT_TRUE(ZonePlace(c.name, north, east));
    EXPECT_NEAR(north, c.north, 1e-9);
    EXPECT_NEAR(east, c.east, 1e-9);
  }
  // "UTC" and "Etc/GMT-5" are zones the parser takes, yet they have no place, so false does not
  // mean that the name is unknown.
  for (const char* name : {"UTC", "Etc/GMT-5", "", "../zone.tab", "Nowhere/City"}) {
    SCOPED_TRACE(name);
    double north = 1, east = 1;
    EXPECT_FALSE(ZonePlace(name, north, east));
  }
}

TEST(TimeZone, OffsetsAreShownWithTheirMinutes) {
  // Minutes are padded to two digits and left out when zero: -545 is -(9 * 60 + 5), shown as
  // "-9:05". Zero has no sign, and -30 keeps its sign before a zero hour.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "0"},       {60, "+1"},     {-300, "-5"},    {330, "+5:30"}, {-210, "-3:30"},
      {345, "+5:45"}, {-30, "-0:30"}, {765, "+12:45"}, {-545, "-9:05"}};
  for (const auto& [minutes, text] : cases) EXPECT_EQ(ZoneOffsetText(minutes), text) << minutes;
}

// The computer's zone as TZ gives it: a name, a rule without a name, UTC when empty.
TEST(TimeZone, TheComputersZoneFollowsTz) {
  const char* saved = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer from getenv. An unset TZ is kept apart from
  // an empty one, which means UTC.
  const std::optional<std::string> old = saved ? std::optional<std::string>(saved) : std::nullopt;
  struct Case {
    const char* tz;
    int minutes;
    const char* name;
  };
  // A TZ rule counts hours west of Greenwich, so "JST-9" is 540 minutes east. The leading colon is
  // not part of the name.
  const Case cases[] = {
      {"Asia/Kolkata", 330, "Asia/Kolkata"},
      {":America/St_Johns", -150, "America/St_Johns"},
      {"JST-9", 540, ""},
      {"", 0, "UTC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tz);
    setenv("TZ", c.tz, 1);
    // Makes the C library read the changed TZ again.
    tzset();
    // EXPECT rather than ASSERT: a failure must not leave the test before TZ is restored below.
    EXPECT_EQ(SystemZoneOffsetMinutes(kJuly), c.minutes);
    EXPECT_EQ(SystemZoneName(), c.name);
  }
  if (old) {
    setenv("TZ", old->c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

// GetDate and GetTime show the clock's universal time in the PC's zone; a named zone's offset
// is that of each reading.
TEST(TimeZone, ThePcClockShowsTheClocksInstantInItsZone) {
  SetFakeClockMilliseconds((kParisSpring - 1) * 1000);
  // The stored 0 does not count for a named zone: 00:59:59 UT reads as 01:59:59.
  SetClockZone(TimeZone{0, "Europe/Paris"});
  int16_t y, mo, d, dow, h, m, s, hs;
  GetDate(y, mo, d, dow);
  GetTime(h, m, s, hs);
  EXPECT_EQ(std::vector<int>({y, mo, d, h, m, s}), std::vector<int>({2026, 3, 29, 1, 59, 59}));
  EXPECT_EQ(LastClockZoneMinutes(), 60);
  AdvanceFakeClock(1000);
  GetTime(h, m, s, hs);
  // The hour from 2 to 3 is skipped, so one second after 1:59:59 comes 3:00:00.
  EXPECT_EQ(std::vector<int>({h, m, s}), std::vector<int>({3, 0, 0}));
  EXPECT_EQ(LastClockZoneMinutes(), 120);

  // A fixed zone west of Greenwich, with minutes: the day before.
  SetFakeClock(2026, 6, 1, 1, 0, 0);
  // 01:00 UT less 3 hours 30 minutes is 21:30 on May 31, so the date must be shifted along with
  // the time.
  SetClockZone(TimeZone{-210, ""});
  GetDate(y, mo, d, dow);
  GetTime(h, m, s, hs);
  EXPECT_EQ(std::vector<int>({y, mo, d, h, m, s}), std::vector<int>({2026, 5, 31, 21, 30, 0}));
  // Zone and clock outlive the test, and no fixture resets them here.
  SetClockZone(TimeZone{});
  UseRealClock();
}

}  // namespace
}  // namespace zq
