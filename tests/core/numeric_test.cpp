// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "core/program_state.h"

namespace zq {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(Frac, KeepsTheSign) {
  EXPECT_EQ(Frac(2.75), 0.75);
  EXPECT_EQ(Frac(-0.25), -0.25);
  EXPECT_EQ(Frac(-3.5), -0.5);
  EXPECT_EQ(Frac(4.0), 0.0);
}

TEST(RoundClamp, HalvesToEvenClampAndSaturation) {
  struct Case {
    double x;
    int16_t low, high, expected;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {2.5, 0, 60, 2},
      {3.5, 0, 60, 4},
      {-2.5, -10, 10, -2},
      {59.6, 0, 60, 60},
      {-3, 0, 90, 0},
      {200, -180, 180, 180},
      {1e9, -32768, 32767, 32767},
      {-1e9, -32768, 32767, -32768},
      {32767.4, -32768, 32767, 32767},
      {-32768.6, -32768, 32767, -32768},
      {inf, -32768, 32767, 32767},
      {-inf, 0, 10, 0},
      {std::nan(""), -5, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(RoundClamp(c.x, c.low, c.high), c.expected);
  }
}

TEST(SplitDegrees, PartsCarryAndSign) {
  struct Case {
    double x;
    int16_t whole, minutes, seconds;
  };
  const Case cases[] = {
      {51.5, 51, 30, 0},
      {10.99999, 11, 0, 0},
      {-(33 + 52.0 / 60), -33, 52, 0},
      {12.5 / 3600, 0, 0, 12},                    // 12.5 seconds: half to even
      {-0.5, 0, -30, 0},                          // less than a degree south: sign on the minutes
      {-10.0 / 3600, 0, 0, -10},                  // and on the seconds when the minutes are 0
      {-(59.0 / 60 + 59.0 / 3600), 0, -59, -59},  // on both when both are there
      {-0.99999999, -1, 0, 0},                    // rounds up to a whole degree
      {0, 0, 0, 0},
      {40000, 32767, 0, 0},  // saturation
      {-40000, -32768, 0, 0},
      {std::numeric_limits<double>::infinity(), 32767, 0, 0},
      {std::nan(""), 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    int16_t w = 99, m = 99, s = 99;
    SplitDegrees(c.x, w, m, s);
    EXPECT_EQ(w, c.whole);
    EXPECT_EQ(m, c.minutes);
    EXPECT_EQ(s, c.seconds);
  }
}

// Degrees to radians against the angles every table gives; the reduced form drops whole turns
// and keeps the sign. Tolerance 1e-15 rad: a few units in the last place of a double near pi.
TEST(Radians, RightAnglesAndWholeTurns) {
  struct Case {
    double degrees, plain, less_turns;
  };
  const Case cases[] = {
      {0, 0, 0},
      {90, kPi / 2, kPi / 2},
      {-45, -kPi / 4, -kPi / 4},
      {180, kPi, kPi},
      {810, 4.5 * kPi, kPi / 2},     // two turns and a right angle
      {-450, -2.5 * kPi, -kPi / 2},  // the sign stays with the angle
      {360, 2 * kPi, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    EXPECT_NEAR(Radians(c.degrees), c.plain, 1e-15 * (1 + std::fabs(c.plain)));
    EXPECT_NEAR(RadiansLessTurns(c.degrees), c.less_turns, 1e-15 * 8);
  }
}

// The split parts, put in the settings block, are read back by ApplySetupValues as the same
// angle to the rounding of the seconds.
TEST(SplitDegrees, SettingsBlockReadsTheSameAngleBack) {
  for (double degrees :
       {-0.5, -0.0125, -1.0 / 3600, 0.75, -33.87, 51.4769, -179.999, 89.9999, -0.99999,
        -(59.0 / 60 + 59.6 / 3600), -(59.0 / 60 + 59.0 / 3600), -(30.0 / 60 + 15.0 / 3600)}) {
    SCOPED_TRACE(degrees);
    ResetProgramState();
    SplitDegrees(degrees, setup_values.latitude_degrees, setup_values.latitude_minutes,
                 setup_values.latitude_seconds);
    ApplySetupValues();
    EXPECT_NEAR(latitude * 180 / kPi, degrees, 0.5 / 3600 + 1e-12);
  }
}

}  // namespace
}  // namespace zq
