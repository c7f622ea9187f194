#include "core/program_state.h"

#include <gtest/gtest.h>

#include <numbers>

namespace zq {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(ProgramState, DefaultsApplyToTheStartUpSettings) {
  ResetProgramState();
  EXPECT_EQ(redraw_interval, 1);
  EXPECT_EQ(clock_mode, 1);
  EXPECT_EQ(obs_year, 1987);
  EXPECT_EQ(obs_month, 6);
  EXPECT_EQ(obs_day, 1);
  EXPECT_EQ(obs_hour, 12);
  EXPECT_EQ(obs_minute, 0);
  EXPECT_EQ(obs_second, 0);
  EXPECT_EQ(time_zone, 0);
  EXPECT_EQ(autorepeat, 1);
  EXPECT_EQ(step_days, 0);
  EXPECT_EQ(step_hours, 0);
  EXPECT_EQ(step_minutes, 1);
  EXPECT_DOUBLE_EQ(centre_altitude, kPi / 2);
  EXPECT_EQ(centre_azimuth, 0);
  EXPECT_DOUBLE_EQ(magnification, 1.2);
  EXPECT_EQ(latitude, 0);
  EXPECT_EQ(longitude, 0);
  EXPECT_EQ(brightest_class, 0);
  EXPECT_EQ(dimmest_class, 8);
  EXPECT_EQ(screen_mode, 6);
  EXPECT_EQ(screen_width, 640);
  EXPECT_EQ(screen_height, 200);
  EXPECT_EQ(pixel_aspect, 0.4600000000000364L);
  EXPECT_EQ(ega_memory_k, 256);
  EXPECT_EQ(scales_on, 0);
  EXPECT_EQ(scale_shade, 1);
  EXPECT_EQ(no_star_colours, 0);
  EXPECT_EQ(quit_requested, 0);
}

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
    ResetProgramState();
    setup_values.latitude_degrees = c.d;
    setup_values.latitude_minutes = c.m;
    setup_values.latitude_seconds = c.s;
    setup_values.longitude_degrees = c.d;
    setup_values.longitude_minutes = c.m;
    setup_values.longitude_seconds = c.s;
    ApplySetupValues();
    EXPECT_NEAR(latitude, c.degrees * kPi / 180, 1e-15) << c.d << " " << c.m << " " << c.s;
    EXPECT_NEAR(longitude, c.degrees * kPi / 180, 1e-15);
  }
}

TEST(ProgramState, ResetRestoresEveryChangedValue) {
  ResetProgramState();
  AllocateStarBlocks();
  star_total = 12;
  class_count[3] = 4;
  messier_table[31].present = 1;
  main_state = 7;
  menu_bar = 4;
  entry_name = "NIGHT";
  setup_values.year = 2026;
  ApplySetupValues();
  ResetProgramState();
  EXPECT_EQ(star_total, 0);
  EXPECT_EQ(class_count[3], 0);
  EXPECT_EQ(messier_table[31].present, 0);
  EXPECT_EQ(main_state, 0);
  EXPECT_EQ(menu_bar, 0);
  EXPECT_TRUE(entry_name.empty());
  EXPECT_EQ(obs_year, 1987);
  EXPECT_EQ(planet_table[5].name, "Jupiter");
  EXPECT_TRUE(star_block[1].empty());
}

}  // namespace
}  // namespace zq
