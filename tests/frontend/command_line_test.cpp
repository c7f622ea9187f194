// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: the option table, the one date-time parser, and impossible dates refused
// with exit status 2 by the program in every mode.
#include "frontend/command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frontend/run_zodique.h"
#include "test_files.h"

namespace zq {
namespace {

using test_files::Words;

// One Options object is parsed into several times, so the Interactive expected after a Snapshot
// line, and the Help after that, hold only if a parse does not carry over the command of the one
// before.
TEST(CommandLine, OptionsReachTheirFields) {
  Options o;
  std::string error;
  // --center is another spelling of --centre. --data names / because the parser refuses a path
  // that is not a folder, so the value has to exist on the machine that runs the test.
  ASSERT_TRUE(ParseCommandLine(Words("--snapshot sky.png --date -585-05-28 --time 14:05 --lat "
                                     "33.5s --lon 0.01W --screen ega-mono --center 45,-90 "
                                     "--magnification 2.5 --scales --native --data /"),
                               o, error))
      << error;
  EXPECT_EQ(o.command, Command::Snapshot);
  EXPECT_EQ(o.snapshot_file, "sky.png");
  // An ASSERT, since the lines below dereference both optionals and reading an empty one is
  // undefined.
  ASSERT_TRUE(o.date && o.time);
  EXPECT_EQ(o.date->year, -585);
  EXPECT_EQ(o.date->month, 5);
  EXPECT_EQ(o.date->day, 28);
  EXPECT_EQ(o.time->hour, 14);
  EXPECT_EQ(o.time->minute, 5);
  // The time was given as 14:05; seconds left out count as 0.
  EXPECT_EQ(o.time->second, 0);
  // The fields are signed, north and east positive, so a south or west letter in either case turns
  // the sign: 33.5s gives -33.5 and 0.01W gives -0.01.
  EXPECT_DOUBLE_EQ(*o.latitude_north_degrees, -33.5);
  EXPECT_DOUBLE_EQ(*o.longitude_east_degrees, -0.01);
  // The field holds a number, not the name: ega-mono becomes 15 here, and plain ega becomes 16 in
  // ValueAfterAnEqualsSign.
  EXPECT_EQ(*o.screen_mode, 15);
  EXPECT_DOUBLE_EQ(*o.centre_altitude_degrees, 45);
  // -90 passes through unchanged: without a trailing N the azimuth is already counted from the
  // south.
  EXPECT_DOUBLE_EQ(*o.centre_azimuth_degrees, -90);
  EXPECT_DOUBLE_EQ(*o.magnification, 2.5);
  EXPECT_TRUE(o.scales && o.native);
  EXPECT_EQ(*o.data_dir, "/");

  ASSERT_TRUE(ParseCommandLine(Words("--headless --keys ESC,CR --clock 2026-12-22T20:00:00 "
                                     "--record shots --dump-text s.txt --mono-adapter"),
                               o, error))
      << error;
  // --headless is no command of its own. It leaves the command at Interactive and sets a flag
  // beside it, so code that tells the modes apart has to look at both.
  EXPECT_EQ(o.command, Command::Interactive);
  EXPECT_TRUE(o.headless && o.mono_adapter);
  EXPECT_EQ(*o.keys, "ESC,CR");
  ASSERT_TRUE(o.clock);
  EXPECT_EQ(o.clock->date.year, 2026);
  EXPECT_EQ(o.clock->date.day, 22);
  EXPECT_EQ(o.clock->time.hour, 20);
  EXPECT_EQ(o.record_dir, "shots");
  EXPECT_EQ(o.dump_text_file, "s.txt");

  // Zones by name or offset; the shade of the scales as a value of --scales.
  struct ZoneCase {
    const char* args;
    // Offset in minutes, east positive, with the sign covering hours and minutes alike: -3:30 is
    // -(3 * 60 + 30) = -210, and 5.75 hours is 345.
    int minutes;
    // Stays empty when the zone was given as an offset; a zone given by name keeps that name next
    // to its offset.
    const char* name;
    // Empty for a bare --scales, which turns the scales on without choosing a shade.
    std::optional<int16_t> shade;
  };
  const ZoneCase zones[] = {
      {"--zone Asia/Kolkata --scales", 330, "Asia/Kolkata", std::nullopt},
      {"--zone -3:30 --scales=light", -210, "", 2},
      {"--zone 5.75 --scales=dark", 345, "", 1},
  };
  for (const ZoneCase& c : zones) {
    SCOPED_TRACE(c.args);
    ASSERT_TRUE(
        ParseCommandLine(Words(std::string("--headless --first-start ") + c.args), o, error))
        << error;
    ASSERT_TRUE(o.zone);
    EXPECT_EQ(o.zone->offset_minutes, c.minutes);
    EXPECT_EQ(o.zone->name, c.name);
    EXPECT_TRUE(o.scales && o.first_start);
    EXPECT_EQ(o.scale_shade, c.shade);
  }

  // --help ends the reading: what follows it is not looked at.
  ASSERT_TRUE(ParseCommandLine(Words("--ephemeris -h --date nonsense"), o, error));
  // Help also replaces the --ephemeris read before it, where --ephemeris followed by --snapshot
  // would be an error.
  EXPECT_EQ(o.command, Command::Help);
}

// The messages are compared whole, so a change of wording in the parser has to be made here too. A
// refused value reads "invalid", the option, the value in quotes and the reason in brackets; the
// option appears under its main name, so --center is reported as --centre.
TEST(CommandLine, BadCommandLinesSayWhatIsWrong) {
  struct Case {
    const char* args;
    const char* error;
  };
  // Some rows sit just past a limit: 180:00:01E is one second too far, so seconds count in the
  // range check. -1-02-29 is astronomical year -1, which the message calls 2 BC, no leap year.
  // 1500-02-29 fails for --clock because the Gregorian rule gives 1500 no leap day. --headless is
  // named first in its conflicts even when it was typed second.
  const Case cases[] = {
      {"--frobnicate", "unknown option '--frobnicate' (see zodique --help)"},
      {"--ephemeris --date", "option --date needs a value"},
      {"--ephemeris --snapshot a.png", "--ephemeris and --snapshot cannot be used together"},
      {"--snapshot a.png --headless", "--headless and --snapshot cannot be used together"},
      {"--headless --ephemeris", "--headless and --ephemeris cannot be used together"},
      {"--lat 91N", "invalid --lat '91N' (latitude runs from 90S to 90N)"},
      {"--lat -90.5", "invalid --lat '-90.5' (latitude runs from 90S to 90N)"},
      {"--lon 180:00:01E", "invalid --lon '180:00:01E' (longitude runs from 180W to 180E)"},
      {"--lon -3E", "invalid --lon '-3E' (a sign or a hemisphere letter, not both)"},
      {"--lat 35:60N", "invalid --lat '35:60N' (minutes and seconds run from 0 to 59)"},
      {"--lat 0x10N",
       "invalid --lat '0x10N' (expected degrees such as 51.48N, -33.87, 35:41:00N or 35°41′N)"},
      {"--lon 1e2E",
       "invalid --lon '1e2E' (expected degrees such as 51.48E, -33.87, 35:41:00E or 35°41′E)"},
      {"--screen vga", "invalid --screen 'vga' (cga-colour, cga-mono, ecd-200, ega-mono or ega)"},
      {"--center 10",
       "invalid --centre '10' (expected ALT,AZ: ALT 0..90, AZ -180..180 from south towards "
       "west or 0..360N from north through east)"},
      {"--magnification 0.05", "invalid --magnification '0.05' (expected 0.1 to 100)"},
      {"--magnification 0x10", "invalid --magnification '0x10' (expected 0.1 to 100)"},
      {"--ephemeris --json=on", "option --json takes no value"},
      {"--scales=on", "invalid --scales 'on' (expected light or dark)"},
      {"--date=", "invalid --date '' (expected YYYY-MM-DD)"},
      {"--date 0BC-01-01", "invalid --date '0BC-01-01' (a year with BC or AD counts from 1)"},
      {"--date 4713BC-12-31",
       "invalid --date '4713BC-12-31' (years run from -4711 (4712 BC) to 9999)"},
      {"--date -1-02-29", "invalid --date '-1-02-29' (February 2 BC has 28 days)"},
      {"--ephemeris --data /nonexistent/zodique", "--data '/nonexistent/zodique' is not a folder"},
      {"--date 2026/02/03", "invalid --date '2026/02/03' (expected YYYY-MM-DD)"},
      {"--date 2026-02-30", "invalid --date '2026-02-30' (February 2026 has 28 days)"},
      {"--time 12:60", "invalid --time '12:60' (minutes and seconds run from 0 to 59)"},
      {"--clock 2026-12-22", "invalid --clock '2026-12-22' (expected YYYY-MM-DDTHH:MM:SS)"},
      {"--clock 2026-12-22T20", "invalid --clock '2026-12-22T20' (expected YYYY-MM-DDTHH:MM:SS)"},
      {"--clock 1500-02-29T00:00:00",
       "invalid --clock '1500-02-29T00:00:00' (February 1500 has 28 days)"},
      {"--zone 5:75",
       "invalid --zone '5:75' (expected hours such as +1, -5, 5.5, +5:30 or a zone name such as "
       "Europe/Paris)"},
      {"--zone +15", "invalid --zone '+15' (offsets run from -12:00 to +14:00)"},
      {"--zone Mars/Olympus",
       "invalid --zone 'Mars/Olympus' (not a zone of the tz database, nor hours such as +1 or "
       "+5:30)"},
      {"--scales=grey", "invalid --scales 'grey' (expected light or dark)"},
      {"--scales=", "option --scales= needs a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // Fresh for each case, so that neither a command nor a message left by the previous line can
    // affect the result.
    Options o;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(Words(c.args), o, error));
    EXPECT_EQ(error, c.error);
  }
}

// Latitude and longitude in the forms people write them.
TEST(CommandLine, PlacesInTheFormsPeopleWrite) {
  struct Case {
    const char* text;
    bool latitude;  // read as a latitude, or as a longitude
    // Signed degrees, north and east positive, written as a sum of fractions so that the parts of
    // the text can be recognised.
    double degrees;
  };
  // The sign belongs to the whole angle: -33:52:04 is -(33 + 52/60 + 4/3600), not -33 plus the
  // minutes. A decimal fraction may stand in the last part, as in 35:41.5. The row with º uses the
  // ordinal sign that some keyboards offer in place of the degree sign, and two apostrophes do for
  // the seconds mark. Both 90S and 180:00:00E lie on the limit and are taken.
  const Case cases[] = {
      {"35.68", true, 35.68},
      {"-33.87", true, -33.87},
      {"+12", true, 12},
      {".5", true, 0.5},
      {"51.48N", true, 51.48},
      {"33.5s", true, -33.5},
      {"35:41:00N", true, 35 + 41 / 60.0},
      {"-33:52:04", true, -(33 + 52 / 60.0 + 4 / 3600.0)},
      {"35:41.5", true, 35 + 41.5 / 60},
      {"35 41 07 N", true, 35 + 41 / 60.0 + 7 / 3600.0},
      {"35°41′N", true, 35 + 41 / 60.0},
      {"35°41′07″N", true, 35 + 41 / 60.0 + 7 / 3600.0},
      {"35°41'07\"N", true, 35 + 41 / 60.0 + 7 / 3600.0},
      {"35°41'07''S", true, -(35 + 41 / 60.0 + 7 / 3600.0)},
      {"35º41'N", true, 35 + 41 / 60.0},
      {"35d41m", true, 35 + 41 / 60.0},
      {"35d41mS", true, -(35 + 41 / 60.0)},
      {"90S", true, -90},
      {"139.69", false, 139.69},
      {"0.01W", false, -0.01},
      {"139d41m30s", false, 139 + 41 / 60.0 + 30 / 3600.0},
      {"151°12′E", false, 151.2},
      {"-180", false, -180},
      {"180:00:00E", false, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double degrees = 0;
    std::string why;
    ASSERT_TRUE(c.latitude ? ParseLatitude(c.text, degrees, why)
                           : ParseLongitude(c.text, degrees, why))
        << why;
    // The tolerance allows for rounding when minutes and seconds are added up, which may differ in
    // the last bits from the sums in the table.
    EXPECT_NEAR(degrees, c.degrees, 1e-12);
  }
  // 0x10, 1e1, inf and nan are numbers to strtod, so the parser has to limit the characters
  // itself. Others break the order of the parts: 35.5:30 has a fraction before a further part,
  // 35′41° has its marks reversed, and 35°41′07″12 goes on after the seconds. 35:60 and 35:0:60
  // are well formed but out of range.
  const char* const refused[] = {
      "",       "N",      "0x10",        "1e1",  "inf",         "nan",   "35.5:30",
      "35::41", "35:41:", "35:41:07:01", "35°°", "35′41°",      "--35",  "+-35",
      "-35N",   "35NS",   "35 N N",      "35,5", "35°41′07″12", "35:60", "35:0:60",
  };
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    double degrees = 0;
    std::string why;
    EXPECT_FALSE(ParseLatitude(text, degrees, why));
    // A refusal must come with a reason, as the messages for bad options end in one.
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(ParseLongitude(text, degrees, why));
  }
  // S ends a latitude (the hemisphere) but marks seconds in a longitude, and only after minutes.
  double degrees = 0;
  std::string why;
  // As a latitude this is 35 degrees and 7 minutes south, the minutes going without a mark of
  // their own. As a longitude the same text would be 7 seconds with no minutes before them, hence
  // the refusal below.
  EXPECT_TRUE(ParseLatitude("35d07s", degrees, why));
  EXPECT_NEAR(degrees, -(35 + 7 / 60.0), 1e-12);
  EXPECT_FALSE(ParseLongitude("35d07s", degrees, why));
  // With no minutes before it S cannot mark seconds, and it is no hemisphere of a longitude
  // either.
  EXPECT_FALSE(ParseLongitude("12S", degrees, why));
}

// --centre takes the azimuth as the setup file counts it (from south towards west) or, with N,
// as --ephemeris prints it (from north through east), and hands it on from the south.
TEST(CommandLine, CentreAzimuthInEitherConvention) {
  struct Case {
    const char* text;
    double altitude, azimuth_from_south;
  };
  // An azimuth with N has 180 taken off: 90N gives -90, 270n gives 90, 45.5N gives -134.5. Nothing
  // is wrapped afterwards, so 0N and 360N, the same direction, come out as -180 and 180. A
  // trailing S states the default count from the south.
  const Case cases[] = {
      {"30,-90", 30, -90},  {"30,90S", 30, 90},  {"30,90N", 30, -90},
      {"30,270n", 30, 90},  {"45,0N", 45, -180}, {"45,180N", 45, 0},
      {"45,360N", 45, 180}, {"90,0", 90, 0},     {"0,45.5N", 0, -134.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double altitude = 0, azimuth = 0;
    std::string why;
    ASSERT_TRUE(ParseCentre(c.text, altitude, azimuth, why)) << why;
    EXPECT_DOUBLE_EQ(altitude, c.altitude);
    EXPECT_DOUBLE_EQ(azimuth, c.azimuth_from_south);
  }
  // The limits depend on the letter: without N the azimuth ends at 180, so 190 fails, and with N
  // it runs from 0 to 360, so -1 and 361 fail. E is not a letter for an azimuth, and an altitude
  // alone is not enough.
  for (const char* text : {"30,190", "30,-1N", "30,361N", "91,0", "30,90E", "30", "30,0x10"}) {
    SCOPED_TRACE(text);
    double altitude = 0, azimuth = 0;
    std::string why;
    EXPECT_FALSE(ParseCentre(text, altitude, azimuth, why));
  }
}

// Every option with a value takes it after a blank or after '='.
TEST(CommandLine, ValueAfterAnEqualsSign) {
  Options o;
  std::string error;
  // The split is at the first '=', so the file name a=b.png keeps its own. The minus sign in
  // --lat=-33.87 is part of the value and does not start another option.
  ASSERT_TRUE(ParseCommandLine(Words("--snapshot=a=b.png --date=44BC-03-15 --time=12:00 "
                                     "--lat=-33.87 --lon=151°12′E --centre=30,90N "
                                     "--magnification=2 --screen=ega --data=/"),
                               o, error))
      << error;
  EXPECT_EQ(o.snapshot_file, "a=b.png");
  // A year BC becomes 1 minus its number: 1 - 44 = -43.
  EXPECT_EQ(o.date->year, -43);
  EXPECT_EQ(o.time->hour, 12);
  EXPECT_DOUBLE_EQ(*o.latitude_north_degrees, -33.87);
  EXPECT_DOUBLE_EQ(*o.longitude_east_degrees, 151.2);
  // 90N is counted from the north: 90 - 180 = -90 from the south.
  EXPECT_DOUBLE_EQ(*o.centre_azimuth_degrees, -90);
  EXPECT_EQ(*o.screen_mode, 16);
  EXPECT_EQ(*o.data_dir, "/");
  // '=' only splits a long option; the value of --keys may hold its own.
  ASSERT_TRUE(ParseCommandLine(Words("--headless --keys=A=B --dump-text=x=y.txt"), o, error))
      << error;
  EXPECT_EQ(*o.keys, "A=B");
  EXPECT_EQ(o.dump_text_file, "x=y.txt");
  EXPECT_FALSE(ParseCommandLine(Words("-h=1"), o, error));
}

// Every option is taken in the modes its row names and refused, in one line, in the others,
// whatever the order of the command line.
TEST(CommandLine, OptionsOutsideTheirModesAreRefused) {
  // A value each option takes. An option not named here is tried with its placeholder as the
  // value, and passed over (with a note) when that is no value of it: add it here then.
  const std::map<std::string, std::string> samples = {
      {"--date", "2026-12-22"}, {"--time", "20:00"},      {"--lat", "51N"},
      {"--lon", "0.5W"},        {"--screen", "ega"},      {"--centre", "30,90N"},
      {"--magnification", "2"}, {"--keys", "ESC"},        {"--clock", "2026-12-22T20:00:00"},
      {"--record", "shots"},    {"--dump-text", "s.txt"}, {"--data", "/"},
      {"--zone", "+5:30"},
  };
  const struct {
    // One mode bit. The modes of a table row are a mask of such bits, tested with & below.
    unsigned mode;
    // What to put on the command line to choose the mode; nothing at all means the window.
    const char* words;
    // The mode as the refusal message spells it, so it has to follow the parser's wording.
    const char* name;
  } modes[] = {{kWindowMode, "", "the window"},
               {kHeadlessMode, "--headless", "--headless"},
               {kEphemerisMode, "--ephemeris", "--ephemeris"},
               {kSnapshotMode, "--snapshot a.png", "--snapshot"}};
  for (const OptionRow& row : OptionTable()) {
    // Rows that choose a command are left out: a pair of them, such as --ephemeris with
    // --snapshot, is refused as "cannot be used together" and not with the message checked below.
    if (row.section == OptionSection::Commands || row.command != Command::Interactive) continue;
    std::string option(row.name);
    // An option whose value is optional is tried bare, like a plain flag.
    if (!row.argument.empty() && !OptionValueIsOptional(row)) {
      const auto sample = samples.find(option);
      option += " " + (sample != samples.end() ? sample->second : std::string(row.argument));
      Options o;
      std::string error;
      // Only an error that begins with "invalid " means the placeholder was no value. Another
      // failure, such as the option not being for the window, lets the row go on to the mode
      // checks below.
      if (sample == samples.end() && !ParseCommandLine(Words(option), o, error) &&
          error.rfind("invalid ", 0) == 0) {
        std::printf("note: no sample value for %s in this test\n", std::string(row.name).c_str());
        continue;
      }
    }
    for (const auto& m : modes) {
      // With the option first, the mode is not known until the words after it are read. The
      // refusal names the mode, so it can come only after the whole line has been seen.
      for (bool option_first : {true, false}) {
        // The parentheses build a std::string first; without them m.words + " " would add two
        // character pointers, which does not compile.
        const std::string args = option_first ? option + " " + m.words : m.words + (" " + option);
        SCOPED_TRACE(args);
        Options o;
        std::string error;
        const bool taken = ParseCommandLine(Words(args), o, error);
        // Checked before the result is looked at, so a refused line must leave its mode in the
        // options as well.
        EXPECT_EQ(ModeOfOptions(o), m.mode);
        if ((row.modes & m.mode) != 0) {
          EXPECT_TRUE(taken) << error;
        } else {
          EXPECT_FALSE(taken);
          // rfind with position 0 can match only at the start, which makes it a test for a prefix.
          // The list of modes after "it goes with" is left open.
          EXPECT_EQ(
              error.rfind(std::string(row.name) + " is not for " + m.name + "; it goes with ", 0),
              0u)
              << error;
          EXPECT_EQ(error.find('\n'), std::string::npos);
        }
      }
    }
  }
}

// Dates and times against the calendar: the chart's (Julian before 1582 October 15, no year 0)
// and the PC clock's (Gregorian throughout).
TEST(DateTimeText, RealAndImpossibleDates) {
  struct Case {
    const char* text;
    bool chart, clock;  // taken as a chart date, as a clock date
  };
  // The two calendars part in three places. 1500 is a leap year in the Julian count (divisible by
  // 4) but not in the Gregorian (by 100 and not by 400). October 5 to 14 of 1582 are skipped by
  // the chart and ordinary days to the clock. Years 0 and before are taken by the chart alone,
  // down to -4711. An era may follow the year or the whole date, in either case of letters, but
  // only once and not with a minus sign.
  const Case cases[] = {
      {"2024-02-29", true, true},
      {"2000-02-29", true, true},
      {"2025-02-29", false, false},
      {"1900-02-29", false, false},
      {"2100-02-29", false, false},
      {"2026-02-30", false, false},
      {"2026-04-31", false, false},
      {"2026-12-31", true, true},
      {"2026-13-01", false, false},
      {"2026-00-10", false, false},
      {"2026-01-00", false, false},
      {"2026-1-5", true, true},
      {"1500-02-29", true, false},
      {"1582-10-04", true, true},
      {"1582-10-05", false, true},
      {"1582-10-14", false, true},
      {"1582-10-15", true, true},
      // Astronomical years: 0 is 1 BC, a Julian leap year; -1 is 2 BC.
      {"0-06-01", true, false},
      {"0-02-29", true, false},
      {"-1-02-29", false, false},
      {"-4-02-29", true, false},
      {"-4711-01-01", true, false},
      {"-4712-12-31", false, false},
      // Years with an era.
      {"44BC-03-15", true, false},
      {"44 BCE-03-15", true, false},
      {"44-03-15 bc", true, false},
      {"1 BC-02-29", true, false},
      {"4712BC-01-01", true, false},
      {"4713BC-12-31", false, false},
      {"2026-01-01 AD", true, true},
      {"2026 CE-01-01", true, true},
      {"0BC-01-01", false, false},
      {"-44BC-03-15", false, false},
      {"44BC-03-15 BC", false, false},
      {"44BCBC-03-15", false, false},
      {"9999-12-31", true, true},
      {"10000-01-01", false, false},
      {"2026-02", false, false},
      {"2026-02-03-04", false, false},
      {"+2026-02-03", false, false},
      {"2026--02-03", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CivilDate date;
    std::string why;
    EXPECT_EQ(ParseDate(c.text, DateCalendar::Chart, date, why), c.chart) << why;
    EXPECT_EQ(ParseDate(c.text, DateCalendar::PcClock, date, why), c.clock) << why;
  }
}

TEST(DateTimeText, TimesOfDay) {
  struct Case {
    const char* text;
    bool ok;
    // Compared for accepted times only; the zeros in the refused rows are fillers.
    int hour, minute, second;
  };
  // Seconds may be left out but minutes may not, so 7:05 passes and 12 fails. Neither 24:00:00 nor
  // a leap second 60 is taken. 12:3O ends in the letter O, not in a zero.
  const Case cases[] = {
      {"00:00:00", true, 0, 0, 0},  {"23:59:59", true, 23, 59, 59}, {"7:05", true, 7, 5, 0},
      {"24:00:00", false, 0, 0, 0}, {"23:60:00", false, 0, 0, 0},   {"23:59:60", false, 0, 0, 0},
      {"-1:00:00", false, 0, 0, 0}, {"12", false, 0, 0, 0},         {"12:00:00:00", false, 0, 0, 0},
      {"12:3O", false, 0, 0, 0},    {"", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CivilTime time;
    std::string why;
    // An ASSERT, because after a wrong verdict the fields below would mean nothing.
    ASSERT_EQ(ParseTimeOfDay(c.text, time, why), c.ok) << why;
    if (!c.ok) continue;
    EXPECT_EQ(time.hour, c.hour);
    EXPECT_EQ(time.minute, c.minute);
    EXPECT_EQ(time.second, c.second);
  }
}

TEST(DateTimeText, DateAndTimeJoinedByT) {
  struct Case {
    const char* text;
    bool ok;
  };
  // The separator is a capital T and nothing else, with text needed on both sides. Each side keeps
  // the freedom of its own parser, so 1988-3-2T1:30 passes with short numbers and no seconds. A
  // trailing Z is refused.
  const Case cases[] = {
      {"2026-12-22T20:00:00", true},
      {"1988-3-2T1:30", true},
      {"1988-03-02 01:30:00", false},
      {"1988-03-02t01:30:00", false},
      {"tomorrow", false},
      {"T12:00:00", false},
      {"2026-12-22T", false},
      {"2026-12-22T20:00:00Z", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CivilDateTime moment;
    std::string why;
    EXPECT_EQ(ParseDateTime(c.text, DateCalendar::PcClock, moment, why), c.ok) << why;
  }
  CivilDateTime moment;
  std::string why;
  // The six numbers all differ, so two fields swapped by mistake would show.
  ASSERT_TRUE(ParseDateTime("1988-03-02T01:30:07", DateCalendar::PcClock, moment, why));
  EXPECT_EQ(moment.date.year, 1988);
  EXPECT_EQ(moment.date.month, 3);
  EXPECT_EQ(moment.date.day, 2);
  EXPECT_EQ(moment.time.hour, 1);
  EXPECT_EQ(moment.time.minute, 30);
  EXPECT_EQ(moment.time.second, 7);
}

TEST(DateTimeText, ErasGiveAstronomicalYears) {
  struct Case {
    const char* text;
    int year;
  };
  // A BC year n is stored as 1 - n: 1 BC is 0, 44 BC is -43, 4712 BC is -4711. AD leaves the
  // number as it is, and leading zeros do not matter.
  const Case cases[] = {{"44BC-03-15", -43},  {"44 BCE-03-15", -43},   {"44-03-15 BC", -43},
                        {"1BC-01-01", 0},     {"-43-03-15", -43},      {"2026 AD-01-01", 2026},
                        {"-0043-03-15", -43}, {"4712 BC-01-01", -4711}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CivilDate date;
    std::string why;
    ASSERT_TRUE(ParseDate(c.text, DateCalendar::Chart, date, why)) << why;
    EXPECT_EQ(date.year, c.year);
  }
  // The chart counts 1 BC as -1, 44 BC as -44.
  EXPECT_EQ(HistoricalYear(0), -1);
  // Years up to 0 move down by one, -43 - 1 = -44, because the historical count has no year 0;
  // positive years stay.
  EXPECT_EQ(HistoricalYear(-43), -44);
  EXPECT_EQ(HistoricalYear(1), 1);
}

// --help is printed from the table in the two-column form that help2man reads: every option,
// its value and its description on a line of its own, each section under its heading.
TEST(CommandLine, HelpShowsEveryOptionOfTheTable) {
  const std::string help = UsageText();
  EXPECT_EQ(help.rfind("Usage: zodique [options]\n", 0), 0u);
  for (const OptionRow& row : OptionTable()) {
    SCOPED_TRACE(std::string(row.name));
    // The line break and two blanks tie the match to the start of an indented line, so a mention
    // of the option inside another description is not taken for its own entry.
    std::string label = "\n  " + std::string(row.name);
    // An argument that begins with '[' is joined straight to the name; another kind has one blank
    // before it.
    if (!row.argument.empty())
      label += (row.argument[0] == '[' ? "" : " ") + std::string(row.argument);
    // A description may run over several lines and its first one stands beside the option. Without
    // a line break find gives npos, and substr then takes the whole text.
    const std::string first_help_line(row.help.substr(0, row.help.find('\n')));
    // The blank after the label keeps a longer name with the same beginning from matching.
    const auto at = help.find(label + " ");
    ASSERT_NE(at, std::string::npos);
    // The match itself starts with a line break, so the search for the end of the line begins one
    // character later.
    const auto line_end = help.find('\n', at + 1);
    const std::string line = help.substr(at + 1, line_end - at - 1);
    // At least two blanks must part the label from the description; a single one would run the
    // columns together.
    EXPECT_NE(line.find(std::string(label.substr(1)) + "  "), std::string::npos) << line;
    EXPECT_EQ(line.substr(line.size() - first_help_line.size()), first_help_line);
    const std::string heading(OptionSectionHeading(row.section));
    if (!heading.empty()) {
      // A missing heading fails here too, since npos is greater than any position found.
      EXPECT_LT(help.find("\n" + heading + "\n"), at);
    }
    // The parser knows every row by its name and its other spelling.
    for (std::string_view name : {row.name, row.alias}) {
      if (name.empty()) continue;
      Options o;
      std::string error;
      // The result is ignored on purpose: an option alone may fail for want of a value or for its
      // mode, and what counts is that its name is known.
      ParseCommandLine({std::string(name)}, o, error);
      EXPECT_EQ(error.find("unknown option"), std::string::npos) << error;
    }
  }
  EXPECT_NE(help.find("setup folder ('' turns this off); it must exist\n"), std::string::npos);
  // The year numbering is said.
  EXPECT_NE(help.find("0 is 1 BC"), std::string::npos);
}

// The program itself, run in every mode with an impossible date or time: one line on the
// standard error, nothing else, and exit status 2, before any window, file or clock is touched.
class ImpossibleDateRun : public testing::Test {
 protected:
  // Exit status of the program run in the scratch folder with no display.
  int Run(const std::string& arguments) {
    // With both displays empty and the dummy driver no real window can open. timeout ends a run
    // that hangs after ten seconds with status 124, which then fails the check for 2.
    return test_run::RunZodiqueIn(dir_.path(),
                                  "DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER=dummy timeout 10",
                                  arguments + " >out.txt 2>err.txt");
  }

  // GoogleTest builds a new fixture for each test, but the runs inside one test share this folder.
  // out.txt and err.txt are overwritten by every run, while another file left by one run would
  // still be found after the next.
  test_files::TempFolder dir_;
};

TEST_F(ImpossibleDateRun, ExitsWithStatus2AndOneLineInEveryMode) {
  const char* const modes[] = {"", "--headless --keys ESC", "--ephemeris", "--snapshot sky.png"};
  // --clock does not go with --ephemeris or --snapshot, yet the message must still begin with
  // "invalid": a bad value is reported ahead of a wrong mode.
  const char* const bad_values[] = {
      "--date 2026-02-30",
      "--date 2026-13-01",
      "--date 2025-02-29",
      "--date 1582-10-10",
      "--date 0BC-01-01",
      "--lat 91N",
      "--lon 0x10E",
      "--time 24:00:00",
      "--time 23:59:60",
      "--clock 2026-02-30T12:00:00",
      "--clock 2026-13-01T00:00:00",
      "--clock 2025-02-29T00:00:00",
      "--clock 2026-03-01T24:00:00",
  };
  for (const char* mode : modes) {
    for (const char* bad : bad_values) {
      const std::string arguments = std::string(mode) + " " + bad;
      SCOPED_TRACE(arguments);
      EXPECT_EQ(Run(arguments), 2);
      ASSERT_FALSE(dir_.path().empty());
      const std::string err = test_files::FileContents(dir_ / "err.txt");
      EXPECT_EQ(err.rfind("zodique: invalid --", 0), 0u) << err;
      // The first line break is the last character, so there is exactly one line. An empty text
      // would pass here, as size() - 1 wraps round to npos, but it fails the check above.
      EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
      EXPECT_EQ(test_files::FileContents(dir_ / "out.txt"), "");
      EXPECT_FALSE(std::filesystem::exists(dir_ / "sky.png"));
      EXPECT_FALSE(std::filesystem::exists(dir_ / "setup.zdq"));
    }
  }
}

// Options that have no effect in a mode stop the program there, before it writes anything: one
// line on the standard error and exit status 2.
TEST_F(ImpossibleDateRun, OptionsOutsideTheirModeExitWithStatus2AndOneLine) {
  // Three kinds of refusal share this list: an option outside its mode, two modes at once, and a
  // --data folder that does not exist. Their messages begin with the option itself, not with
  // "invalid", which is what the prefix check below relies on.
  const char* const refused[] = {
      "--ephemeris --clock 2026-12-22T20:00:00",
      "--ephemeris --keys ESC",
      "--ephemeris --dump-text s.txt",
      "--ephemeris --record shots",
      "--ephemeris --screen ega",
      "--ephemeris --scales",
      "--snapshot sky.png --clock 2026-12-22T20:00:00",
      "--snapshot sky.png --keys ESC",
      "--snapshot sky.png --dump-text s.txt",
      "--snapshot sky.png --record shots",
      "--snapshot sky.png --json",
      "--snapshot sky.png --headless",
      "--keys ESC",
      "--record shots",
      "--headless --native",
      "--headless --json --keys ESC",
      "--ephemeris --data missing-folder",
      "--headless --keys ESC --data missing-folder",
  };
  for (const char* arguments : refused) {
    SCOPED_TRACE(arguments);
    EXPECT_EQ(Run(arguments), 2);
    const std::string err = test_files::FileContents(dir_ / "err.txt");
    EXPECT_EQ(err.rfind("zodique: --", 0), 0u) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    EXPECT_EQ(test_files::FileContents(dir_ / "out.txt"), "");
    // The files and the folder that the refused lines name as output, and the setup file; finding
    // one would mean that the program had begun its work before refusing.
    for (const char* name : {"sky.png", "setup.zdq", "s.txt", "shots"})
      EXPECT_FALSE(std::filesystem::exists(dir_ / name)) << name;
  }
}

}  // namespace
}  // namespace zq
