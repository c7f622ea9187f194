// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/find_key.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>
#include <string>

#include "chart/projection.h"
#include "core/name_index.h"
#include "core/program_state.h"
#include "find_chart.h"
#include "pc/clock.h"
#include "pc/keyboard.h"
#include "pc/video.h"
#include "program/main_cycle.h"

namespace zq {
namespace {

constexpr double kPi = std::numbers::pi;

// The chart of find_chart.h looking at the zenith; keys typed on the shown chart.
class FindKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    find_chart::StartFindChart();
    setup_values.centre_altitude = 90;
    centre_altitude = kPi / 2;
    DrawFirstChart();
  }
  void TearDown() override { UseRealClock(); }

  static void Type(const std::string& keys) {
    for (char c : keys) PushKey(KeyForCharacter(static_cast<uint8_t>(c)));
  }
  static std::string Row(int row) {
    std::string text;
    for (int column = 0; column < 80; ++column)
      text.push_back(static_cast<char>(ReadTextCell(visible_page, row, column).character));
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
};

// What the typed line finds: the next chart is centred on it and marks it.
TEST_F(FindKeyTest, TheTypedNameIsFoundOnTheNextChart) {
  struct Case {
    const char* keys;
    const char* found;
  };
  const Case cases[] = {
      {"fmars\r", "Mars"},
      {"Fbetelgeuse\r", "Betelgeuse"},
      {"falpha_ori\r", "Betelgeuse"},
      {"fm 31\r", "M31"},
      {"fURSA MAJOR\r", "Ursa Major"},
      {"fmarx\bs\r", "Mars"},  // BS takes back the x
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    found_object = {};
    setup_values.centre_altitude = 90;
    centre_altitude = kPi / 2;
    main_state = kWaitForDue;
    Type(c.keys);
    EXPECT_TRUE(HandleFindKey());
    EXPECT_FALSE(KeyAvailable());
    EXPECT_EQ(main_state, kRestart);
    testing::internal::CaptureStderr();
    DrawFirstChart();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // said on the chart, not on stderr
    EXPECT_EQ(found_object.name, c.found);
    EXPECT_NE(setup_values.centre_altitude, 90);
  }
}

// An unknown name is answered above the line with the nearest names, and the line stays for
// another try; ESC leaves it, and nothing is found or centred.
TEST_F(FindKeyTest, AnUnknownNameIsAnsweredWithTheNearestNames) {
  Type("fbetelgeuze\r");
  Type("\x1b");
  EXPECT_TRUE(HandleFindKey());
  const std::string answer = Row(22) + " " + Row(23);
  EXPECT_EQ(answer.rfind("nothing is named \"betelgeuze\"; nearest: Betelgeuse, ", 0), 0u)
      << answer;
  EXPECT_EQ(Row(24), "FIND: betelgeuze_");
  EXPECT_EQ(found_object.object.kind, ObjectKind::kNone);
  DrawFirstChart();
  EXPECT_EQ(setup_values.centre_altitude, 90);
  EXPECT_EQ(found_object.object.kind, ObjectKind::kNone);
}

// An object that has no place at the chart's time is not found either: the line says so.
TEST_F(FindKeyTest, AnObjectWithoutPlaceIsSaidToHaveNone) {
  asteroid_table[1].eccentricity = 1.5;
  Type("fceres\r\x1b");
  EXPECT_TRUE(HandleFindKey());
  EXPECT_EQ(Row(23), "Ceres (asteroid) has no place at this time");
  EXPECT_EQ(found_object.object.kind, ObjectKind::kNone);
}

// CR on an empty line forgets the found object; ESC keeps it; other keys are not the find key.
TEST_F(FindKeyTest, EmptyLineForgetsEscapeKeepsOtherKeysPass) {
  Type("fsirius\r");
  ASSERT_TRUE(HandleFindKey());
  DrawFirstChart();
  ASSERT_EQ(found_object.name, "Sirius");
  Type("fvega\x1b");
  EXPECT_TRUE(HandleFindKey());
  EXPECT_EQ(found_object.name, "Sirius");
  Type("f  \r");
  EXPECT_TRUE(HandleFindKey());
  EXPECT_EQ(found_object.object.kind, ObjectKind::kNone);

  for (const uint8_t key : {uint8_t{27}, uint8_t{'x'}, uint8_t{13}, uint8_t{'g'}}) {
    SCOPED_TRACE(key);
    ClearKeys();
    PushKey(KeyForCharacter(key));
    EXPECT_FALSE(HandleFindKey());
    ASSERT_TRUE(KeyAvailable());
    EXPECT_EQ(PeekKey().character, key);
  }
}

}  // namespace
}  // namespace zq
