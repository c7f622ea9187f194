// The command line: the option table, the one date-time parser, and impossible dates refused
// with exit status 2 by the program in every mode.
#include "frontend/command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frontend/run_zodique.h"
#include "test_files.h"

namespace zq {
namespace {

using test_files::Words;

TEST(CommandLine, OptionsReachTheirFields) {
  Options o;
  std::string error;
  ASSERT_TRUE(ParseCommandLine(Words("--snapshot sky.png --date -585-05-28 --time 14:05 --lat "
                                     "33.5s --lon 0.01W --screen ega-mono --center 45,-90 "
                                     "--magnification 2.5 --scales --native --data /x"),
                               o, error))
      << error;
  EXPECT_EQ(o.command, Command::Snapshot);
  EXPECT_EQ(o.snapshot_file, "sky.png");
  ASSERT_TRUE(o.date && o.time);
  EXPECT_EQ(o.date->year, -585);
  EXPECT_EQ(o.date->month, 5);
  EXPECT_EQ(o.date->day, 28);
  EXPECT_EQ(o.time->hour, 14);
  EXPECT_EQ(o.time->minute, 5);
  EXPECT_EQ(o.time->second, 0);
  EXPECT_DOUBLE_EQ(*o.latitude_north_degrees, -33.5);
  EXPECT_DOUBLE_EQ(*o.longitude_east_degrees, -0.01);
  EXPECT_EQ(*o.screen_mode, 15);
  EXPECT_DOUBLE_EQ(*o.centre_altitude_degrees, 45);
  EXPECT_DOUBLE_EQ(*o.centre_azimuth_degrees, -90);
  EXPECT_DOUBLE_EQ(*o.magnification, 2.5);
  EXPECT_TRUE(o.scales && o.native);
  EXPECT_EQ(*o.data_dir, "/x");

  ASSERT_TRUE(ParseCommandLine(Words("--headless --keys ESC,CR --clock 2026-12-22T20:00:00 "
                                     "--record shots --dump-text s.txt --mono-adapter"),
                               o, error))
      << error;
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
    int minutes;
    const char* name;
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
  EXPECT_EQ(o.command, Command::Help);
}

TEST(CommandLine, BadCommandLinesSayWhatIsWrong) {
  struct Case {
    const char* args;
    const char* error;
  };
  const Case cases[] = {
      {"--frobnicate", "unknown option '--frobnicate' (see zodique --help)"},
      {"--ephemeris --date", "option --date needs a value"},
      {"--ephemeris --snapshot a.png", "--ephemeris and --snapshot cannot be used together"},
      {"--snapshot a.png --headless",
       "--headless goes with the interactive program, not with --ephemeris or --snapshot"},
      {"--lat 91N", "invalid --lat '91N' (expected degrees with N or S, such as 51.48N)"},
      {"--lon -3E", "invalid --lon '-3E' (expected degrees with E or W, such as 0.01W)"},
      {"--screen vga", "invalid --screen 'vga' (cga-colour, cga-mono, ecd-200, ega-mono or ega)"},
      {"--center 10", "invalid --centre '10' (expected ALT,AZ with 0..90 and -180..180)"},
      {"--centre 91,0", "invalid --centre '91,0' (expected ALT,AZ with 0..90 and -180..180)"},
      {"--magnification 0.05", "invalid --magnification '0.05' (expected 0.1 to 100)"},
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
      {"--magnification=2", "unknown option '--magnification=2' (see zodique --help)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Options o;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(Words(c.args), o, error));
    EXPECT_EQ(error, c.error);
  }
}

// Dates and times against the calendar: the chart's (Julian before 1582 October 15, no year 0)
// and the PC clock's (Gregorian throughout).
TEST(DateTimeText, RealAndImpossibleDates) {
  struct Case {
    const char* text;
    bool chart, clock;  // taken as a chart date, as a clock date
  };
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
      {"0-06-01", false, false},
      {"-1-02-29", true, false},
      {"-2-02-29", false, false},
      {"-4712-01-01", true, false},
      {"-4713-12-31", false, false},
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
    int hour, minute, second;
  };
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
  ASSERT_TRUE(ParseDateTime("1988-03-02T01:30:07", DateCalendar::PcClock, moment, why));
  EXPECT_EQ(moment.date.year, 1988);
  EXPECT_EQ(moment.date.month, 3);
  EXPECT_EQ(moment.date.day, 2);
  EXPECT_EQ(moment.time.hour, 1);
  EXPECT_EQ(moment.time.minute, 30);
  EXPECT_EQ(moment.time.second, 7);
}

// --help is printed from the table in the two-column form that help2man reads: every option,
// its value and its description on a line of its own, each section under its heading.
TEST(CommandLine, HelpShowsEveryOptionOfTheTable) {
  const std::string help = UsageText();
  EXPECT_EQ(help.rfind("Usage: zodique [options]\n", 0), 0u);
  for (const OptionRow& row : OptionTable()) {
    SCOPED_TRACE(std::string(row.name));
    std::string label = "\n  " + std::string(row.name);
    if (!row.argument.empty()) label += " " + std::string(row.argument);
    const std::string first_help_line(row.help.substr(0, row.help.find('\n')));
    const auto at = help.find(label + " ");
    ASSERT_NE(at, std::string::npos);
    const auto line_end = help.find('\n', at + 1);
    const std::string line = help.substr(at + 1, line_end - at - 1);
    EXPECT_NE(line.find(std::string(label.substr(1)) + "  "), std::string::npos) << line;
    EXPECT_EQ(line.substr(line.size() - first_help_line.size()), first_help_line);
    const std::string heading(OptionSectionHeading(row.section));
    if (!heading.empty()) {
      EXPECT_LT(help.find("\n" + heading + "\n"), at);
    }
    // The parser knows every row by its name and its other spelling.
    for (std::string_view name : {row.name, row.alias}) {
      if (name.empty()) continue;
      Options o;
      std::string error;
      ParseCommandLine({std::string(name)}, o, error);
      EXPECT_EQ(error.find("unknown option"), std::string::npos) << error;
    }
  }
  EXPECT_NE(help.find("setup folder ('' turns this off)\n"), std::string::npos);
}

// The program itself, run in every mode with an impossible date or time: one line on the
// standard error, nothing else, and exit status 2, before any window, file or clock is touched.
class ImpossibleDateRun : public testing::Test {
 protected:
  // Exit status of the program run in the scratch folder with no display.
  int Run(const std::string& arguments) {
    return test_run::RunZodiqueIn(dir_.path(),
                                  "DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER=dummy timeout 10",
                                  arguments + " >out.txt 2>err.txt");
  }

  test_files::TempFolder dir_;
};

TEST_F(ImpossibleDateRun, ExitsWithStatus2AndOneLineInEveryMode) {
  const char* const modes[] = {"", "--headless --keys ESC", "--ephemeris", "--snapshot sky.png"};
  const char* const bad_values[] = {
      "--date 2026-02-30",
      "--date 2026-13-01",
      "--date 2025-02-29",
      "--date 1582-10-10",
      "--date 0-01-01",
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
      EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
      EXPECT_EQ(test_files::FileContents(dir_ / "out.txt"), "");
      EXPECT_FALSE(std::filesystem::exists(dir_ / "sky.png"));
      EXPECT_FALSE(std::filesystem::exists(dir_ / "setup.zdq"));
    }
  }
}

}  // namespace
}  // namespace zq
