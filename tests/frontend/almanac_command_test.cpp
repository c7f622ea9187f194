// SPDX-License-Identifier: GPL-3.0-or-later
// zodique --almanac, run as a program in a scratch folder: the JSON, CSV and text shapes, the
// zone, and bad values refused with one line and exit status 2.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/command_line.h"
#include "frontend/run_zodique.h"
#include "test_files.h"

namespace zq {
namespace {

struct RunResult {
  int status = -1;
  std::string out, err;
};

class AlmanacCommandTest : public testing::Test {
 protected:
  RunResult Zodique(const std::string& arguments) {
    const std::string out = (dir_ / "stdout.txt").string();
    const std::string err = (dir_ / "stderr.txt").string();
    RunResult run;
    run.status = test_run::RunZodiqueIn(
        dir_, "", "--almanac " + arguments + " >'" + out + "' 2>'" + err + "'");
    run.out = test_files::FileContents(out);
    run.err = test_files::FileContents(err);
    return run;
  }

  // The value after "key": from `from` on: a string without its quotes, a number or null.
  static std::string Value(const std::string& json, const std::string& key, std::size_t from = 0) {
    const auto at = json.find("\"" + key + "\": ", from);
    if (at == std::string::npos) return "(missing " + key + ")";
    std::size_t begin = at + key.size() + 4;
    if (json[begin] == '"') return json.substr(begin + 1, json.find('"', begin + 1) - begin - 1);
    const std::size_t end = json.find_first_of(",}\n", begin);
    return json.substr(begin, end - begin);
  }

  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  test_files::TempFolder folder_;
  const std::filesystem::path dir_ = folder_.path();
};

// Tromso at midsummer: the Sun up all day without a rise or set and no twilight at all; every
// body by name with the fields of the shape; the solstice among the events.
TEST_F(AlmanacCommandTest, JsonHasTheShapeOfTheAlmanac) {
  const RunResult run =
      Zodique("--date 2026-06-20 --days 2 --lat 69.65N --lon 18.96E --zone +2 --json");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& j = run.out;
  EXPECT_EQ(Value(j, "latitude"), "69.65");
  EXPECT_EQ(Value(j, "longitude"), "18.96");
  EXPECT_EQ(Value(j, "zone"), "2");
  const auto day1 = j.find("\"date\": \"2026-06-20\"");
  const auto day2 = j.find("\"date\": \"2026-06-21\"");
  ASSERT_NE(day1, std::string::npos);
  ASSERT_NE(day2, std::string::npos);
  const auto sun = j.find("\"Sun\": {", day2);
  EXPECT_EQ(Value(j, "rise", sun), "null");
  EXPECT_EQ(Value(j, "set", sun), "null");
  EXPECT_EQ(Value(j, "all_day", sun), "up");
  EXPECT_EQ(Value(j, "transit", sun).substr(0, 14), "2026-06-21T10:");
  EXPECT_NEAR(std::atof(Value(j, "transit_altitude", sun).c_str()), 90 - 69.65 + 23.44, 0.1);
  for (const char* name :
       {"Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"}) {
    const auto at = j.find("\"" + std::string(name) + "\": {", day2);
    ASSERT_NE(at, std::string::npos) << name;
    for (const char* key : {"rise", "transit", "set", "transit_altitude", "all_day"})
      EXPECT_EQ(Value(j, key, at).find("missing"), std::string::npos) << name << " " << key;
  }
  const double lit = std::atof(Value(j, "illuminated", j.find("\"Moon\": {", day2)).c_str());
  EXPECT_GT(lit, 0.3);  // a day before the first quarter of 2026-06-22
  EXPECT_LT(lit, 0.5);
  for (const char* twilight : {"civil", "nautical", "astronomical"}) {
    const auto at = j.find("\"" + std::string(twilight) + "\": {", day2);
    EXPECT_EQ(Value(j, "begin", at), "null") << twilight;
    EXPECT_EQ(Value(j, "end", at), "null") << twilight;
  }
  const auto solstice = j.find("\"event\": \"june solstice\"");
  ASSERT_NE(solstice, std::string::npos);
  EXPECT_EQ(j.substr(j.rfind("\"time\": \"", solstice) + 9, 17), "2026-06-21T08:24:");
}

// One row per day and body (and twilight), one per event, every row with the header's fields;
// the times are those of the JSON.
TEST_F(AlmanacCommandTest, CsvHasARowPerDayAndBody) {
  const std::string place = "--date 2026-03-19 --days 3 --lat 27.7N --lon 85.3E --zone +5:45";
  const RunResult csv = Zodique(place + " --csv");
  const RunResult json = Zodique(place + " --json");
  ASSERT_EQ(csv.status, 0) << csv.err;
  const auto lines = Lines(csv.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0],
            "date,body,rise,transit,set,transit_altitude,all_day,illuminated,second_rise,"
            "second_transit,second_set,time");
  // Three days of 10 bodies and 3 twilights, then the new moon and the equinox.
  ASSERT_EQ(lines.size(), 1u + 3 * 13 + 2);
  for (const std::string& line : lines)
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 11) << line;
  EXPECT_EQ(lines[1].substr(0, 15), "2026-03-19,Sun,");
  EXPECT_NE(lines[11].find("2026-03-19,civil twilight,"), std::string::npos);
  EXPECT_NE(lines[41].find(",march equinox,"), std::string::npos);
  const auto sun = json.out.find("\"Sun\": {");
  EXPECT_NE(lines[1].find(Value(json.out, "rise", sun) + "," + Value(json.out, "transit", sun)),
            std::string::npos);
}

// Text: local times of the zone, named in the header; the same instants as the JSON, on the
// clock of a zone of +5:45.
TEST_F(AlmanacCommandTest, TextGivesLocalTimesOfTheZone) {
  const std::string place = "--date 2026-03-20 --lat 27.7N --lon 85.3E --zone +5:45";
  const RunResult text = Zodique(place);
  const RunResult json = Zodique(place + " --json");
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("UT+05:45"), std::string::npos);
  const auto lines = Lines(text.out);
  std::string sun_line;
  for (const std::string& line : lines)
    if (line.rfind("  Sun ", 0) == 0) sun_line = line;
  ASSERT_FALSE(sun_line.empty()) << text.out;
  // The JSON's sunrise in UT, 5 h 45 min on, to the minute.
  const std::string rise = Value(json.out, "rise", json.out.find("\"Sun\": {"));
  const int h = std::atoi(rise.substr(11, 2).c_str()), m = std::atoi(rise.substr(14, 2).c_str());
  const int s = std::atoi(rise.substr(17, 2).c_str());
  const int local = (h * 3600 + m * 60 + s + 345 * 60 + 30) / 60 % 1440;
  char clock[8];
  std::snprintf(clock, sizeof clock, "%02d:%02d", local / 60, local % 60);
  EXPECT_EQ(sun_line.substr(12, 5), clock) << sun_line;
  EXPECT_NE(text.out.find("march equinox"), std::string::npos);
  EXPECT_NE(text.out.find("twilight"), std::string::npos);
}

// Without --zone the setup's time zone is the zone.
TEST_F(AlmanacCommandTest, TheZoneDefaultsToTheSetupsTimeZone) {
  test_files::WriteFile(dir_ / "setup.zdq", "time-zone= 3\n");
  const RunResult run = Zodique("--date 2026-01-01 --lat 55.75N --lon 37.62E --json");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Value(run.out, "zone"), "3");
  EXPECT_EQ(test_files::FileContents(dir_ / "setup.zdq"), "time-zone= 3\n");  // not rewritten
}

// The zone by name, from --zone or the setup: its offset on the first day (daylight saving
// included), named in the text's header and the JSON; the setup's minutes count too.
TEST_F(AlmanacCommandTest, ANamedZoneTakesTheOffsetOfTheFirstDay) {
  struct Case {
    const char* setup;
    const char* arguments;
    const char* zone;
    const char* zone_name;  // "" for none
    const char* header;
  };
  const Case cases[] = {
      {"", "--date 2026-07-01 --zone Europe/Paris", "2", "Europe/Paris",
       "local times UT+02:00 (Europe/Paris)"},
      {"", "--date 2026-01-01 --zone Europe/Paris", "1", "Europe/Paris",
       "local times UT+01:00 (Europe/Paris)"},
      {"time-zone-name= Europe/Paris\n", "--date 2026-07-01", "2", "Europe/Paris",
       "local times UT+02:00 (Europe/Paris)"},
      {"time-zone= 5\ntime-zone-minutes= 30\n", "--date 2026-07-01", "5.5", "",
       "local times UT+05:30\n"},
      {"time-zone-name= Europe/Paris\n", "--date 2026-07-01 --zone -3:30", "-3.5", "",
       "local times UT-03:30\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    std::filesystem::remove(dir_ / "setup.zdq");
    if (*c.setup != '\0') test_files::WriteFile(dir_ / "setup.zdq", c.setup);
    const std::string where = std::string(c.arguments) + " --lat 48.85N --lon 2.35E";
    const RunResult json = Zodique(where + " --json");
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(Value(json.out, "zone"), c.zone);
    EXPECT_EQ(Value(json.out, "zone_name"),
              *c.zone_name ? std::string(c.zone_name) : "(missing zone_name)");
    const RunResult text = Zodique(where);
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find(c.header), std::string::npos) << text.out;
  }
}

// A zone by name follows the tz database day by day: Paris's clocks go on an hour on
// 2026-03-29 and back on 2026-10-25; the days say their offset and where it changes.
TEST_F(AlmanacCommandTest, ANamedZoneFollowsItsClocksFromDayToDay) {
  const struct {
    const char* date;
    const char* zones;      // the days' offsets in the JSON
    const char* text_line;  // the text's line of the change day
  } cases[] = {
      {"2026-03-28", "1 1 2", "2026-03-29  UT+01:00, UT+02:00 from 03:00"},
      {"2026-10-24", "2 2 1", "2026-10-25  UT+02:00, UT+01:00 from 02:00"},
  };
  for (const auto& c : cases) {
    const std::string place =
        std::string("--date ") + c.date + " --days 3 --lat 48.85N --lon 2.35E --zone Europe/Paris";
    const RunResult json = Zodique(place + " --json");
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(Value(json.out, "zone_name"), "Europe/Paris");
    std::string zones;
    for (std::size_t at = json.out.find("\"date\": "); at != std::string::npos;
         at = json.out.find("\"date\": ", at + 1)) {
      zones += (zones.empty() ? "" : " ") + Value(json.out, "zone", at);
    }
    EXPECT_EQ(zones, c.zones) << c.date;
    const RunResult text = Zodique(place);
    ASSERT_EQ(text.status, 0) << text.err;
    const auto lines = Lines(text.out);
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.text_line), lines.end()) << text.out;
  }
}

TEST_F(AlmanacCommandTest, BadValuesAreRefusedWithOneLine) {
  for (const char* arguments :
       {"--days 0", "--days 3661", "--days 2.5", "--days x", "--zone +15", "--zone 5:7",
        "--zone abc", "--zone", "--date 2026-02-30", "--date 2026-13-01", "--classic",
        "--date 4000-12-31 --days 2", "--date -4001-01-01", "--csv --ephemeris",
        "--date=2026-02-29", "--time 12:00", "--zone=+14:01", "--days=-1"}) {
    const RunResult run = Zodique(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_TRUE(run.out.empty()) << arguments;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << arguments << ": " << run.err;
  }
}

// The Moon as the JSON gives it on the days it rises twice (Tromso in May: the second rise in
// "second") and not at all (London: no rise, but a set, so not "all_day"); a date before year 1
// in astronomical numbering, in and out.
TEST_F(AlmanacCommandTest, TheMoonsOddDaysAndEarlyYearsInTheJson) {
  const struct {
    const char* arguments;
    const char* date;
    const char* rise;  // the first rise's UT day; "" for none
    bool second_rise, set;
  } cases[] = {
      // 00:56 local (23:56 UT the day before) and again at 23:38
      {"--date 2026-05-15 --lat 69.6492N --lon 18.9553E --zone +1", "2026-05-15", "2026-05-14",
       true, true},
      {"--date 2026-01-09 --lat 51.4769N --lon 0.0005W --zone 0", "2026-01-09", "", false, true},
      {"--date -43-03-15 --lat 41.9N --lon 12.5E --zone +1", "-0043-03-15", "-0043-03-15", false,
       true},
  };
  for (const auto& c : cases) {
    const RunResult run = Zodique(std::string(c.arguments) + " --json");
    ASSERT_EQ(run.status, 0) << c.arguments << ": " << run.err;
    const std::string& j = run.out;
    EXPECT_EQ(Value(j, "date"), c.date) << c.arguments;
    const auto moon = j.find("\"Moon\": {");
    ASSERT_NE(moon, std::string::npos) << c.arguments;
    const std::string line = j.substr(moon, j.find('\n', moon) - moon);
    const std::string rise = c.rise;
    EXPECT_EQ(Value(line, "rise").substr(0, rise.size() + 1), rise.empty() ? "n" : rise + "T")
        << line;
    EXPECT_EQ(Value(line, "set") != "null", c.set) << line;
    EXPECT_EQ(Value(line, "all_day"), "null") << line;
    const auto second = line.find("\"second\": {");
    EXPECT_EQ(second != std::string::npos, c.second_rise) << line;
    if (second != std::string::npos) {
      EXPECT_GT(Value(line, "rise", second), Value(line, "rise")) << line;
    }
  }
}

}  // namespace
}  // namespace zq

namespace zq {
namespace {

// A on the shown chart puts the day's almanac on the text rows; ESC clears it and the chart
// comes back; the classic keys around it keep their meaning.
TEST_F(AlmanacCommandTest, KeyAShowsTheAlmanacOnTheChartUntilEscape) {
  auto screen = [&](const std::string& keys) {
    const std::string dump = (dir_ / "screen.txt").string();
    const int status =
        test_run::RunZodiqueIn(dir_, "XDG_CONFIG_HOME='" + dir_.string() + "' timeout 60",
                               "--headless --data '' --screen ega --lat 51.48N --lon 0.01W --clock "
                               "2026-12-25T20:00:00 --keys '" +
                                   keys + "' --dump-text '" + dump + "' >/dev/null 2>&1");
    EXPECT_EQ(status, 0) << keys;
    return test_files::FileContents(dump);
  };
  const std::string shown = screen("+1s A +1s");
  EXPECT_NE(shown.find("Twilight  civil"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Up tonight:"), std::string::npos) << shown;
  const std::string cleared = screen("+1s A +1s ESC +2s");
  EXPECT_EQ(cleared.find("Twilight"), std::string::npos) << cleared;
  EXPECT_NE(cleared.find("UT"), std::string::npos) << cleared;  // the chart's status again
  // ESC after the almanac only clears it: the next ESC opens the menu.
  const std::string menu = screen("+1s A +1s ESC +2s ESC +1s");
  EXPECT_NE(menu.find("location"), std::string::npos) << menu;
}

}  // namespace
}  // namespace zq
