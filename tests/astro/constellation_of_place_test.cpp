// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/constellation_of_place.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "core/catalogues.h"
#include "core/constellations.h"
#include "core/program_state.h"
#include "shipped_catalogues.h"

namespace zq {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHour = kPi / 12.0;
constexpr double kDeg = kPi / 180.0;
// B1950.0 and B1875.0 as Julian epochs.
constexpr double kB1950 = 1949.9997904;
constexpr double kB1875 = 1875.001392335;

class ConstellationOfPlaceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test_catalogues::LoadShippedCatalogues(); }
  static std::string Of(double ra, double dec, double equinox) {
    return ConstellationAbbreviation(ConstellationOfPlace(ra, dec, equinox));
  }
};

// The test places of Roman's program (PASP 99, 695, and the ReadMe of its data), equinox
// B1950.0.
TEST_F(ConstellationOfPlaceTest, RomansTestPlaces) {
  struct Case {
    double ra_hours, dec_degrees;
    const char* constellation;
  };
  const Case cases[] = {
      {9.0, 65.0, "UMa"},     {23.5, -20.0, "Aqr"},      {5.12, 9.12, "Ori"},
      {9.4555, -19.9, "Hya"}, {12.8888, 22.0, "Com"},    {15.6687, -12.1234, "Lib"},
      {19.0, -40.0, "CrA"},   {6.2222, -81.1234, "Men"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.constellation);
    EXPECT_EQ(Of(c.ra_hours * kHour, c.dec_degrees * kDeg, kB1950), c.constellation);
  }
}

// Places of B1875.0 a fraction of a second of arc either side of two boundaries: 6 h 14.5 m
// between Monoceros and Orion at +3 degrees, and +86 degrees 10 minutes between Cepheus and
// Ursa Minor at 22 h (the cases by which astropy's tests hold the same method).
TEST_F(ConstellationOfPlaceTest, BesideTheBoundariesOfB1875) {
  struct Case {
    double ra_hours, dec_degrees;
    const char* constellation;
  };
  const Case cases[] = {
      {6.24100, 3.0, "Ori"},   {6.24160, 3.0, "Ori"},  {6.24166, 3.0, "Ori"},
      {6.24171, 3.0, "Mon"},   {22.0, 86.16, "Cep"},   {22.0, 86.1666, "Cep"},
      {22.0, 86.16668, "UMi"}, {22.0, 86.1668, "UMi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ra_hours << " " << c.dec_degrees);
    EXPECT_EQ(Of(c.ra_hours * kHour, c.dec_degrees * kDeg, kB1875), c.constellation);
  }
}

// Places of J2000.0 at the poles, on the hour circle of 0 h and beside boundaries whose B1875
// places are known: the zone search at its edges.
TEST_F(ConstellationOfPlaceTest, PolesAndEdges) {
  struct Case {
    double ra_hours, dec_degrees;
    const char* constellation;
  };
  const Case cases[] = {
      {0.0, 90.0, "UMi"},      {12.0, 89.9, "UMi"},  {0.0, -90.0, "Oct"},
      {23.99, -89.9, "Oct"},   {0.0, 0.0, "Psc"},    {24.0, 0.0, "Psc"},
      {1.5, 89.9, "UMi"},      {12.5, -60.0, "Cru"}, {5.919, 7.407, "Ori"},  // Betelgeuse
      {6.752, -16.716, "CMa"},                                               // Sirius
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.constellation);
    EXPECT_EQ(Of(c.ra_hours * kHour, c.dec_degrees * kDeg, 2000.0), c.constellation);
  }
  EXPECT_EQ(Of(NAN, 0, 2000), "");
  EXPECT_EQ(Of(0, 0, INFINITY), "");
}

// Every shipped star whose name or one of whose designations names its constellation
// ("alf_Ori", "tau5_Eri", "27_Lyn", "GT_Mus") lies in that constellation, but for the known few
// that the boundaries of 1930 left outside the constellation of their older designation:
// Flamsteed numbered them in the constellations of his own atlas, and rho Aquilae moved into
// Delphinus by its proper motion in 1992.
TEST_F(ConstellationOfPlaceTest, ShippedStarsLieInTheirDesignationsConstellation) {
  const std::vector<std::string> known = {
      "10_UMa in Lyn", "15_LMi in UMa", "17_Crt in Hya", "1_Aur in Per",  "24_Sco in Oph",
      "2_Sex in Hya",  "2_UMi in Cep",  "32_Oph in Her", "67_Aql in Del", "rho_Aql in Del",
  };
  int checked = 0;
  std::vector<std::string> wrong;
  for (int k = 1; k <= kStarClasses; ++k) {
    for (int i = 0; i < class_count[k]; ++i) {
      const StarRecord& s = star_block[k][static_cast<std::size_t>(i)];
      std::vector<std::string> words = {s.name};
      for (std::size_t at = 0, next = 0; at < s.designations.size(); at = next + 1) {
        next = s.designations.find(' ', at);
        if (next == std::string::npos) next = s.designations.size();
        words.push_back(s.designations.substr(at, next - at));
      }
      const std::string found = Of(s.ra, s.dec, 2000.0);
      for (const std::string& word : words) {
        const std::size_t blank = word.rfind('_');
        if (blank == std::string::npos) continue;
        const std::string designated = word.substr(blank + 1);
        if (FindConstellation(designated) < 0) continue;  // a proper name of two words
        ++checked;
        if (found != designated) wrong.push_back(word + " in " + found);
      }
    }
  }
  EXPECT_GT(checked, 2000);
  std::sort(wrong.begin(), wrong.end());
  wrong.erase(std::unique(wrong.begin(), wrong.end()), wrong.end());
  EXPECT_EQ(wrong, known);
}

// Places of date far from J2000.0 (stars well inside their constellations, carried there by the
// long-term precession) are found on the precise sky and on the classic one, whose coarser
// precession serves the browser page.
TEST_F(ConstellationOfPlaceTest, PlacesOfDateFarFromJ2000OnEitherSky) {
  struct Case {
    double ra_hours, dec_degrees;  // J2000.0
    const char* constellation;
  };
  const Case stars[] = {{5.919, 7.407, "Ori"},
                        {6.752, -16.716, "CMa"},
                        {18.616, 38.784, "Lyr"},
                        {13.420, -11.161, "Vir"},
                        {1.162, 35.621, "And"}};
  for (const double year : {-4000.0, -1200.0, 1000.0, 3500.0}) {
    double to_date[3][3], v[3], carried[3];
    eraLtp(year, to_date);
    for (const Case& c : stars) {
      SCOPED_TRACE(testing::Message() << year << " " << c.constellation);
      eraS2c(c.ra_hours * kHour, c.dec_degrees * kDeg, v);
      eraRxp(to_date, v, carried);
      double ra = 0, dec = 0;
      eraC2s(carried, &ra, &dec);
      for (const uint8_t sky : {uint8_t{1}, uint8_t{0}}) {
        precise_sky = sky;
        EXPECT_EQ(Of(ra, dec, year), c.constellation) << int{sky};
      }
      precise_sky = 1;
    }
  }
}

// The shipped centres, where --find centres a chart on a constellation, lie in their own
// constellation, but for the few that d3-celestial shows from a neighbour: the middle of a long
// or curved figure (Draco round Ursa Minor, Eridanus, Hydra, Puppis), a small one framed with
// its neighbour (Circinus, Indus), and Serpens between its two parts.
TEST_F(ConstellationOfPlaceTest, ShippedCentresLieInTheirConstellations) {
  const std::map<std::string, std::string> from_a_neighbour = {
      {"Cir", "Cen"}, {"Dra", "UMi"}, {"Eri", "For"}, {"Hya", "Crt"},
      {"Ind", "Pav"}, {"Pup", "CMa"}, {"Ser", "Oph"}};
  ASSERT_EQ(constellation_table.size(), 88u);
  for (const ConstellationRecord& c : constellation_table) {
    SCOPED_TRACE(c.abbreviation);
    const auto neighbour = from_a_neighbour.find(c.abbreviation);
    EXPECT_EQ(Of(c.centre.ra, c.centre.dec, 2000.0),
              neighbour == from_a_neighbour.end() ? c.abbreviation : neighbour->second);
  }
}

TEST_F(ConstellationOfPlaceTest, NoTableNoConstellation) {
  std::vector<BoundaryZone> kept;
  kept.swap(boundary_zones);
  EXPECT_EQ(ConstellationOfPlace(1, 0.5, 2000), -1);
  EXPECT_EQ(ConstellationAbbreviation(-1), "");
  kept.swap(boundary_zones);
}

}  // namespace
}  // namespace zq
