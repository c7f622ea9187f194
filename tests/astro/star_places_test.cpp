// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/star_places.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "astro/erfa_places.h"
#include "astro/time_scales.h"
#include "core/catalogues.h"
#include "core/program_state.h"
#include "test_files.h"

namespace zq {
namespace {

using erfa_places::ErfaAt;
using erfa_places::ErfaInstant;
using erfa_places::ErfaPlace;
using erfa_places::kArcsec;
using erfa_places::kJ2000;
using erfa_places::ParseStarLine;
using erfa_places::RecordOf;
using erfa_places::StarLine;

// The bounds the README states: every star of the shipped catalogue and every Messier object
// within these of a full ERFA computation, over 1000-3000 and over -4000..4000; and any star,
// the nearest and fastest included, within the wider ones (the light time of the straight-line
// motion, which the program leaves out, tells for the fastest near stars: Kapteyn's star, the
// largest, 0.26" and 14").
constexpr double kNearBound = 0.1 * kArcsec;
constexpr double kFarBound = 1.0 * kArcsec;
constexpr double kAnyStarNearBound = 0.3 * kArcsec;
constexpr double kAnyStarFarBound = 15.0 * kArcsec;

bool Near(double tt) {
  const double year = 2000 + (tt - kJ2000) / 365.25;
  return year >= 1000 && year <= 3000;
}
double BoundAt(double tt) {
  return Near(tt) ? kNearBound : kFarBound;
}

double Separation(double ra1, double dec1, double ra2, double dec2) {
  double a[3], b[3];
  PlaceVector(ra1, dec1, a);
  PlaceVector(ra2, dec2, b);
  const double cross[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                           a[0] * b[1] - a[1] * b[0]};
  return std::atan2(std::hypot(cross[0], cross[1], cross[2]),
                    a[0] * b[0] + a[1] * b[1] + a[2] * b[2]);
}

CarryFrame FrameAt(double tt, double epoch = 2000.0) {
  const NutationOfDate n = NutationAt(tt, 0);
  return MakeCarryFrame(tt, epoch, n.dpsi, n.deps, n.mean_obliquity);
}

// Committed references (tools/make_star_references.py, python3-erfa) for named objects: the
// shipped catalogue's fast, near, polar and ordinary stars, Barnard's star and 61 Cyg A, and
// Messier objects.
struct Reference {
  const char* name;
  double tt, ra, dec;
};
#define ZQ_EXTRA_STAR(line)
#define ZQ_STAR_PLACE(name, tt, ra, dec) {name, tt, ra, dec},
constexpr Reference kReferences[] = {
#include "astro/star_references.inc"
};
#undef ZQ_STAR_PLACE
#undef ZQ_EXTRA_STAR
#define ZQ_EXTRA_STAR(line) line,
#define ZQ_STAR_PLACE(name, tt, ra, dec)
const char* const kExtraStars[] = {
#include "astro/star_references.inc"
};
#undef ZQ_STAR_PLACE
#undef ZQ_EXTRA_STAR

class StarPlacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    AllocateStarBlocks();
  }
  void TearDown() override { SetCatalogueDirectory(""); }

  // The shipped catalogues, as the program reads them.
  static void LoadShipped() {
    test_files::TempFolder here(test_files::TempFolder::kEnter);
    SetCatalogueDirectory(ZODIQUE_SOURCE_DIR "/data");
    LoadCatalogues();
  }

  static std::vector<std::string> ShippedStarLines() {
    std::ifstream in(ZODIQUE_SOURCE_DIR "/data/stars.cat");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // The stored star of a name, which must name exactly one.
  static const StarRecord* FindStar(const std::string& name) {
    const StarRecord* found = nullptr;
    int count = 0;
    for (int k = 1; k <= kStarClasses; ++k) {
      for (int i = 0; i < class_count[k]; ++i) {
        if (star_block[k][i].name == name) {
          found = &star_block[k][i];
          ++count;
        }
      }
    }
    return count == 1 ? found : nullptr;
  }
};

TEST_F(StarPlacesTest, NamedStarsAndMessierObjectsMatchTheCommittedErfaPlaces) {
  LoadShipped();
  ASSERT_EQ(star_epoch_stated, 1);
  ASSERT_EQ(star_epoch, 2000.0);
  std::vector<StarRecord> extra;
  for (const char* line : kExtraStars) {
    StarLine parsed;
    ASSERT_TRUE(ParseStarLine(line, parsed)) << line;
    extra.push_back(RecordOf(parsed));
    extra.back().name = parsed.name;
  }
  for (const Reference& r : kReferences) {
    SCOPED_TRACE(std::string(r.name) + " at JD " + std::to_string(r.tt));
    const CarryFrame frame = FrameAt(r.tt);
    double ra = 0, dec = 0;
    double bound = BoundAt(r.tt);
    if (r.name[0] == 'M' && r.name[1] >= '0' && r.name[1] <= '9') {
      const MessierRecord& m = messier_table[std::stoi(r.name + 1)];
      ASSERT_EQ(m.present, 1);
      const double still[3] = {0, 0, 0};
      CarryPlace(frame, m.direction, still, ra, dec);
    } else {
      const StarRecord* star = FindStar(r.name);
      for (const StarRecord& s : extra) {
        if (s.name != r.name) continue;
        star = &s;
        bound = Near(r.tt) ? kAnyStarNearBound : kAnyStarFarBound;
      }
      ASSERT_NE(star, nullptr);
      CarryPlace(frame, star->direction, star->motion, ra, dec);
    }
    const double error = Separation(ra, dec, r.ra, r.dec);
    EXPECT_LT(error, bound) << error / kArcsec << "\"";
  }
}

// Every star of the shipped file and every Messier object against ERFA computed here, at
// instants of the far years and of the near ones.
TEST_F(StarPlacesTest, EveryShippedObjectMatchesErfa) {
  LoadShipped();
  std::vector<StarLine> stars;
  for (const std::string& line : ShippedStarLines()) {
    StarLine s;
    if (ParseStarLine(line, s)) stars.push_back(s);
  }
  ASSERT_EQ(stars.size(), 2000u);
  const double years[] = {-4000, -2500, -500, 1000, 1582, 2000, 2500, 3000, 4000};
  for (const double year : years) {
    const double tt = kJ2000 + (year - 2000) * 365.25 + 77.3;
    SCOPED_TRACE("year " + std::to_string(year));
    const CarryFrame frame = FrameAt(tt);
    const ErfaInstant erfa = ErfaAt(tt);
    double worst = 0;
    std::string worst_name;
    for (const StarLine& s : stars) {
      const StarRecord star = RecordOf(s);
      double ra = 0, dec = 0, ra_erfa = 0, dec_erfa = 0;
      CarryPlace(frame, star.direction, star.motion, ra, dec);
      ErfaPlace(s, erfa, ra_erfa, dec_erfa);
      const double error = Separation(ra, dec, ra_erfa, dec_erfa);
      if (error > worst) {
        worst = error;
        worst_name = s.name;
      }
    }
    for (int n = 1; n <= kMessierCount; ++n) {
      const MessierRecord& m = messier_table[n];
      ASSERT_EQ(m.present, 1) << n;
      StarLine s;
      s.ra = m.ra;
      s.dec = m.dec;
      const double still[3] = {0, 0, 0};
      double ra = 0, dec = 0, ra_erfa = 0, dec_erfa = 0;
      CarryPlace(frame, m.direction, still, ra, dec);
      ErfaPlace(s, erfa, ra_erfa, dec_erfa);
      const double error = Separation(ra, dec, ra_erfa, dec_erfa);
      if (error > worst) {
        worst = error;
        worst_name = "M" + std::to_string(n);
      }
    }
    EXPECT_LT(worst, BoundAt(tt)) << worst_name << " " << worst / kArcsec << "\"";
  }
}

TEST(FastArcTan2, MatchesTheLibraryInEveryQuadrant) {
  struct Case {
    double y, x;
  };
  const Case cases[] = {{0, 1},    {1, 0},      {0, -1},        {-1, 0},     {1, 1},
                        {-1, -1},  {1e-300, 1}, {1, 1e-300},    {0.2679, 1}, {0.268, 1},
                        {-3, 0.5}, {2, -7},     {1e300, -1e300}};
  for (const Case& c : cases) {
    EXPECT_NEAR(FastArcTan2(c.y, c.x), std::atan2(c.y, c.x), 2e-11) << c.y << ", " << c.x;
  }
  EXPECT_EQ(FastArcTan2(0, 0), 0);
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> any(-1, 1);
  double worst = 0;
  for (int i = 0; i < 100000; ++i) {
    const double y = any(random), x = any(random);
    worst = std::max(worst, std::fabs(FastArcTan2(y, x) - std::atan2(y, x)));
  }
  EXPECT_LT(worst, 2e-11);
}

// The Earth's velocity on its mean orbit against ERFA's barycentric one, as the aberration it
// gives: within 0.03" from -4000 to 4000.
TEST(EarthOrbitVelocity, GivesTheAberrationOfErfasVelocity) {
  for (double year = -4000; year <= 4000; year += 250) {
    for (double day = 0; day < 365; day += 36.5) {
      const double tt = kJ2000 + (year - 2000) * 365.25 + day;
      double v[3], pvh[2][3], pvb[2][3];
      EarthOrbitVelocity(tt, v);
      eraEpv00(tt, 0, pvh, pvb);
      const double difference =
          std::hypot(v[0] - pvb[1][0], v[1] - pvb[1][1], v[2] - pvb[1][2]) / ERFA_DC;
      EXPECT_LT(difference, 0.03 * kArcsec) << year << " + " << day << " days";
    }
  }
}

// A catalogue of another epoch that holds the mean places and motions of that epoch gives the
// same apparent places as the J2000.0 catalogue they come from.
TEST(CarryFrame, ACatalogueOfItsOwnEpochGivesTheSamePlaces) {
  StarLine arcturus;
  ASSERT_TRUE(ParseStarLine(
      "Arcturus 14 15.6612 19 10.945 -0.05 orange -1093.421 -1999.4 88.889 -5.4", arcturus));
  const StarRecord j2000 = RecordOf(arcturus);
  for (const double epoch : {1950.0, 1991.25, 2100.0}) {
    // The mean place of the epoch: moved, turned by the precession from J2000.0, scaled to
    // the distance of that epoch.
    double precession[3][3], p[3], w[3], direction[3], motion[3];
    eraLtp(epoch, precession);
    for (int i = 0; i < 3; ++i) p[i] = j2000.direction[i] + j2000.motion[i] * (epoch - 2000);
    const double length = eraPm(p);
    eraRxp(precession, p, direction);
    eraRxp(precession, const_cast<double*>(j2000.motion), w);
    for (int i = 0; i < 3; ++i) {
      direction[i] /= length;
      motion[i] = w[i] / length;
    }
    for (const double year : {-3000.0, 1000.0, 2026.0, 3500.0}) {
      SCOPED_TRACE(std::to_string(epoch) + " to " + std::to_string(year));
      const double tt = kJ2000 + (year - 2000) * 365.25;
      double ra = 0, dec = 0, ra2 = 0, dec2 = 0;
      CarryPlace(FrameAt(tt), j2000.direction, j2000.motion, ra, dec);
      CarryPlace(FrameAt(tt, epoch), direction, motion, ra2, dec2);
      EXPECT_LT(Separation(ra, dec, ra2, dec2), 1e-6 * kArcsec);
    }
  }
}

}  // namespace
}  // namespace zq
