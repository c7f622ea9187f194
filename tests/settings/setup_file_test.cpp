// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/setup_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <random>
#include <sstream>
#include <string>

#include "core/program_state.h"
#include "pc/clock.h"
#include "test_files.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

using test_files::EntryCount;
using test_files::FileContents;
using test_files::WriteFile;

// Checks the setup text in both directions, first on strings in memory and then on files in a
// fresh current directory. Text goes through SetDefaultSetup and ReadSetup into the block
// setup_values; ApplySetupValues carries the block over to the working settings, and SetupText
// writes from those, not from the block. A test of parsing therefore looks at the block after
// Read, while a test of writing must apply the block first or set the working settings itself. All
// of this is global state, so the fixture resets it before each test.
constexpr double kPi = std::numbers::pi;
// The working angles are in radians and the file's are in degrees, so expected values are
// multiplied by this.
constexpr double kDeg = kPi / 180.0;

// Starts from the defaults, so nothing from an earlier call remains in the block. It stops short
// of ApplySetupValues: the working settings do not follow until a test applies the block.
void Read(const std::string& text) {
  SetDefaultSetup();
  ReadSetup(text);
}

// The setup file the working settings give, after reading `text` and applying it.
std::string RoundTrip(const std::string& text) {
  // The order matters: without the apply step, SetupText would still write the working settings
  // from before the reading.
  Read(text);
  ApplySetupValues();
  return SetupText();
}

// The settings block as one line of text, so that a comparison prints every field that
// differed.
std::string Describe(const SetupValues& v) {
  // to_chars gives the shortest digits that read back as the same value, so two magnifications
  // that differ only slightly still print differently, where a stream would round both to six
  // digits. It writes no terminator; one byte is held back for it.
  char magnification[32];
  *std::to_chars(magnification, magnification + sizeof magnification - 1, v.magnification).ptr =
      '\0';
  std::ostringstream out;
  // The braces turn the small flags into int, since a byte-wide value streamed as it stands comes
  // out as a character. The zone's minutes and name are not in this text, so tests that concern
  // them compare those fields directly.
  out << "interval " << v.interval << ", start_now " << int{v.start_now} << ", date " << v.year
      << "-" << v.month << "-" << v.day << ", zone " << v.time_zone << ", time " << v.hour << ":"
      << v.minute << ":" << v.second << ", autorepeat " << int{v.autorepeat} << ", step "
      << v.step_days << "d " << v.step_hours << "h " << v.step_minutes << "m, centre "
      << v.centre_altitude << " " << v.centre_azimuth << ", magnification " << magnification
      << ", latitude " << v.latitude_degrees << " " << v.latitude_minutes << " "
      << v.latitude_seconds << ", longitude " << v.longitude_degrees << " " << v.longitude_minutes
      << " " << v.longitude_seconds << ", brightest " << v.brightest << ", dimmest " << v.dimmest
      << ", screen " << v.screen_type << ", EGA memory " << v.ega_memory_k << "K, scales "
      << int{v.scales} << ", shade " << v.scale_shade;
  return out.str();
}

// The classic program's defaults: redraw every second on the PC clock (else 1 June 1987,
// 12:00:00 UT, repeating by one minute), the chart centre at the zenith at magnification 1.2,
// at latitude and longitude 0, stars of magnitude 0 and brighter largest and down to 8 drawn,
// the CGA 640 x 200 screen, 256K of EGA memory, no scales, dark shade.
const char* const kClassicDefaults =
    "interval 1, start_now 1, date 1987-6-1, zone 0, time 12:0:0, autorepeat 1, step 0d 0h 1m, "
    "centre 90 0, magnification 1.2, latitude 0 0 0, longitude 0 0 0, brightest 0, dimmest 8, "
    "screen 6, EGA memory 256K, scales 0, shade 1";

class SetupFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
};

TEST_F(SetupFileTest, EmptyFileLeavesEveryDefault) {
  // Values other than the defaults are put in first, so that the checks below show Read setting
  // them and not merely the reset of the fixture.
  setup_values.interval = 9;
  screen_width = 320;
  no_star_colours = 1;
  Read("");
  EXPECT_EQ(Describe(setup_values), kClassicDefaults);
  EXPECT_EQ(screen_width, 640);
  EXPECT_EQ(screen_height, 200);
  EXPECT_EQ(pixel_aspect, 0.4600000000000364L);
  EXPECT_EQ(no_star_colours, 0);
  EXPECT_EQ(quit_requested, 0);
  // Applied and written, the defaults give the classic program's first setup file.
  ApplySetupValues();
  // The minute step of the defaults is not in this text, because a setup that starts at the
  // present time writes autorepeat without steps. The magnification has one decimal and fills at
  // least four places, hence the two blanks before 1.2 but one before 10.5.
  EXPECT_EQ(SetupText(),
            "latitude= 0 0 0\nlongitude= 0 0 0\nscales=off dark\nstart=now\ntime-zone= 0\n"
            "autorepeat=on\ninterval= 1\nbrightest= 0\ndimmest= 8\ncga-mono\ncentre= 90 0\n"
            "magnification=  1.2\n");
}

TEST_F(SetupFileTest, EachKeywordSetsItsFields) {
  struct Case {
    const char* text;
    // Runs after the case's text has been read, and looks only at the fields that text should have
    // set.
    std::function<void()> check;
  };
  // A reference, not a copy: the lambdas are made before any text is read and must see the block
  // as each Read leaves it.
  const SetupValues& v = setup_values;
  const Case cases[] = {
      {"start=on 1999 12 31 23 59 58\n",
       [&] {
         EXPECT_EQ(v.start_now, 0);
         EXPECT_EQ(v.year, 1999);
         EXPECT_EQ(v.month, 12);
         EXPECT_EQ(v.day, 31);
         EXPECT_EQ(v.hour, 23);
         EXPECT_EQ(v.minute, 59);
         EXPECT_EQ(v.second, 58);
       }},
      {"start=on 2000 1 1 0 0 0\nstart=now\n", [&] { EXPECT_EQ(v.start_now, 1); }},
      {"autorepeat=off\n", [&] { EXPECT_EQ(v.autorepeat, 0); }},
      {"autorepeat=off\nautorepeat=on\n", [&] { EXPECT_EQ(v.autorepeat, 1); }},
      {"latitude= 51 28 38\nlongitude= -0 -0 -5\n",
       [&] {
         EXPECT_EQ(v.latitude_degrees, 51);
         EXPECT_EQ(v.latitude_minutes, 28);
         EXPECT_EQ(v.latitude_seconds, 38);
         // An integer has no negative zero, so "-0 -0 -5" keeps its sign only in the seconds.
         EXPECT_EQ(v.longitude_degrees, 0);
         EXPECT_EQ(v.longitude_minutes, 0);
         EXPECT_EQ(v.longitude_seconds, -5);
       }},
      {"interval= 30\nbrightest= -1\ndimmest= 6\ntime-zone= -5\n",
       [&] {
         EXPECT_EQ(v.interval, 30);
         EXPECT_EQ(v.brightest, -1);
         EXPECT_EQ(v.dimmest, 6);
         EXPECT_EQ(v.time_zone, -5);
       }},
      {"centre= -10 -90\n",
       [&] {
         // The altitude is held to 0 to 90, so -10 becomes 0, while the azimuth of -90 is kept
         // with its sign.
         EXPECT_EQ(v.centre_altitude, 0);
         EXPECT_EQ(v.centre_azimuth, -90);
       }},
      {"magnification= 2.5e0\n", [&] { EXPECT_DOUBLE_EQ(v.magnification, 2.5); }},
      {"no_star_colours\n", [&] { EXPECT_EQ(no_star_colours, 1); }},
      {"cga-colour\n",
       [&] {
         // A screen keyword sets more than the mode number: the width, height and pixel aspect of
         // the screen change with it.
         EXPECT_EQ(v.screen_type, 4);
         EXPECT_EQ(screen_width, 320);
         EXPECT_EQ(screen_height, 200);
         EXPECT_EQ(pixel_aspect, 0.9200000000000728L);
       }},
      {"ega\ncga-mono\n", [&] { EXPECT_EQ(v.screen_type, 6); }},
      {"ecd-200\n",
       [&] {
         EXPECT_EQ(v.screen_type, 14);
         EXPECT_EQ(screen_height, 200);
         EXPECT_EQ(pixel_aspect, 0.4600000000000364L);
       }},
      {"ega-mono\n",
       [&] {
         EXPECT_EQ(v.screen_type, 15);
         EXPECT_EQ(screen_height, 350);
         EXPECT_EQ(pixel_aspect, 0.75L);
       }},
      {"ega\n", [&] { EXPECT_EQ(v.screen_type, 16); }},
      // Keywords are exact: letter case, a blank before the "=", unknown words.
      {"EGA\nInterval= 5\ninterval = 5\nlatitude=5 0 0\nhello world\n",
       [&] { EXPECT_EQ(Describe(v), kClassicDefaults); }},
      // A token keeps 20 characters, so a longer one matches no keyword.
      {"cga-colourcga-colourcga-colour\nmagnification=xxxxxxxxxx 7\n",
       [&] { EXPECT_EQ(Describe(v), kClassicDefaults); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ResetProgramState();
    Read(c.text);
    c.check();
  }
}

TEST_F(SetupFileTest, ScalesTakeAnOptionalShadeWord) {
  struct Case {
    const char* text;
    uint8_t scales;
    int16_t shade;
  };
  // The shade is 1 for dark and 2 for light. Each scales line sets it anew: a missing or unknown
  // word, or one in the wrong letter case, gives dark, so "scales=off" after "scales=on light"
  // ends with 1, not 2. Words after the shade are passed over, and the last line needs no line
  // end.
  const Case cases[] = {{"scales=on\n", 1, 1},
                        {"scales=on light\n", 1, 2},
                        {"scales=on dark\n", 1, 1},
                        {"scales=off light\n", 0, 2},
                        {"scales=on bright\n", 1, 1},
                        {"scales=on Light\n", 1, 1},
                        {"scales=on light extra\n", 1, 2},
                        {"scales=on light", 1, 2},
                        {"scales=on light\nscales=off\n", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Read(c.text);
    EXPECT_EQ(setup_values.scales, c.scales);
    EXPECT_EQ(setup_values.scale_shade, c.shade);
  }
}

TEST_F(SetupFileTest, RepeatStepsAreReadOnlyAfterAStartLine) {
  // The lines are taken in order. When autorepeat is met here no start=on has been read yet, so
  // its "0 1 0" is passed over and the default step of one minute stays, though the start line
  // that follows does take effect.
  Read("autorepeat=on 0 1 0\nstart=on 1990 1 2 3 4 5\n");
  EXPECT_EQ(setup_values.step_days, 0);
  EXPECT_EQ(setup_values.step_hours, 0);
  EXPECT_EQ(setup_values.step_minutes, 1);
  EXPECT_EQ(setup_values.start_now, 0);

  // The same two lines the other way round: the steps now count, giving one hour and no minutes.
  Read("start=on 1990 1 2 3 4 5\nautorepeat=on 0 1 0\n");
  EXPECT_EQ(setup_values.step_hours, 1);
  EXPECT_EQ(setup_values.step_minutes, 0);

  // A start line of the other kind does not open the steps: "2 3 4" is ignored and the default
  // remains.
  Read("start=now\nautorepeat=on 2 3 4\n");
  EXPECT_EQ(setup_values.step_days, 0);
  EXPECT_EQ(setup_values.step_minutes, 1);
}

TEST_F(SetupFileTest, SouthernLatitudeReadsAndWritesBackTheSame) {
  // The sign stands on the degrees alone and holds for the whole angle: -33 52 0 means -(33 +
  // 52/60), about -33.87 degrees, not -33 + 52/60.
  Read("latitude= -33 52 0\n");
  EXPECT_EQ(setup_values.latitude_degrees, -33);
  EXPECT_EQ(setup_values.latitude_minutes, 52);
  EXPECT_EQ(setup_values.latitude_seconds, 0);
  ApplySetupValues();
  EXPECT_NEAR(latitude, -(33 + 52.0 / 60) * kDeg, 1e-12);
  EXPECT_EQ(SetupText().substr(0, 19), "latitude= -33 52 0\n");
}

TEST_F(SetupFileTest, AnglesBetweenMinusOneAndZeroDegreesKeepTheirSign) {
  struct Case {
    double degrees;
    const char* line;
  };
  // With whole degrees the sign goes on the degrees only, as in "-1 0 1". Below one degree there
  // is no number in front to carry it, so every part that is not zero gets it: -59'59" is written
  // "0 -59 -59". Without that, -0.5 would read back as +0.5.
  const Case cases[] = {{-0.5, "latitude= 0 -30 0\n"},
                        {-10.0 / 3600, "latitude= 0 0 -10\n"},
                        {-(59 + 59.0 / 60) / 60, "latitude= 0 -59 -59\n"},
                        {-(1 + 1.0 / 3600), "latitude= -1 0 1\n"},
                        {0.5, "latitude= 0 30 0\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The working angles are set directly, since SetupText reads these and not the block.
    latitude = c.degrees * kDeg;
    longitude = c.degrees * kDeg;
    const std::string text = SetupText();
    // Only the first line, the latitude, is compared as text; the longitude is checked through the
    // reading back below.
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), c.line);
    Read(text);
    ApplySetupValues();
    // The file holds whole seconds of arc, so rounding may move an angle by up to half a second.
    EXPECT_NEAR(latitude / kDeg, c.degrees, 0.5 / 3600);
    EXPECT_NEAR(longitude / kDeg, c.degrees, 0.5 / 3600);
  }
}

TEST_F(SetupFileTest, CentreIsClampedWhenReadAndWhenWritten) {
  // The two limits act at different times: the altitude 95 is cut to 90 on reading, but the
  // azimuth 200 stays in the block and becomes 180 only on the way to the file.
  Read("centre= 95 200\n");
  EXPECT_EQ(setup_values.centre_altitude, 90);
  EXPECT_EQ(setup_values.centre_azimuth, 200);
  ApplySetupValues();
  EXPECT_NE(SetupText().find("\ncentre= 90 180\n"), std::string::npos);
}

TEST_F(SetupFileTest, ClockModeSavesStartNowZoneAndRepeatWithoutSteps) {
  // A zone other than 0 shows that the line carries the working value and not a fixed default.
  Read("time-zone= -5\n");
  ApplySetupValues();
  EXPECT_EQ(SetupText(),
            "latitude= 0 0 0\n"
            "longitude= 0 0 0\n"
            "scales=off dark\n"
            "start=now\n"
            "time-zone= -5\n"
            "autorepeat=on\n"
            "interval= 1\n"
            "brightest= 0\n"
            "dimmest= 8\n"
            "cga-mono\n"
            "centre= 90 0\n"
            "magnification=  1.2\n");
}

TEST_F(SetupFileTest, FixedStartSavesDateTimeAndSteps) {
  const std::string text =
      "latitude= 51 28 38\n"
      "longitude= -122 25 9\n"
      "scales=on light\n"
      "start=on 2026 3 20 14 45 30\n"
      "autorepeat=on 1 2 30\n"
      "interval= 5\n"
      "brightest= -1\n"
      "dimmest= 6\n"
      "ega\n"
      "centre= 45 -135\n"
      "magnification= 10.5\n"
      "no_star_colours\n";
  // The text has the writer's own order and spacing, so it must come back byte for byte.
  EXPECT_EQ(RoundTrip(text), text);
  // The working settings are written, not the settings block.
  obs_second = 30.5;  // halves go to the even neighbour
  // 46.5 is written as 46, where rounding halves upwards would give 47.
  obs_minute = 46.5;
  autorepeat = 0;
  magnification = 123.45;
  const std::string written = SetupText();
  // The line feed in front of each searched text ties the match to the start of a line.
  EXPECT_NE(written.find("\nstart=on 2026 3 20 14 46 30\n"), std::string::npos) << written;
  EXPECT_NE(written.find("\nautorepeat=off\n"), std::string::npos);
  EXPECT_NE(written.find("\nmagnification= 123.5\n"), std::string::npos) << written;
  // The time zone is saved only in clock mode.
  EXPECT_EQ(written.find("time-zone="), std::string::npos);
}

TEST_F(SetupFileTest, UnreadableValueEndsTheReading) {
  // In turn: no number, a number beyond 16 bits signed, one beyond a double, a fraction for a
  // whole number, a letter stuck to a number, and no value on the line. In the last case the
  // search goes on to the next line, meets "dimmest=" and fails there.
  const char* texts[] = {"interval= 5\nbrightest= x\ndimmest= 3\n",
                         "interval= 5\nbrightest= 40000\ndimmest= 3\n",
                         "interval= 5\nmagnification= 1e400\ndimmest= 3\n",
                         "interval= 5\nbrightest= 2.5\ndimmest= 3\n",
                         "interval= 5\nlatitude= 10 20x 30\ndimmest= 3\n",
                         "interval= 5\nbrightest=\ndimmest= 3\n"};  // the value is looked
                                                                    // for on the next line
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    Read(text);
    // What was read before the bad value is kept; what follows it is never reached, so dimmest is
    // still the default 8 and not 3.
    EXPECT_EQ(setup_values.interval, 5);
    EXPECT_EQ(setup_values.dimmest, 8);
  }
}

// The reading tells where it stopped: the line and its text.
TEST_F(SetupFileTest, ReadingTellsWhereItStopped) {
  SetDefaultSetup();
  // The second line has the letter O in "3O", not a zero. The result gives the line counted from
  // 1, with CR LF as one line end, and its text without the CR.
  const SetupReadResult short_read = ReadSetup("latitude= 51 0 0\r\nlongitude= -11 3O 0\r\nega\n");
  EXPECT_FALSE(short_read.complete);
  EXPECT_EQ(short_read.line, 2);
  EXPECT_EQ(short_read.text, "longitude= -11 3O 0");
  EXPECT_EQ(setup_values.latitude_degrees, 51);
  // The ega line comes after the stop, so the screen type is not 16.
  EXPECT_NE(setup_values.screen_type, 16);
  // A last line without a line end still counts as a complete reading.
  EXPECT_TRUE(ReadSetup("latitude= 51 0 0\nega").complete);
  EXPECT_TRUE(ReadSetup("").complete);
}

// The zone's minutes and name are lines of their own, which the classic reader passes over;
// the minutes are written with the time-zone line (clock mode), the name always.
TEST_F(SetupFileTest, ZoneMinutesAndNamesAreReadAndWrittenBack) {
  struct Case {
    const char* text;
    const char* written;  // the zone lines of the file written back; "" for none
    int working_hours, working_minutes;
  };
  // Minutes are held to 59, so 75 becomes 59. A known name overrides the numbers: Asia/Kolkata
  // turns a zone of 2 into 5 hours 30 minutes, and these are then written. With a set date the
  // name gives the offset of that date, 1 hour for Paris in January and 2 in July. The named cases
  // need the computer's zone data.
  const Case cases[] = {
      {"start=now\ntime-zone= 5\ntime-zone-minutes= 30\n", "time-zone= 5\ntime-zone-minutes= 30\n",
       5, 30},
      {"start=now\ntime-zone= -3\ntime-zone-minutes= -30\n",
       "time-zone= -3\ntime-zone-minutes= -30\n", -3, -30},
      {"start=now\ntime-zone-minutes= 75\n", "time-zone= 0\ntime-zone-minutes= 59\n", 0, 59},
      {"start=now\ntime-zone= 2\ntime-zone-name= Asia/Kolkata\n",
       "time-zone= 5\ntime-zone-minutes= 30\ntime-zone-name= Asia/Kolkata\n", 5, 30},
      // A set time keeps no zone line but the name; the offset is that of the chart's date.
      {"start=on 2026 1 15 12 0 0\ntime-zone-name= Europe/Paris\n",
       "time-zone-name= Europe/Paris\n", 1, 0},
      {"start=on 2026 7 15 12 0 0\ntime-zone-name= Europe/Paris\n",
       "time-zone-name= Europe/Paris\n", 2, 0},
      // A name this computer does not know is passed over.
      {"start=now\ntime-zone= 4\ntime-zone-name= Nowhere/City\n", "time-zone= 4\n", 4, 0},
      {"start=now\ntime-zone= 4\ntime-zone-name= ../../etc/passwd\n", "time-zone= 4\n", 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string written = RoundTrip(c.text);
    EXPECT_EQ(time_zone, c.working_hours);
    EXPECT_EQ(zone_minutes, c.working_minutes);
    std::string zone_lines;
    std::istringstream in(written);
    for (std::string line; std::getline(in, line);) {
      // rfind with position 0 matches only at the start of the line, so this gathers the three
      // kinds of zone line in the order written.
      if (line.rfind("time-zone", 0) == 0) zone_lines += line + "\n";
    }
    EXPECT_EQ(zone_lines, c.written) << written;
    // The written text must be stable: the hours and minutes taken from a name, read again beside
    // that name, give the same lines.
    EXPECT_EQ(RoundTrip(written), written);
  }
}

TEST_F(SetupFileTest, MissingValueAtTheEndOfTheFileIsZero) {
  // The end of the text differs from an unreadable value: the missing number counts as 0 and
  // overwrites the default, and the reading does not fail.
  Read("dimmest= 4\ninterval=");
  EXPECT_EQ(setup_values.interval, 0);
  EXPECT_EQ(setup_values.dimmest, 4);
  // The fields left out become 0 one by one, so day 0 stands beside year 1990 and month 5.
  Read("start=on 1990 5\n");
  EXPECT_EQ(setup_values.year, 1990);
  EXPECT_EQ(setup_values.month, 5);
  EXPECT_EQ(setup_values.day, 0);
  EXPECT_EQ(setup_values.second, 0);
}

// A date beyond the calendar the chart keeps to reads as its nearest end; a date within it,
// however odd, as it stands.
TEST_F(SetupFileTest, DateBeyondTheCalendarReadsAsItsNearestEnd) {
  struct Case {
    const char* line;
    int year, month, day;
  };
  // The calendar runs from -4712-1-1 to 9999-12-31, compared by year, then month, then day. So
  // 9999 12 32 is past the end and is cut to the 31st, while 1987 13 40 lies between the ends and
  // is kept, though no such day exists.
  const Case cases[] = {
      {"start=on -13853 -3 -20 20 0 0\n", -4712, 1, 1},
      {"start=on -32768 -32768 -32768 0 0 0\n", -4712, 1, 1},
      {"start=on -4713 12 31 0 0 0\n", -4712, 1, 1},
      {"start=on 10000 1 1 0 0 0\n", 9999, 12, 31},
      {"start=on 32767 32767 32767 0 0 0\n", 9999, 12, 31},
      {"start=on 9999 12 32 0 0 0\n", 9999, 12, 31},
      {"start=on -4712 1 1 0 0 0\n", -4712, 1, 1},
      {"start=on 9999 12 31 0 0 0\n", 9999, 12, 31},
      {"start=on 1987 13 40 0 0 0\n", 1987, 13, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Read(c.line);
    EXPECT_EQ(setup_values.year, c.year);
    EXPECT_EQ(setup_values.month, c.month);
    EXPECT_EQ(setup_values.day, c.day);
  }
}

TEST_F(SetupFileTest, DosAndOldMacLineEndsReadAsLineFeeds) {
  const std::string text =
      "latitude= -33 52 0\nscales=on light\nstart=on 1990 1 2 3 4 5\nautorepeat=on 0 2 0\n"
      "interval=\n7\nega\nmagnification= 3.5\n";
  auto with_line_end = [&](const std::string& end) {
    std::string out;
    // Both arms must be strings, so the single character is wrapped in one.
    for (char c : text) out += c == '\n' ? end : std::string(1, c);
    return out;
  };
  Read(text);
  // A copy is needed, as the readings below overwrite the global block.
  const SetupValues lf = setup_values;
  // The 7 stands on the line after "interval=", so a line end may separate a keyword from its
  // value; the CR forms must do the same.
  EXPECT_EQ(lf.interval, 7);
  EXPECT_EQ(lf.scale_shade, 2);
  EXPECT_EQ(lf.screen_type, 16);
  for (const char* end : {"\r\n", "\r"}) {
    Read(with_line_end(end));
    // end[1] is the line feed of CR LF, or the terminating zero of a lone CR, which picks the name
    // for the message.
    EXPECT_EQ(Describe(setup_values), Describe(lf)) << (end[1] ? "CR LF" : "CR");
  }
}

TEST_F(SetupFileTest, AnyBytesAreReadWithoutHarm) {
  // The fixed seed gives the same bytes in every run, so a failure can be repeated.
  std::mt19937 random(99);
  std::string garbage(100000, '\0');
  for (char& c : garbage) c = static_cast<char>(random() & 0xff);
  // The strings that hold a zero byte are given a length, since without it the constructor would
  // stop at that byte.
  const std::string fixtures[] = {garbage,
                                  std::string(4000, '\0'),
                                  std::string(1 << 20, 'x') + "\nega\n",
                                  "interval= " + std::string(1 << 20, '7') + "\n",
                                  std::string("ega\0\n", 5),
                                  "\r\r\r\n\n"};
  // Nothing is checked here: the readings only have to come to an end without a crash.
  for (const std::string& bytes : fixtures) Read(bytes);
  // A word of a million characters is skipped as one unknown token, and the keyword on the next
  // line still takes effect.
  Read(std::string(1 << 20, 'x') + "\nega\n");
  EXPECT_EQ(setup_values.screen_type, 16);
  // The length 16 covers the whole literal, zero byte included. The reading goes on past that byte
  // to the second line.
  Read(std::string("ega\0\ncga-colour\n", 16));
  EXPECT_EQ(setup_values.screen_type, 4);
}

// Runs in a fresh current directory, as start-up and shutdown use setup.zdq there.
class SetupFileOnDiscTest : public SetupFileTest {
 protected:
  // The state is reset by the base class first. If there is no folder, the fatal check stops the
  // test before its body, so no setup.zdq is written elsewhere.
  void SetUp() override {
    SetupFileTest::SetUp();
    ASSERT_FALSE(folder_.path().empty());
  }
  test_files::TempFolder folder_{test_files::TempFolder::kEnter};
};

TEST_F(SetupFileOnDiscTest, LoadReadsTheFileAndAppliesIt) {
  WriteFile("setup.zdq", "latitude= -33 52 0\r\nega\r\ncentre= 30 10\r\n");
  LoadSetupFile();
  // The load applies what it reads, so the working settings are checked with no call to
  // ApplySetupValues.
  EXPECT_EQ(screen_mode, 16);
  EXPECT_NEAR(latitude, -(33 + 52.0 / 60) * kDeg, 1e-12);
  EXPECT_NEAR(centre_altitude, 30 * kDeg, 1e-12);
}

TEST_F(SetupFileOnDiscTest, LoadWithoutAReadableFileKeepsTheDefaults) {
  // The classic program's defaults (this program's fresh setup takes the computer's zone).
  classic_program = 1;
  // A wrong value beforehand shows that the load puts the defaults in, and does not just leave the
  // block alone.
  setup_values.interval = 9;
  LoadSetupFile();  // no file
  EXPECT_EQ(Describe(setup_values), kClassicDefaults);
  EXPECT_EQ(redraw_interval, 1);
  // A directory of that name exists but cannot be read as a file; the outcome is the same as with
  // no file.
  fs::create_directory("setup.zdq");
  LoadSetupFile();
  EXPECT_EQ(Describe(setup_values), kClassicDefaults);
}

// A setup made afresh takes the computer's zone as it is now, minutes included; the classic
// program's starts at 0. What the load found is told.
TEST_F(SetupFileOnDiscTest, AFreshSetupTakesTheComputersZone) {
  const char* saved = std::getenv("TZ");
  // The text is copied because the pointer from getenv may no longer hold after setenv.
  const std::string old = saved ? saved : "";
  setenv("TZ", "America/St_Johns", 1);
  // The C library takes up a changed TZ when tzset is called.
  tzset();
  SetFakeClock(2026, 1, 15, 12, 0, 0);  // standard time there, -3:30
  EXPECT_EQ(LoadSetupFile(), SetupLoad::kAbsent);
  EXPECT_EQ(LastSetupLoad(), SetupLoad::kAbsent);
  // The offset of -3:30 is split into -3 and -30, with the sign on both parts.
  EXPECT_EQ(setup_values.time_zone, -3);
  EXPECT_EQ(setup_values.zone_minutes, -30);
  EXPECT_EQ(setup_values.zone_name.view(), "");
  classic_program = 1;
  LoadSetupFile();
  EXPECT_EQ(setup_values.time_zone, 0);
  EXPECT_EQ(setup_values.zone_minutes, 0);
  classic_program = 0;
  // Once a file is there, the computer's zone is not used: a file without a time-zone line gives
  // 0, even for this program.
  WriteFile("setup.zdq", "interval= 3\n");
  EXPECT_EQ(LoadSetupFile(), SetupLoad::kRead);
  EXPECT_EQ(setup_values.time_zone, 0);
  // TZ belongs to the whole process, so later tests would see the change. The checks above are all
  // EXPECT, which let the test run on to this point; an ASSERT that failed would return first and
  // leave TZ and the fake clock set.
  if (saved) {
    setenv("TZ", old.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
  UseRealClock();
}

TEST_F(SetupFileOnDiscTest, SaveReplacesTheFileAndLeavesNothingElse) {
  WriteFile("setup.zdq", "old contents\n");
  ::chmod("setup.zdq", 0640);
  Read("ega\nscales=on\n");
  ApplySetupValues();
  ASSERT_TRUE(SaveSetupFile());
  EXPECT_EQ(FileContents("setup.zdq"), SetupText());
  EXPECT_EQ(EntryCount("."), 1);
  struct stat info {};
  ASSERT_EQ(::stat("setup.zdq", &info), 0);
  // The new file takes over the permission bits of the one it replaces, here 0640.
  EXPECT_EQ(info.st_mode & 0777, 0640u);

  // Saved, then read back: the same settings.
  const std::string saved = SetupText();
  // With the state wiped, the settings can only come back from the file.
  ResetProgramState();
  LoadSetupFile();
  EXPECT_EQ(SetupText(), saved);

  // Another file name gets the same text, since both ways of saving write the working settings.
  const FileResult named = WriteSetupFileSafely("named.ega");
  ASSERT_TRUE(named.ok()) << named.cause;
  EXPECT_EQ(named.cause, "");
  EXPECT_EQ(FileContents("named.ega"), saved);
}

TEST_F(SetupFileOnDiscTest, FailedSaveKeepsTheOldFileAndSaysSo) {
  // A directory where the file should be cannot be replaced.
  fs::create_directory("setup.zdq");
  // The file inside shows afterwards that the directory was neither emptied nor replaced.
  WriteFile("setup.zdq/inside", "kept\n");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(SaveSetupFile());
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find("setup.zdq"), std::string::npos);
  // One line feed means exactly one line of message.
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
  EXPECT_EQ(FileContents("setup.zdq/inside"), "kept\n");
  // The single entry is the directory itself, so no temporary file was left beside it.
  EXPECT_EQ(EntryCount("."), 1);

  // A path whose parent is a regular file.
  WriteFile("plain", "x");
  // This call reports through its result; the cause is the system's own text for the error.
  const FileResult below_file = WriteSetupFileSafely("plain/named.ega");
  EXPECT_EQ(below_file.error, FileError::kOther);
  EXPECT_EQ(below_file.cause, "Not a directory");
  EXPECT_EQ(FileContents("plain"), "x");
}

TEST_F(SetupFileOnDiscTest, FailedSaveIntoReadOnlyDirectoryKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop the superuser";
  fs::create_directory("locked");
  WriteFile("locked/setup.ega", "old\n");
  ::chmod("locked", 0555);
  // The directory admits no new entries, though the old file in it could itself be written. The
  // save must fail and not fall back on writing over that file.
  const FileResult locked = WriteSetupFileSafely("locked/setup.ega");
  EXPECT_EQ(locked.error, FileError::kOther);
  EXPECT_EQ(locked.cause, "Permission denied");
  EXPECT_EQ(FileContents("locked/setup.ega"), "old\n");
  EXPECT_EQ(EntryCount("locked"), 1);
  ::chmod("locked", 0755);  // so that the directory can be removed afterwards
}

// A write that runs out of room (here a file size limit, which holds for the superuser too)
// leaves the old file as it was and no temporary file behind.
TEST_F(SetupFileOnDiscTest, WriteThatRunsOutOfRoomKeepsTheOldFile) {
  WriteFile("setup.zdq", "old\n");
  // Sixteen bytes are far fewer than the settings need, so the write breaks off part of the way
  // through.
  test_files::FileSizeLimit limit(16);
  ASSERT_TRUE(limit.set());
  const FileResult saved = WriteSetupFileSafely(kSetupFileName);
  // The limit holds for the whole process, so it is lifted before the checks, whose own output may
  // go to a file.
  limit.Lift();
  // Passing the size limit counts as a full disc, though the system's text for it differs.
  EXPECT_EQ(saved.error, FileError::kFull);
  EXPECT_EQ(saved.cause, "File too large");
  EXPECT_EQ(FileContents("setup.zdq"), "old\n");
  EXPECT_EQ(EntryCount("."), 1);
}

}  // namespace
}  // namespace zq
