// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/constellations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <utility>

#include "core/catalogues.h"
#include "core/program_state.h"
#include "shipped_catalogues.h"
#include "test_files.h"

namespace zq {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;
constexpr double kHour = kPi / 12.0;

// Two constellations (one with its centre), a figure, a ring and two zones: the reader's happy
// path.
constexpr const char* kSmall =
    "# comment\n"
    "name Ori 1 5 35.0 5 0.0 Orion Orionis\n"
    "centre Ori 5 32.0 -6 -30.0\n"
    "name Ser 2 15 30.0 5 0.0 Serpens Serpentis Serpens_Caput\r\n"
    "name Ser 2 18 42.0 -3 -30.0 Serpens Serpentis Serpens_Cauda\r"
    "line Ori 5 55.1718 7 24.423 5 25.1310 6 20.982 5 14.5378 -8 -12.098\n"
    "bound Ori 4 0.0 0 0.0 6 0.0 0 0.0 6 0.0 10 0.0 4 0.0 0 0.0\n"
    "zone Ser 15 0.0 16 0.0 -10 -30.0\n"
    "zone ori 4 0.0 6 0.0 0 0.0\n";

TEST(ConstellationReader, ReadsEveryKindOfRecord) {
  ReadConstellations(kSmall);
  ASSERT_EQ(constellation_table.size(), 2u);
  const ConstellationRecord& ori = constellation_table[0];
  EXPECT_EQ(ori.abbreviation, "Ori");
  EXPECT_EQ(ori.name, "Orion");
  EXPECT_EQ(ori.genitive, "Orionis");
  EXPECT_EQ(ori.rank, 1);
  ASSERT_EQ(ori.labels.size(), 1u);
  EXPECT_EQ(ori.labels[0].text, "Orion");
  EXPECT_NEAR(ori.labels[0].place.ra, 5.58333 * kHour, 1e-5);
  EXPECT_NEAR(ori.labels[0].place.dec, 5 * kDeg, 1e-12);
  EXPECT_NEAR(ori.centre.ra, (5 + 32.0 / 60) * kHour, 1e-12);
  EXPECT_NEAR(ori.centre.dec, -6.5 * kDeg, 1e-12);

  const ConstellationRecord& ser = constellation_table[1];
  ASSERT_EQ(ser.labels.size(), 2u);  // two name places under one constellation
  EXPECT_EQ(ser.labels[0].text, "Serpens Caput");
  EXPECT_EQ(ser.labels[1].text, "Serpens Cauda");
  EXPECT_NEAR(ser.labels[1].place.dec, -3.5 * kDeg, 1e-12);  // minus sign on both fields
  // Without a centre line, the first name place.
  EXPECT_EQ(ser.centre.ra, ser.labels[0].place.ra);
  EXPECT_EQ(ser.centre.dec, ser.labels[0].place.dec);

  ASSERT_EQ(figure_segments.size(), 2u);  // three points, two segments
  EXPECT_EQ(figure_segments[0].constellation, 0);
  EXPECT_NEAR(figure_segments[0].from.ra, (5 + 55.1718 / 60) * kHour, 1e-12);
  EXPECT_EQ(figure_segments[0].to.ra, figure_segments[1].from.ra);
  EXPECT_NEAR(figure_segments[1].to.dec, -(8 + 12.098 / 60) * kDeg, 1e-12);

  ASSERT_EQ(boundary_rings.size(), 1u);
  EXPECT_EQ(boundary_rings[0].points.size(), 4u);

  // Sorted northernmost first; the abbreviation is matched ignoring case.
  ASSERT_EQ(boundary_zones.size(), 2u);
  EXPECT_EQ(boundary_zones[0].constellation, 0);
  EXPECT_DOUBLE_EQ(boundary_zones[0].dec_low, 0);
  EXPECT_EQ(boundary_zones[1].constellation, 1);
  EXPECT_NEAR(boundary_zones[1].dec_low, -10.5 * kDeg, 1e-12);
  EXPECT_NEAR(boundary_zones[1].ra_high, 16 * kHour, 1e-12);

  EXPECT_EQ(FindConstellation("SER"), 1);
  EXPECT_EQ(FindConstellation("Sex"), -1);
}

// A point that names a Hipparcos number links the segment's end to the loaded star of that
// number; a number no loaded star has links nothing.
TEST(ConstellationReader, FigureEndsAreLinkedToTheirStars) {
  ResetProgramState();
  AllocateStarBlocks();
  class_count[1] = 1;
  star_block[1][0].designations = "alf_Ori 58_Ori HIP27989";
  class_count[2] = 2;
  star_block[2][1].designations = "HIP26727";
  ReadConstellations(
      "name Ori 1 5 35.0 5 0.0 Orion Orionis\n"
      "line Ori 5 55.1718 7 24.423 HIP27989 5 40.0 -1 -56.0 HIP26727 5 0.0 0 0.0 HIP1 "
      "6 0.0 1 0.0\n"
      "line Ori 5 0.0 0 0.0 HIP 6 0.0 1 0.0\n"      // "HIP" alone is no number: not read
      "line Ori 5 0.0 0 0.0 HIPx1 6 0.0 1 0.0\n");  // nor is "HIPx1"
  ASSERT_EQ(figure_segments.size(), 3u);
  EXPECT_EQ(figure_segments[0].from_star.star_class, 1);
  EXPECT_EQ(figure_segments[0].from_star.index, 0);
  EXPECT_EQ(figure_segments[0].to_star.star_class, 2);
  EXPECT_EQ(figure_segments[0].to_star.index, 1);
  EXPECT_EQ(figure_segments[1].from_star.star_class, 2);
  EXPECT_EQ(figure_segments[1].to_star.star_class, 0);  // HIP1 is not loaded
  EXPECT_EQ(figure_segments[2].from_star.star_class, 0);
  EXPECT_EQ(figure_segments[2].to_star.star_class, 0);
  ResetProgramState();
}

TEST(ConstellationReader, PassesOverLinesItCannotRead) {
  const std::string name = "name Ori 1 5 35.0 5 0.0 Orion Orionis\n";
  const std::string good_line = "line Ori 5 0.0 0 0.0 6 0.0 1 0.0\n";
  struct Case {
    const char* what;
    const char* line;
  };
  const Case cases[] = {
      {"unknown record", "figure Ori 5 0.0 0 0.0 6 0.0 1 0.0"},
      {"constellation not named before", "line Cyg 5 0.0 0 0.0 6 0.0 1 0.0"},
      {"one point only", "line Ori 5 0.0 0 0.0"},
      {"a point cut short", "line Ori 5 0.0 0 0.0 6 0.0 1"},
      {"hours beyond 24", "line Ori 25 0.0 0 0.0 6 0.0 1 0.0"},
      {"24 h and more", "line Ori 24 0.5 0 0.0 6 0.0 1 0.0"},
      {"minutes of time beyond 60", "line Ori 5 61.0 0 0.0 6 0.0 1 0.0"},
      {"negative hours", "line Ori -1 0.0 0 0.0 6 0.0 1 0.0"},
      {"beyond the pole", "line Ori 5 0.0 90 1.0 6 0.0 1 0.0"},
      {"degrees beyond 90", "line Ori 5 0.0 91 0.0 6 0.0 1 0.0"},
      {"not a number", "line Ori 5 x 0 0.0 6 0.0 1 0.0"},
      {"integer too large", "line Ori 99999 0.0 0 0.0 6 0.0 1 0.0"},
      {"not finite", "line Ori 5 nan 0 0.0 6 0.0 1 0.0"},
      {"name without genitive", "name Cyg 1 20 0.0 40 0.0 Cygnus"},
      {"rank out of range", "name Cyg 4 20 0.0 40 0.0 Cygnus Cygni"},
      {"abbreviation of four letters", "name Cygn 1 20 0.0 40 0.0 Cygnus Cygni"},
      {"zone with empty span", "zone Ori 6 0.0 6 0.0 0 0.0"},
      {"zone with a field too many", "zone Ori 4 0.0 6 0.0 0 0.0 1"},
      {"centre of a constellation not named before", "centre Cyg 20 0.0 40 0.0"},
      {"centre cut short", "centre Ori 5 30.0 6"},
      {"centre with a field too many", "centre Ori 5 30.0 6 0.0 1"},
      {"centre beyond the pole", "centre Ori 5 30.0 -90 -1.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReadConstellations(name + c.line + "\n" + good_line);
    EXPECT_EQ(constellation_table.size(), 1u);
    EXPECT_EQ(figure_segments.size(), 1u);  // the good line after it is still read
    EXPECT_TRUE(boundary_zones.empty());
    EXPECT_EQ(constellation_table[0].centre.ra, constellation_table[0].labels[0].place.ra);
  }
  // Not even a name line: nothing at all, and binary noise is no different.
  ReadConstellations(std::string("\0\xff\x01zone", 7) + "\n\n\t \n");
  EXPECT_TRUE(constellation_table.empty());
}

// The shipped catalogue: all 88 constellations, each with a name place, a figure and a
// boundary, and zones that reach the south pole.
TEST(ConstellationReader, ShippedCatalogueIsWhole) {
  test_catalogues::LoadShippedCatalogues();
  ASSERT_EQ(constellation_table.size(), 88u);
  std::set<int> with_figure, with_boundary, with_zone;
  // Nearly every end of a figure is at a star of the catalogue, within seconds of arc of it.
  std::size_t ends = 0, linked = 0;
  for (const FigureSegment& s : figure_segments) {
    with_figure.insert(s.constellation);
    for (const auto& [point, link] : {std::pair{s.from, s.from_star}, std::pair{s.to, s.to_star}}) {
      ++ends;
      if (link.star_class == 0) continue;
      ++linked;
      const StarRecord& star = star_block[static_cast<std::size_t>(link.star_class)]
                                         [static_cast<std::size_t>(link.index)];
      // The arc between them, from the chord of their unit vectors.
      const double dx =
          std::cos(point.dec) * std::cos(point.ra) - std::cos(star.dec) * std::cos(star.ra);
      const double dy =
          std::cos(point.dec) * std::sin(point.ra) - std::cos(star.dec) * std::sin(star.ra);
      const double dz = std::sin(point.dec) - std::sin(star.dec);
      const double arc = 2 * std::asin(std::sqrt(dx * dx + dy * dy + dz * dz) / 2);
      // The figures' places are Hipparcos', the stars' SKY2000's: a few doubles differ by 8".
      EXPECT_LT(arc, 10.0 / 3600 * kDeg) << star.name;
    }
  }
  EXPECT_GT(linked, ends * 95 / 100);
  for (const BoundaryRing& r : boundary_rings) {
    with_boundary.insert(r.constellation);
    EXPECT_EQ(r.points.front().ra, r.points.back().ra);
    EXPECT_EQ(r.points.front().dec, r.points.back().dec);
  }
  for (const BoundaryZone& z : boundary_zones) with_zone.insert(z.constellation);
  EXPECT_EQ(with_figure.size(), 88u);
  EXPECT_EQ(with_boundary.size(), 88u);
  EXPECT_EQ(with_zone.size(), 88u);
  const int ser = FindConstellation("Ser");
  ASSERT_GE(ser, 0);
  EXPECT_EQ(constellation_table[static_cast<std::size_t>(ser)].labels.size(), 2u);
  EXPECT_EQ(constellation_table[static_cast<std::size_t>(FindConstellation("CVn"))].name,
            "Canes Venatici");
  ASSERT_FALSE(boundary_zones.empty());
  EXPECT_EQ(boundary_zones.back().constellation, FindConstellation("Oct"));
  EXPECT_NEAR(boundary_zones.back().dec_low, -kPi / 2, 1e-12);
}

}  // namespace
}  // namespace zq
