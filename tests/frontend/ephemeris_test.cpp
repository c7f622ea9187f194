// SPDX-License-Identifier: GPL-3.0-or-later
// zodique --ephemeris, run as a program in a scratch directory with catalogues of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

#include "astro/asteroids.h"
#include "astro/calendar.h"
#include "astro/erfa_places.h"
#include "astro/moon.h"
#include "astro/planets.h"
#include "astro/sun.h"
#include "core/program_state.h"
#include "frontend/run_zodique.h"
#include "test_files.h"

namespace zq {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

class EphemerisCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.empty());
    std::filesystem::create_directory(dir_ / "cat");
    // Mars and Jupiter from their mean elements; the other planets stay at zero elements.
    std::ofstream(dir_ / "cat" / "planets.elm")
        << "Mars\n"
           "293.737334 19141.69551 0.0003107 0\n"
           "1.5236883\n"
           "0.09331290 0.000092064 -0.000000077 0\n"
           "1.850333 -0.0006750 0.0000126 0\n"
           "285.431761 1.0697667 0.0001313 0.00000414\n"
           "48.786442 0.7709917 -0.0000014 -0.00000533\n"
           "Jupiter\n"
           "238.049257 3036.301986 0.0003347 -0.00000165\n"
           "5.202561\n"
           "0.04833475 0.00016418 -0.0000004676 -0.0000000017\n"
           "1.308736 -0.0056961 0.0000039 0\n"
           "273.277558 0.5994317 0.00070405 0.00000508\n"
           "99.443414 1.0105300 0.00035222 -0.00000851\n";
    // Asteroid 3: a circle in the ecliptic at 2.77 AU with its epoch on the chart date;
    // asteroid 7: an eccentricity of 1.5, no orbit.
    std::ofstream(dir_ / "cat" / "asteroid.osc") << "3 1987 6 1 0 0 0 2.77 0.2 0 0\n"
                                                    "7 1987 6 1 10 80 90 2.77 0.2 1.5 0\n";
  }

  RunResult Zodique(const std::string& arguments) {
    const std::string out = (dir_ / "stdout.txt").string();
    const std::string err = (dir_ / "stderr.txt").string();
    RunResult run;
    run.status = test_run::RunZodiqueIn(dir_, "", arguments + " >'" + out + "' 2>'" + err + "'");
    run.out = test_files::FileContents(out);
    run.err = test_files::FileContents(err);
    return run;
  }
  // A top-level number of the JSON object.
  static double Field(const std::string& json, const std::string& key) {
    const auto at = json.find("\"" + key + "\": ");
    EXPECT_NE(at, std::string::npos) << key;
    if (at == std::string::npos) return std::nan("");
    return std::strtod(json.c_str() + at + key.size() + 4, nullptr);
  }
  // The line of one body in the "bodies" array (one line per body).
  static std::string BodyLine(const std::string& json, const std::string& name) {
    const auto at = json.find("{\"name\": \"" + name + "\"");
    EXPECT_NE(at, std::string::npos) << name;
    if (at == std::string::npos) return "";
    return json.substr(at, json.find('\n', at) - at);
  }
  static double BodyField(const std::string& json, const std::string& name,
                          const std::string& key) {
    return Field(BodyLine(json, name), key);
  }

  test_files::TempFolder folder_;
  const std::filesystem::path dir_ = folder_.path();
};

const char* const kFixedRun =
    "--ephemeris --date 1987-06-01 --time 12:00:00 --lat 52N --lon 0.5W --data cat --classic";

TEST_F(EphemerisCommandTest, JsonHoldsTheChartValues) {
  const RunResult run = Zodique(std::string(kFixedRun) + " --json");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& j = run.out;
  EXPECT_EQ(Field(j, "julian_day"), 2446947.5);
  EXPECT_EQ(Field(j, "ut_hours"), 12);
  EXPECT_NEAR(Field(j, "sidereal_time"), 4.63, 0.005);
  // Half a degree west is two minutes of time behind Greenwich.
  EXPECT_NEAR(Field(j, "sidereal_time") - Field(j, "local_sidereal_time"), 0.5 / 15, 1e-12);
  EXPECT_NEAR(Field(j, "latitude"), 52, 1e-12);
  EXPECT_NEAR(Field(j, "longitude_east"), -0.5, 1e-12);
  // The Sun of 1987 June 1.
  EXPECT_NEAR(BodyField(j, "Sun", "ra"), 1.19, 0.005);
  EXPECT_NEAR(BodyField(j, "Sun", "dec"), 0.383, 0.0005);
  // Near noon at 52 N the Sun is close to the south point, 90 - 52 + 22 degrees high.
  EXPECT_NEAR(BodyField(j, "Sun", "altitude"), 60, 0.3);
  EXPECT_NEAR(BodyField(j, "Sun", "azimuth"), 180, 3);
  // Mars from the fixture's elements; the circular asteroid of the chart date.
  EXPECT_NEAR(BodyField(j, "Mars", "ra") * 12 / kPi, 6.517, 0.005);
  EXPECT_NEAR(BodyField(j, "(3)", "ra"), 0.273, 0.0005);
  EXPECT_NEAR(BodyField(j, "(3)", "dec"), 0.117, 0.0005);
  EXPECT_NE(BodyLine(j, "(7)").find("\"valid\": false"), std::string::npos);
  EXPECT_EQ(BodyLine(j, "(7)").find("\"ra\""), std::string::npos);
  // Asteroids that the file does not give are not listed.
  EXPECT_EQ(j.find("\"(1)\""), std::string::npos);
  // Every body of the chart, in order.
  std::size_t last = 0;
  for (const char* name : {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus",
                           "Neptune", "Pluto", "(3)", "(7)"}) {
    const auto at = j.find(std::string("{\"name\": \"") + name + "\"");
    ASSERT_NE(at, std::string::npos) << name;
    EXPECT_GT(at, last) << name;
    last = at;
  }
  // The Moon: lit fraction and waxing agree with the signed phase.
  const double phase = Field(j, "moon_phase");
  EXPECT_EQ(BodyField(j, "Moon", "lit_fraction"), std::fabs(phase));
  EXPECT_NE(BodyLine(j, "Moon").find(phase >= 0 ? "\"waxing\": true" : "\"waxing\": false"),
            std::string::npos);
}

// The printed right ascensions and declinations are the routines' own values to the last bit.
TEST_F(EphemerisCommandTest, JsonPlacesAreExactlyTheRoutinesResults) {
  const RunResult run = Zodique(std::string(kFixedRun) + " --json");
  ASSERT_EQ(run.status, 0) << run.err;
  ResetProgramState();
  precise_sky = 0;
  latitude = 52 * kDeg;
  longitude = 0.5 * kDeg;
  julian_day = JulianDay(1987, 6, 1);
  ut_hours = 12;
  sidereal_time = SiderealTime(julian_day, ut_hours);
  local_sidereal_time = sidereal_time - longitude * 12 / kPi;
  PlanetRecord& mars = planet_table[4];
  const double L[] = {0, 293.737334, 19141.69551, 0.0003107, 0};
  const double e[] = {0, 0.09331290, 0.000092064, -0.000000077, 0};
  const double i[] = {0, 1.850333, -0.0006750, 0.0000126, 0};
  const double w[] = {0, 285.431761, 1.0697667, 0.0001313, 0.00000414};
  const double n[] = {0, 48.786442, 0.7709917, -0.0000014, -0.00000533};
  for (int k = 1; k <= 4; ++k) {
    mars.mean_longitude[k] = L[k] * kPi / 180;
    mars.eccentricity[k] = e[k];
    mars.inclination[k] = i[k] * kPi / 180;
    mars.perihelion_argument[k] = w[k] * kPi / 180;
    mars.node_longitude[k] = n[k] * kPi / 180;
    mars.perihelion_longitude[k] = mars.perihelion_argument[k] + mars.node_longitude[k];
  }
  mars.semi_major_axis = 1.5236883;
  asteroid_table[3].present = 1;
  asteroid_table[3].epoch_year = 1987;
  asteroid_table[3].epoch_month = 6;
  asteroid_table[3].epoch_day = 1;
  asteroid_table[3].semi_major_axis = 2.77;
  asteroid_table[3].daily_motion = 0.2 * kPi / 180;
  ComputeSolarElements();
  struct Body {
    const char* name;
    void (*place)();
  };
  const Body bodies[] = {
      {"Sun", [] { PlanetPosition(1); }},       {"Venus", [] { PlanetPosition(3); }},
      {"Mars", [] { PlanetPosition(4); }},      {"(3)", [] { AsteroidPosition(3); }},
      {"Moon", [] { MoonPosition(ut_hours); }},
  };
  for (const Body& b : bodies) {
    SCOPED_TRACE(b.name);
    b.place();
    EXPECT_EQ(BodyField(run.out, b.name, "ra"), object_ra);
    EXPECT_EQ(BodyField(run.out, b.name, "dec"), object_dec);
  }
  EXPECT_EQ(Field(run.out, "moon_phase"), moon_phase);
}

// Azimuths are printed from north through east: the Sun at 12 h UT stands in the morning sky
// (east) at 90 degrees west and in the afternoon sky (west) at 90 degrees east.
TEST_F(EphemerisCommandTest, AzimuthRunsFromNorthThroughEast) {
  struct Case {
    const char* longitude;
    double az_low, az_high;
  };
  const Case cases[] = {{"90W", 45, 100}, {"90E", 260, 315}, {"0.5W", 175, 185}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.longitude);
    const RunResult run =
        Zodique(std::string("--ephemeris --date 1987-06-01 --time 12:00:00 --lat 52N "
                            "--data cat --json --lon ") +
                c.longitude);
    ASSERT_EQ(run.status, 0) << run.err;
    const double az = BodyField(run.out, "Sun", "azimuth");
    EXPECT_GT(az, c.az_low);
    EXPECT_LT(az, c.az_high);
  }
}

// The header against values worked by hand: JD of 2026-12-22 20:00 UT is 2461396.5 (0 h) + 20/24;
// TT is delta T later; Greenwich mean sidereal time 18.697374558 + 24.06570982441908 D hours
// (D days from JD 2451545.0, the US Naval Observatory's approximation, within a second of the
// apparent sidereal time printed); the local sidereal time that of the longitude, in 0..24 h.
TEST_F(EphemerisCommandTest, HeaderGivesTheInstantAndSiderealTimesInRange) {
  struct Case {
    const char* date;
    const char* time;
    const char* longitude;
    double east_degrees;
    double jd_ut;
  };
  const Case cases[] = {
      {"2026-12-22", "20:00", "120W", -120, 2461396.5 + 20.0 / 24},
      {"2026-12-25", "13:50:28", "139.69E", 139.69,
       2461399.5 + (13 + 50 / 60.0 + 28 / 3600.0) / 24},
      {"2026-09-22", "00:05", "179.5W", -179.5, 2461305.5 + 5.0 / 1440},
      {"-43-03-15", "12:00", "12.5E", 12.5, 1705426.0},  // 44 BC March 15, Julian calendar
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    const std::string args = std::string("--ephemeris --data cat --lat 34.05N --date ") + c.date +
                             " --time " + c.time + " --lon " + c.longitude;
    const RunResult json = Zodique(args + " --json");
    ASSERT_EQ(json.status, 0) << json.err;
    const std::string& j = json.out;
    EXPECT_NEAR(Field(j, "julian_day_ut"), c.jd_ut, 1e-8);
    EXPECT_EQ(Field(j, "julian_day"), std::floor(c.jd_ut - 0.5) + 0.5);  // the day's 0 h
    EXPECT_NEAR(Field(j, "julian_day_tt") - Field(j, "julian_day_ut"), Field(j, "delta_t") / 86400,
                1e-9);
    const double st = Field(j, "sidereal_time"), lst = Field(j, "local_sidereal_time");
    EXPECT_GE(st, 0);
    EXPECT_LT(st, 24);
    EXPECT_GE(lst, 0);
    EXPECT_LT(lst, 24);
    const double lst_expected = std::fmod(st + c.east_degrees / 15 + 48, 24);
    EXPECT_NEAR(std::remainder(lst - lst_expected, 24), 0, 1e-9);
    // The longitude as given, without binary noise.
    char longitude[64];
    std::snprintf(longitude, sizeof longitude, "\"longitude_east\": %g,\n", c.east_degrees);
    EXPECT_NE(j.find(longitude), std::string::npos) << j;
    EXPECT_NE(j.find("\"latitude\": 34.05,\n"), std::string::npos) << j;
    EXPECT_NE(j.find("\"azimuth_convention\": \"north through east\""), std::string::npos);

    const RunResult table = Zodique(args);
    ASSERT_EQ(table.status, 0) << table.err;
    char jd_line[96];
    std::snprintf(jd_line, sizeof jd_line, "\nJulian day %.5f UT, %.5f TT   sidereal time %.4f h",
                  Field(j, "julian_day_ut"), Field(j, "julian_day_tt"), st);
    EXPECT_NE(table.out.find(jd_line), std::string::npos) << jd_line << "\n" << table.out;
    EXPECT_NE(table.out.find("azimuth from north through east\n"), std::string::npos);
    // The first line gives the date as written, with the era before year 1.
    const std::string first_line = table.out.substr(0, table.out.find('\n'));
    EXPECT_EQ(first_line.rfind(std::string(c.date) + (c.date[0] == '-' ? " (44 BC) " : " "), 0), 0u)
        << first_line;
  }
  // The hand values of the first case.
  const RunResult run = Zodique(
      "--ephemeris --data cat --json --lat 34.05N --lon 120W --date 2026-12-22 --time 20:00");
  ASSERT_EQ(run.status, 0) << run.err;
  const double d = 2461397.3333333333 - 2451545.0;
  const double gmst = std::fmod(18.697374558 + 24.06570982441908 * d, 24);
  EXPECT_NEAR(Field(run.out, "sidereal_time"), gmst, 1.5 / 3600);
  EXPECT_NEAR(Field(run.out, "local_sidereal_time"), gmst + 16, 1.5 / 3600);  // 8 h behind
  const RunResult table = Zodique(
      "--ephemeris --data cat --lat 34.05N --lon 120W --date 2026-12-22 --time 20:00 --classic");
  EXPECT_NE(table.out.find("\nJulian day 2461397.33333 UT, 2461397.33391 TT"), std::string::npos)
      << table.out;  // the classic delta T of 50 s
}

TEST_F(EphemerisCommandTest, TableHasOneRowPerBody) {
  const RunResult run = Zodique(kFixedRun);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& t = run.out;
  // The Sun at 4 h 33 m 25 s, +21 deg 57'.
  const auto sun = t.find("\nSun ");
  ASSERT_NE(sun, std::string::npos) << t;
  const std::string sun_row = t.substr(sun + 1, t.find('\n', sun + 1) - sun - 1);
  EXPECT_NE(sun_row.find("04h 33m 25s"), std::string::npos) << sun_row;
  EXPECT_NE(sun_row.find("+21\u00b057\u2032"), std::string::npos) << sun_row;
  const auto moon = t.find("\nMoon ");
  ASSERT_NE(moon, std::string::npos);
  const std::string moon_row = t.substr(moon + 1, t.find('\n', moon + 1) - moon - 1);
  EXPECT_NE(moon_row.find("lit 0."), std::string::npos) << moon_row;
  EXPECT_TRUE(moon_row.find("waxing") != std::string::npos ||
              moon_row.find("waning") != std::string::npos);
  for (const char* name :
       {"Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto", "(3)"}) {
    EXPECT_NE(t.find(std::string("\n") + name + " "), std::string::npos) << name;
  }
  const auto bad = t.find("\n(7) ");
  ASSERT_NE(bad, std::string::npos);
  EXPECT_NE(t.substr(bad, t.find('\n', bad + 1) - bad).find("no position"), std::string::npos);
}

// --zone adds the instant's local time in that zone (the table's second line, and in JSON with
// its offset); the places stay those of the universal time.
TEST_F(EphemerisCommandTest, AZoneAddsTheLocalTime) {
  struct Case {
    const char* when;
    const char* zone;
    const char* line;
    const char* iso;
  };
  const Case cases[] = {
      // Summer time in Paris, and the next day there.
      {"--date 2026-06-01 --time 23:15", "Europe/Paris",
       "local time 2026-06-02 01:15:00 +2 Europe/Paris", "2026-06-02T01:15:00+02:00"},
      {"--date 2026-01-01 --time 00:10", "-3:30", "local time 2025-12-31 20:40:00 -3:30",
       "2025-12-31T20:40:00-03:30"},
      // On the Julian calendar the day before 1582 October 15 is October 4.
      {"--date 1582-10-15 --time 02:00", "-5", "local time 1582-10-04 21:00:00 -5",
       "1582-10-04T21:00:00-05:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    const std::string args = std::string("--ephemeris --data '' ") + c.when + " --zone " + c.zone;
    const RunResult table = Zodique(args);
    ASSERT_EQ(table.status, 0) << table.err;
    const auto second = table.out.find('\n') + 1;
    EXPECT_EQ(table.out.substr(second, table.out.find('\n', second) - second), c.line);
    const RunResult json = Zodique(args + " --json");
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find(std::string("\"local_time\": \"") + c.iso + "\""), std::string::npos)
        << json.out;
  }
}

TEST_F(EphemerisCommandTest, PlaceFromTheSetupFileAndTimeFromTheClock) {
  // 33 deg 52' S, 151 deg 12' E in the setup file (longitude positive west).
  std::ofstream(dir_ / "setup.zdq") << "latitude= -33 52 0\nlongitude= -151 12 0\n";
  const std::time_t before = std::time(nullptr);
  const RunResult run = Zodique("--ephemeris --json --data cat");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NEAR(Field(run.out, "latitude"), -(33 + 52.0 / 60), 1e-9);
  EXPECT_NEAR(Field(run.out, "longitude_east"), 151.2, 1e-9);
  // Now, to the few seconds the run takes.
  const double now_jd = before / 86400.0 + 2440587.5;
  const double run_jd = Field(run.out, "julian_day") + Field(run.out, "ut_hours") / 24;
  EXPECT_NEAR(run_jd, now_jd, 60.0 / 86400);
  // A place on the command line wins over the setup file.
  const RunResult given = Zodique("--ephemeris --json --data cat --lat 10.5N --lon 20.25W");
  ASSERT_EQ(given.status, 0) << given.err;
  EXPECT_NEAR(Field(given.out, "latitude"), 10.5, 1e-12);
  EXPECT_NEAR(Field(given.out, "longitude_east"), -20.25, 1e-12);
}

// The precise sky names itself and its delta T, and places every body at the given instant: the
// Sun moves a degree between the start and the end of a day. With --classic the Sun, planets and
// asteroids stay at 0 h UT and TT - UT is 50 s.
TEST_F(EphemerisCommandTest, ModelDeltaTAndTheInstantOfEveryBody) {
  const std::string place = " --lat 52N --lon 0.5W --data cat --json";
  const RunResult morning = Zodique("--ephemeris --date 2000-01-01 --time 00:00:00" + place);
  const RunResult night = Zodique("--ephemeris --date 2000-01-01 --time 23:59:00" + place);
  const RunResult classic_morning =
      Zodique("--ephemeris --date 2000-01-01 --time 00:00:00 --classic" + place);
  const RunResult classic_night =
      Zodique("--ephemeris --date 2000-01-01 --time 23:59:00 --classic" + place);
  for (const RunResult* run : {&morning, &night, &classic_morning, &classic_night})
    ASSERT_EQ(run->status, 0) << run->err;

  EXPECT_NE(morning.out.find("\"model\": \"precise\""), std::string::npos);
  EXPECT_NE(classic_morning.out.find("\"model\": \"classic\""), std::string::npos);
  EXPECT_NEAR(Field(morning.out, "delta_t"), 63.8, 0.2);  // 2000: 63.8 s observed
  EXPECT_EQ(Field(classic_morning.out, "delta_t"), 50);
  EXPECT_NE(BodyLine(morning.out, "Jupiter").find("\"theory\": \"VSOP87\""), std::string::npos);
  EXPECT_NE(BodyLine(morning.out, "Moon").find("\"theory\": \"ELP 2000-82B\""), std::string::npos);

  // The Sun's motion over the day: 1.019 deg of ecliptic longitude in early January, 1.1 deg of
  // right ascension at declination -23 deg.
  const double kSunPerDay = 1.1 * kPi / 180;
  EXPECT_NEAR(BodyField(night.out, "Sun", "ra") - BodyField(morning.out, "Sun", "ra"),
              kSunPerDay * 1439 / 1440, 0.02 * kSunPerDay);
  for (const char* body : {"Sun", "Mercury", "Jupiter", "(3)"}) {
    SCOPED_TRACE(body);
    EXPECT_EQ(BodyField(classic_night.out, body, "ra"), BodyField(classic_morning.out, body, "ra"));
    EXPECT_NE(BodyField(night.out, body, "ra"), BodyField(morning.out, body, "ra"));
  }

  // The table's header says the same; in 500 (delta T 5710 s in the Canon's table) Pluto is
  // beyond its theory and comes from the elements.
  const std::string far = "--ephemeris --date 500-03-01 --time 12:00:00 --lat 52N --lon 0.5W";
  const RunResult table = Zodique(far + " --data cat");
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("model precise   delta T 570"), std::string::npos) << table.out;
  const RunResult json = Zodique(far + " --data cat --json");
  EXPECT_NE(BodyLine(json.out, "Pluto").find("\"theory\": \"mean elements\""), std::string::npos);
}

// --stars: every stored star in the order of its file and every Messier object, at the place
// the chart draws: carried to the instant on the precise sky (against ERFA at the program's TT),
// the catalogue's own with --classic and for a file that states no epoch.
TEST_F(EphemerisCommandTest, StarsAreListedAtThePlacesTheChartDraws) {
  const std::string faint = "faint 1 30.5 20 10 4.0 white 100 -50 10 20";
  const std::string arcturus =
      "Arcturus 14 15.6612 19 10.945 -0.05 orange -1093.421 -1999.4 88.889 -5.4";
  std::ofstream(dir_ / "cat" / "messier.cat") << "0 epoch=J2000.0\n31 0 42.7 41 16\n";
  const std::string run =
      "--ephemeris --json --stars --date 1000-03-21 --time 21:00:00 "
      "--lat 30N --lon 31E --data cat";
  for (const bool stated : {true, false}) {
    SCOPED_TRACE(stated ? "epoch stated" : "no epoch");
    std::ofstream(dir_ / "cat" / "stars.cat") << (stated ? "epoch=J2000.0\n" : "") << faint << "\n"
                                              << arcturus << "\n";
    const RunResult precise = Zodique(run);
    const RunResult classic = Zodique(run + " --classic");
    ASSERT_EQ(precise.status, 0) << precise.err;
    ASSERT_EQ(classic.status, 0) << classic.err;
    // File order, not class order.
    EXPECT_LT(precise.out.find("{\"name\": \"faint\""),
              precise.out.find("{\"name\": \"Arcturus\""));
    EXPECT_EQ(BodyField(precise.out, "Arcturus", "magnitude"), -0.05);

    const double tt = Field(precise.out, "julian_day") + Field(precise.out, "ut_hours") / 24 +
                      Field(precise.out, "delta_t") / 86400;
    const erfa_places::ErfaInstant instant = erfa_places::ErfaAt(tt);
    for (const std::string& line : {faint, arcturus}) {
      erfa_places::StarLine star;
      ASSERT_TRUE(erfa_places::ParseStarLine(line, star));
      SCOPED_TRACE(star.name);
      double ra = star.ra, dec = star.dec;
      if (stated) erfa_places::ErfaPlace(star, instant, ra, dec);
      const std::string row = BodyLine(precise.out, star.name);
      EXPECT_NEAR(Field(row, "ra"), ra, 0.1 * erfa_places::kArcsec / std::cos(dec));
      EXPECT_NEAR(Field(row, "dec"), dec, 0.1 * erfa_places::kArcsec);
      EXPECT_DOUBLE_EQ(BodyField(classic.out, star.name, "ra"), star.ra);
      EXPECT_DOUBLE_EQ(BodyField(classic.out, star.name, "dec"), star.dec);
    }
    // M31, stated in every run, carried on the precise sky only.
    const auto m31 = [](const std::string& json) {
      const auto at = json.find("{\"number\": 31,");
      EXPECT_NE(at, std::string::npos);
      return at == std::string::npos ? std::string() : json.substr(at, json.find('\n', at) - at);
    };
    erfa_places::StarLine m;
    m.ra = (0 + 42.7 / 60) * kPi / 12;
    m.dec = (41 + 16 / 60.0) * kPi / 180;
    EXPECT_DOUBLE_EQ(Field(m31(classic.out), "ra"), m.ra);
    double ra = 0, dec = 0;
    erfa_places::ErfaPlace(m, instant, ra, dec);
    EXPECT_NEAR(Field(m31(precise.out), "ra"), ra, 0.1 * erfa_places::kArcsec / std::cos(dec));
    EXPECT_NEAR(Field(m31(precise.out), "dec"), dec, 0.1 * erfa_places::kArcsec);
  }
  // The table lists them too.
  const RunResult table =
      Zodique("--ephemeris --stars --date 2026-12-22 --time 20:00:00 --data cat");
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("\nArcturus             14h "), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("\nM31                  00h 4"), std::string::npos) << table.out;
}

TEST_F(EphemerisCommandTest, BadValuesGiveOneLineAndExitTwo) {
  for (const char* arguments :
       {"--ephemeris --lat 95N", "--ephemeris --lon 10X", "--ephemeris --date 1987-13-01",
        "--ephemeris --time 24:00:00", "--ephemeris --lat"}) {
    SCOPED_TRACE(arguments);
    const RunResult run = Zodique(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty());
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1);
  }
}

}  // namespace
}  // namespace zq
