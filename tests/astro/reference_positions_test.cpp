// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "core/numeric.h"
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

// The README's largest difference for each body over 1900 to 2100, minutes of arc; the Moon's
// is smaller up to 2025, before the fixed difference of ephemeris and universal time falls
// behind.
struct Limit {
  int16_t body;  // PlanetPosition's number; 0 for the Moon
  double arcminutes;
  double arcminutes_to_2025;
};
const std::map<std::string, Limit> kLimits = {
    {"Sun", {1, 0.5, 0.5}},      {"Moon", {0, 2.0, 0.8}},     {"Mercury", {2, 1.5, 1.5}},
    {"Venus", {3, 1.8, 1.8}},    {"Mars", {4, 6.7, 6.7}},     {"Jupiter", {5, 12.0, 12.0}},
    {"Saturn", {6, 28.0, 28.0}}, {"Uranus", {7, 17.0, 17.0}}, {"Neptune", {8, 6.1, 6.1}},
    {"Pluto", {9, 1.5, 1.5}},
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
    const auto found = kLimits.find(p.body);
    ASSERT_NE(found, kLimits.end()) << p.body;
    const Limit& limit = found->second;
    SCOPED_TRACE(testing::Message() << p.body << " " << p.year << "-" << p.month << "-" << p.day
                                    << " " << p.hour << ":" << p.minute << " UT");
    // The chart's time values as the main cycle sets them.
    julian_day = JulianDay(p.year, p.month, p.day);
    ut_hours = p.hour + p.minute / 60.0;
    latitude = Radians(p.latitude_north);
    longitude = -Radians(p.longitude_east);
    sidereal_time = SiderealTime(julian_day, ut_hours);
    local_sidereal_time = sidereal_time - longitude * 12 / kPi;
    ComputeSolarElements();
    object_valid = 0;
    if (limit.body == 0) {
      MoonPosition(ut_hours);
    } else {
      PlanetPosition(limit.body);
    }
    ASSERT_EQ(object_valid, 1);
    const double off = Separation(object_ra, object_dec, p.ra, p.dec) / kArcminute;
    EXPECT_LE(off, p.year <= 2025 ? limit.arcminutes_to_2025 : limit.arcminutes)
        << "minutes of arc";
    largest[p.body] = std::fmax(largest[p.body], off);
  }
  for (const auto& [name, off] : largest) std::printf("%-8s %5.2f'\n", name.c_str(), off);
}

}  // namespace
}  // namespace zq
