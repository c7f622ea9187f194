// The classic astronomy against published positions: the accuracy the README states for each
// body, held at 30 instants from 1900 to 2100 against PyEphem's apparent places (VSOP87
// planets, ELP2000 Moon), written once by tools/make_reference_positions.py into
// reference_positions.h. The planets use the shipped mean elements (data/planets.elm).
#include "reference_positions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "astro/calendar.h"
#include "astro/moon.h"
#include "astro/planets.h"
#include "astro/sun.h"
#include "core/catalogues.h"
#include "core/program_state.h"
#include "pc/video.h"

namespace zq {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kArcminute = kPi / (180 * 60);

// Angle between two directions, radians (haversine form, good for small angles).
double Separation(double ra1, double dec1, double ra2, double dec2) {
  const double s = std::pow(std::sin((dec2 - dec1) / 2), 2) +
                   std::cos(dec1) * std::cos(dec2) * std::pow(std::sin((ra2 - ra1) / 2), 2);
  return 2 * std::asin(std::fmin(1.0, std::sqrt(s)));
}

// The README's largest difference for each body over 1900 to 2100, minutes of arc.
const std::map<std::string, std::pair<int, double>> kBodies = {
    // name: body number (0 for the Moon), limit
    {"Sun", {1, 0.5}},     {"Moon", {0, 2.0}},     {"Mercury", {2, 1.5}}, {"Venus", {3, 1.8}},
    {"Mars", {4, 6.7}},    {"Jupiter", {5, 12.0}}, {"Saturn", {6, 28.0}}, {"Uranus", {7, 17.0}},
    {"Neptune", {8, 6.1}}, {"Pluto", {9, 1.5}},
};

class ReferencePositionsTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    ResetVideo();
    SetCatalogueDirectory(ZODIQUE_SOURCE_DIR "/data");
    LoadCatalogues();
    SetCatalogueDirectory("");
    precise_sky = 0;  // the classic computation
  }
  void TearDown() override { ResetProgramState(); }
};

TEST_F(ReferencePositionsTest, EveryBodyWithinTheStatedAccuracy) {
  ASSERT_NEAR(planet_table[5].semi_major_axis, 5.2, 0.01) << "data/planets.elm not read";
  std::map<std::string, double> largest;
  for (const reference::Position& p : reference::kPositions) {
    const auto body = kBodies.find(p.body);
    ASSERT_NE(body, kBodies.end()) << p.body;
    SCOPED_TRACE(testing::Message() << p.body << " " << p.year << "-" << p.month << "-" << p.day
                                    << " " << p.hour << ":" << p.minute << " UT");
    // The chart's time values as the main cycle sets them.
    julian_day = JulianDay(p.year, p.month, p.day);
    ut_hours = p.hour + p.minute / 60.0;
    latitude = p.latitude_north * kPi / 180;
    longitude = -p.longitude_east * kPi / 180;
    sidereal_time = SiderealTime(julian_day, ut_hours);
    local_sidereal_time = sidereal_time - longitude * 12 / kPi;
    ComputeSolarElements();
    object_valid = 0;
    if (body->second.first == 0) {
      MoonPosition(ut_hours);
    } else {
      PlanetPosition(static_cast<int16_t>(body->second.first));
    }
    ASSERT_EQ(object_valid, 1);
    const double off = Separation(object_ra, object_dec, p.ra, p.dec) / kArcminute;
    EXPECT_LE(off, body->second.second) << "minutes of arc";
    largest[p.body] = std::fmax(largest[p.body], off);
  }
  for (const auto& [name, off] : largest) std::printf("%-8s %5.2f'\n", name.c_str(), off);
}

}  // namespace
}  // namespace zq
