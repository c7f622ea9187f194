// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace zq {
namespace {

constexpr double kPi = std::numbers::pi;

// One variable of the program state, read and written as a long double (every scalar type of
// the state converts exactly), so that all of them can be checked and changed in one loop and a
// failure names the variable.
struct Variable {
  // The expression exactly as written in AllScalars, such as "s.year" or "latitude". The prefix
  // "s." marks a field of the settings block, and the tests use it to tell those fields from the
  // working variables.
  const char* name;
  std::function<long double()> get;
  // Converts back to the variable's own type, so a value that type cannot hold does not survive a
  // set followed by a get.
  std::function<void(long double)> set;
};

// Both lambdas refer to v itself and not to a copy: get reads the value at the time of the call,
// and set changes the real program state. So v must outlive the Variable.
template <class T>
Variable Var(const char* name, T& v) {
  return {name, [&v] { return static_cast<long double>(v); },
          [&v](long double x) { v = static_cast<T>(x); }};
}

// The # operator turns the argument into the name, so the name and the variable it stands for
// cannot drift apart.
#define ZQ_VAR(x) Var(#x, x)

// Every scalar variable of core/program_state.h, the settings block field by field.
std::vector<Variable> AllScalars() {
  // The alias is what gives the block's fields their "s." prefix. Renaming it would break the
  // prefix tests below and the names in kStartFacts. It also keeps the block's latitude_degrees
  // and the like apart from working variables such as s.magnification's namesake, magnification.
  SetupValues& s = setup_values;
  // The order is the same on each call, and the tests rely on it: position i here matches position
  // i of a list from ReadAll. A scalar left out of this list is not covered by the loops over it.
  return {
      ZQ_VAR(s.interval),
      ZQ_VAR(s.start_now),
      ZQ_VAR(s.year),
      ZQ_VAR(s.month),
      ZQ_VAR(s.day),
      ZQ_VAR(s.time_zone),
      ZQ_VAR(s.hour),
      ZQ_VAR(s.minute),
      ZQ_VAR(s.second),
      ZQ_VAR(s.autorepeat),
      ZQ_VAR(s.step_days),
      ZQ_VAR(s.step_hours),
      ZQ_VAR(s.step_minutes),
      ZQ_VAR(s.centre_altitude),
      ZQ_VAR(s.centre_azimuth),
      ZQ_VAR(s.magnification),
      ZQ_VAR(s.latitude_degrees),
      ZQ_VAR(s.latitude_minutes),
      ZQ_VAR(s.latitude_seconds),
      ZQ_VAR(s.longitude_degrees),
      ZQ_VAR(s.longitude_minutes),
      ZQ_VAR(s.longitude_seconds),
      ZQ_VAR(s.brightest),
      ZQ_VAR(s.dimmest),
      ZQ_VAR(s.screen_type),
      ZQ_VAR(s.ega_memory_k),
      ZQ_VAR(s.scales),
      ZQ_VAR(s.scale_shade),
      ZQ_VAR(s.zone_minutes),
      ZQ_VAR(redraw_interval),
      ZQ_VAR(clock_mode),
      ZQ_VAR(obs_year),
      ZQ_VAR(obs_month),
      ZQ_VAR(obs_day),
      ZQ_VAR(obs_hour),
      ZQ_VAR(obs_minute),
      ZQ_VAR(obs_second),
      ZQ_VAR(time_zone),
      ZQ_VAR(zone_minutes),
      ZQ_VAR(autorepeat),
      ZQ_VAR(step_days),
      ZQ_VAR(step_hours),
      ZQ_VAR(step_minutes),
      ZQ_VAR(latitude),
      ZQ_VAR(longitude),
      ZQ_VAR(brightest_class),
      ZQ_VAR(dimmest_class),
      ZQ_VAR(centre_altitude),
      ZQ_VAR(centre_azimuth),
      ZQ_VAR(magnification),
      ZQ_VAR(screen_mode),
      ZQ_VAR(ega_memory_k),
      ZQ_VAR(scales_on),
      ZQ_VAR(scale_shade),
      ZQ_VAR(no_star_colours),
      ZQ_VAR(quit_requested),
      ZQ_VAR(julian_day),
      ZQ_VAR(ut_hours),
      ZQ_VAR(sidereal_time),
      ZQ_VAR(local_sidereal_time),
      ZQ_VAR(main_state),
      ZQ_VAR(restart_time),
      ZQ_VAR(draw_page),
      ZQ_VAR(visible_page),
      ZQ_VAR(clock_second_offset),
      ZQ_VAR(wait_minute),
      ZQ_VAR(wait_second),
      ZQ_VAR(screen_width),
      ZQ_VAR(screen_height),
      ZQ_VAR(pixel_aspect),
      ZQ_VAR(chart_centre_x),
      ZQ_VAR(chart_centre_y),
      ZQ_VAR(chart_radius),
      ZQ_VAR(sin_latitude),
      ZQ_VAR(cos_latitude),
      ZQ_VAR(scale_colour),
      ZQ_VAR(disc_radius),
      ZQ_VAR(star_total),
      ZQ_VAR(star_epoch_stated),
      ZQ_VAR(star_epoch),
      ZQ_VAR(messier_epoch_stated),
      ZQ_VAR(messier_epoch),
      ZQ_VAR(object_ra),
      ZQ_VAR(object_dec),
      ZQ_VAR(object_valid),
      ZQ_VAR(saved_video_mode),
      ZQ_VAR(saved_char_height),
      ZQ_VAR(earth_mean_longitude),
      ZQ_VAR(earth_perihelion),
      ZQ_VAR(earth_eccentricity),
      ZQ_VAR(sun_distance),
      ZQ_VAR(earth_longitude),
      ZQ_VAR(mean_obliquity),
      ZQ_VAR(eccentric_anomaly),
      ZQ_VAR(true_anomaly),
      ZQ_VAR(moon_phase),
      ZQ_VAR(sin_object_dec),
      ZQ_VAR(cos_object_dec),
      ZQ_VAR(sin_hour_angle),
      ZQ_VAR(cos_hour_angle),
      ZQ_VAR(zenith_distance),
      ZQ_VAR(object_azimuth),
      ZQ_VAR(sin_zenith_distance),
      ZQ_VAR(cos_zenith_distance),
      ZQ_VAR(sun_ra),
      ZQ_VAR(sun_dec),
      ZQ_VAR(key_char),
      ZQ_VAR(menu_bar),
      ZQ_VAR(main_item),
      ZQ_VAR(sub_item),
      ZQ_VAR(menu_closed),
      ZQ_VAR(entry_value),
      ZQ_VAR(entry_real),
      ZQ_VAR(entry_made),
      ZQ_VAR(entry_point),
      ZQ_VAR(entry_tenths),
      ZQ_VAR(entry_positive),
      ZQ_VAR(file_read_mode),
      ZQ_VAR(time_set_in_menu),
      ZQ_VAR(name_count),
      ZQ_VAR(list_next),
      ZQ_VAR(list_depth),
      ZQ_VAR(list_row),
      ZQ_VAR(list_column),
      ZQ_VAR(precise_sky),
      ZQ_VAR(classic_program),
      ZQ_VAR(menu_hint),
      ZQ_VAR(instant_ut_jd),
      ZQ_VAR(delta_t),
      ZQ_VAR(instant_tt_jd),
      ZQ_VAR(nutation_longitude),
      ZQ_VAR(nutation_obliquity),
      ZQ_VAR(mean_obliquity_of_date),
      ZQ_VAR(true_obliquity),
  };
}

#undef ZQ_VAR

// Takes a snapshot in the order of AllScalars, with no names in it, so a value can be traced to
// its variable only by position.
std::vector<long double> ReadAll() {
  std::vector<long double> values;
  for (const Variable& v : AllScalars()) values.push_back(v.get());
  return values;
}

// The variables as their definitions leave them, read before any test runs (the scalars are
// initialised as constants, so they are in place before this is read).
const std::vector<long double> kAtProgramStart = ReadAll();

// Finds the position of the name in AllScalars and takes the value at that position from the
// snapshot made before the tests, so changes made by tests that ran earlier do not matter.
long double StartValueOf(const std::string& name) {
  const std::vector<Variable> all = AllScalars();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (name == all[i].name) return kAtProgramStart[i];
  }
  ADD_FAILURE() << "no variable " << name;
  // No comparison with NaN holds, so the caller's own check fails as well as the failure added
  // here.
  return NAN;
}

// The counterpart of StartValueOf for the live state: it calls the getter now instead of looking
// in the snapshot.
long double CurrentValueOf(const std::string& name) {
  for (const Variable& v : AllScalars()) {
    if (name == v.name) return v.get();
  }
  ADD_FAILURE() << "no variable " << name;
  return NAN;
}

// The start-up values of the classic program, written out from its documentation: the
// settings block's defaults, the working settings they give (interval 1 s, clock mode, 1 June
// 1987 12:00:00 UT, repeat by 1 minute, centre at the zenith, magnification 1.2, screen 6 at
// 640 x 200 with aspect 0.46 as the program stores it), the main cycle's first state, and the
// menu's closed state with an idle entry. Exact unless a tolerance is given.
struct StartFact {
  // Must be spelled as in AllScalars, "s." included; an unknown name fails the test.
  const char* name;
  long double value;
  // The default of 0 makes EXPECT_NEAR demand equality. Only centre_altitude needs more, because
  // it is the result of a conversion from degrees to radians.
  long double tolerance = 0;
};

// Not every scalar is listed. One that is missing here, such as julian_day, is still compared with
// its value at program start by the reset test below.
const StartFact kStartFacts[] = {
    {"s.interval", 1},
    {"s.start_now", 1},
    {"s.year", 1987},
    {"s.month", 6},
    {"s.day", 1},
    {"s.time_zone", 0},
    {"s.hour", 12},
    {"s.minute", 0},
    {"s.second", 0},
    {"s.autorepeat", 1},
    {"s.step_days", 0},
    {"s.step_hours", 0},
    {"s.step_minutes", 1},
    {"s.centre_altitude", 90},
    {"s.centre_azimuth", 0},
    {"s.magnification", 1.2},
    {"s.latitude_degrees", 0},
    {"s.latitude_minutes", 0},
    {"s.latitude_seconds", 0},
    {"s.longitude_degrees", 0},
    {"s.longitude_minutes", 0},
    {"s.longitude_seconds", 0},
    {"s.brightest", 0},
    {"s.dimmest", 8},
    {"s.screen_type", 6},
    {"s.ega_memory_k", 256},
    {"s.scales", 0},
    {"s.scale_shade", 1},
    {"s.zone_minutes", 0},
    {"redraw_interval", 1},
    {"clock_mode", 1},
    {"obs_year", 1987},
    {"obs_month", 6},
    {"obs_day", 1},
    {"obs_hour", 12},
    {"obs_minute", 0},
    {"obs_second", 0},
    {"time_zone", 0},
    {"zone_minutes", 0},
    {"autorepeat", 1},
    {"step_days", 0},
    {"step_hours", 0},
    {"step_minutes", 1},
    {"latitude", 0},
    {"longitude", 0},
    {"brightest_class", 0},
    {"dimmest_class", 8},
    {"centre_altitude", kPi / 2, 1e-15},  // 90 degrees; a unit in the last place allowed
    {"centre_azimuth", 0},
    {"magnification", 1.2},
    {"screen_mode", 6},
    {"ega_memory_k", 256},
    {"scales_on", 0},
    {"scale_shade", 1},
    {"no_star_colours", 0},
    {"quit_requested", 0},
    {"main_state", 0},
    {"restart_time", 1},
    {"draw_page", 0},
    {"visible_page", 0},
    {"clock_second_offset", 0},
    {"screen_width", 640},
    {"screen_height", 200},
    {"pixel_aspect", 0.4600000000000364L},
    {"star_total", 0},
    {"menu_bar", 0},
    {"menu_closed", 1},
    {"entry_value", 0},
    {"entry_real", 0},
    {"entry_made", 0},
    {"entry_point", 0},
    {"entry_tenths", 0},
    {"entry_positive", 1},
    {"file_read_mode", 1},
};

TEST(ProgramState, StartsWithTheClassicStartUpValues) {
  // The first pass checks the values the definitions give, the second those that ResetProgramState
  // writes. The two are set separately, so a default changed in one place only shows up in one of
  // the passes.
  for (const StartFact& fact : kStartFacts) {
    SCOPED_TRACE(fact.name);
    EXPECT_NEAR(StartValueOf(fact.name), fact.value, fact.tolerance) << "as defined";
  }
  ResetProgramState();
  for (const StartFact& fact : kStartFacts) {
    SCOPED_TRACE(fact.name);
    EXPECT_NEAR(CurrentValueOf(fact.name), fact.value, fact.tolerance) << "after the reset";
  }
}

// What ApplySetupValues changes, PutBackWorkingSettings puts back: every scalar is as it was
// after a block unlike the working settings has been applied and the copy put back.
TEST(ProgramState, WorkingSettingsPutBackUndoApplySetupValues) {
  ResetProgramState();
  // A named zone is put in force before the snapshot, so that the state to be restored differs
  // from the start-up state and a plain reset could not pass for a restore.
  zone_name = "Asia/Tokyo";
  UpdateZone();
  const std::vector<long double> before = ReadAll();
  // The copy has to be taken before ApplySetupValues overwrites the working settings.
  const WorkingSettings kept = TakeWorkingSettings();
  for (const Variable& v : AllScalars()) {
    // Finding "s." at position 0 is a test for the prefix, so only the settings block moves:
    // s.year goes from 1987 to 1990 and s.month from 6 to 9, while obs_year stays as it is.
    if (std::string(v.name).rfind("s.", 0) == 0) v.set(v.get() + 3);
  }
  setup_values.zone_name = "Europe/Paris";
  const SetupValues block = setup_values;
  ApplySetupValues();
  ASSERT_NE(ReadAll(), before);
  PutBackWorkingSettings(kept);
  // The block is written back as it was applied. Its fields still hold the shifted values, which
  // is why the comparison below leaves them out.
  setup_values = block;
  const std::vector<Variable> all = AllScalars();
  const std::vector<long double> after = ReadAll();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (std::string(all[i].name).rfind("s.", 0) == 0) continue;
    // Equality is exact, since the values should come back as copies and not be calculated again.
    EXPECT_EQ(after[i], before[i]) << all[i].name;
  }
  // A string is not among the scalars, so it needs a check of its own.
  EXPECT_EQ(zone_name, "Asia/Tokyo");
  ResetProgramState();
}

TEST(ProgramState, ResetRestoresEveryVariableAfterAllAreChanged) {
  ResetProgramState();
  // Writing star_block[2][0] below needs the blocks allocated; after a reset they are empty.
  AllocateStarBlocks();
  // Every scalar moved off its start-up value (a flag of 1 becomes 8, of 0 becomes 7).
  for (const Variable& v : AllScalars()) v.set(v.get() + 7);
  // AllScalars does not reach arrays, strings and tables, so they are changed by hand, each to
  // something unlike its start-up value. Whatever is added here needs its check after the reset
  // too.
  colour_map.fill(3);
  class_capacity.fill(9);
  class_count.fill(4);
  star_block[2][0].magnitude = 1.5;
  messier_table[31].present = 1;
  planet_table[5].name = "Zeus";
  planet_table[5].semi_major_axis = 5.2;
  asteroid_table[1].present = 1;
  entry_name = "NIGHT";
  setup_values.zone_name = "Asia/Tokyo";
  zone_name = "Asia/Tokyo";
  file_mask = "*.ega";
  name_table.assign(101, "X.EGA");
  name_order.assign(101, 3);
  earth_position = {1, 2, 3};
  earth_velocity = {4, 5, 6};
  ecliptic_j2000_to_date[1][1] = 1;
  // Shows that the change took effect before the reset is judged. A flag of type bool, for
  // instance, would stay 1 when 7 is added, and the comparison after the reset would then pass
  // without proving anything.
  for (const Variable& v : AllScalars()) {
    ASSERT_NE(v.get(), StartValueOf(v.name)) << v.name << " was not changed";
  }

  ResetProgramState();

  const std::vector<Variable> all = AllScalars();
  for (std::size_t i = 0; i < all.size(); ++i) {
    // The expected values come from the snapshot and not from kStartFacts, so this covers the
    // scalars that have no entry there.
    EXPECT_EQ(all[i].get(), kAtProgramStart[i]) << all[i].name;
  }
  for (int16_t c : colour_map) EXPECT_EQ(c, 0);
  // Indexed by star class. The values all differ from the 9 filled in above, so a reset that left
  // the array alone would fail here.
  const std::array<int16_t, kStarClasses + 1> capacity = {0, 30, 60, 200, 1000, 1500, 100};
  EXPECT_EQ(class_capacity, capacity);
  for (int16_t c : class_count) EXPECT_EQ(c, 0);
  for (const auto& block : star_block) EXPECT_TRUE(block.empty());
  EXPECT_EQ(messier_table[31].present, 0);
  // The position is the body number that ObjectKind::kBody uses as its index, with 0 left blank.
  // Number 5 was renamed "Zeus" above and has to be Jupiter again. The list needs kBodyCount + 1
  // entries for the loop below.
  const char* const names[] = {"",        "Sun",    "Mercury", "Venus",   "Mars",
                               "Jupiter", "Saturn", "Uranus",  "Neptune", "Pluto"};
  for (int n = 0; n <= kBodyCount; ++n) EXPECT_EQ(planet_table[n].name, names[n]);
  EXPECT_EQ(planet_table[5].semi_major_axis, 0);
  EXPECT_EQ(asteroid_table[1].present, 0);
  EXPECT_TRUE(entry_name.empty());
  EXPECT_TRUE(setup_values.zone_name.empty());
  EXPECT_TRUE(zone_name.empty());
  EXPECT_TRUE(file_mask.empty());
  EXPECT_TRUE(name_table.empty());
  EXPECT_TRUE(name_order.empty());
  for (double x : earth_position) EXPECT_EQ(x, 0);
  for (double x : earth_velocity) EXPECT_EQ(x, 0);
  EXPECT_EQ(ecliptic_j2000_to_date[1][1], 0);
}

// The sign of an angle sits on its first part that is not zero and applies to the whole angle. So
// -33 52 0 is -(33 + 52/60) = -33.8667 degrees, not -33 + 52/60 = -32.1333. With zero degrees the
// minutes carry the sign, and with zero minutes as well the seconds do, because an integer 0
// cannot hold a minus.
TEST(ProgramState, AngleSignRule) {
  struct Case {
    int16_t d, m, s;
    double degrees;
  };
  const Case cases[] = {
      {-33, 52, 0, -(33 + 52 / 60.0)},
      {0, -30, 0, -0.5},
      {0, 0, -30, -30 / 3600.0},
      {51, 28, 38, 51 + (28 + 38 / 60.0) / 60.0},
      {-1, 0, 0, -1},
  };
  for (const Case& c : cases) {
    // Each case starts from the defaults, so an angle left by the case before cannot pass for a
    // result of this one.
    ResetProgramState();
    setup_values.latitude_degrees = c.d;
    setup_values.latitude_minutes = c.m;
    setup_values.latitude_seconds = c.s;
    // Longitude gets the same three parts as latitude, since the rule has to hold for both.
    setup_values.longitude_degrees = c.d;
    setup_values.longitude_minutes = c.m;
    setup_values.longitude_seconds = c.s;
    ApplySetupValues();
    // ApplySetupValues leaves radians. The largest case, 51 28 38, is 51.4772 degrees or about
    // 0.898 rad, where neighbouring doubles lie about 1.1e-16 apart, so the tolerance allows only
    // a few roundings.
    EXPECT_NEAR(latitude, c.degrees * kPi / 180, 1e-15) << c.d << " " << c.m << " " << c.s;
    EXPECT_NEAR(longitude, c.degrees * kPi / 180, 1e-15);
  }
}

}  // namespace
}  // namespace zq
