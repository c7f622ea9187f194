// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalogues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "pc/video.h"
#include "test_files.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

using test_files::WriteFile;

// Writes small catalogue files into a temporary current directory, loads them with LoadCatalogues
// and checks the global star, Messier, planet and asteroid tables. Loading is repeated within many
// tests, so the checks also depend on a load replacing what the previous one stored. The tables
// count classes, Messier numbers, bodies and asteroids from 1, while stars within a class count
// from 0. Messages to the user are checked by reading the emulated text screen. The last test
// loads the catalogues in the source tree's data directory and compares them with known
// astronomical values.
constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

// Runs each test in a fresh, empty current directory with no fallback directory.
class CatalogueTest : public ::testing::Test {
 protected:
  // The blocks are allocated after the reset, because ResetProgramState releases them. The check
  // on dir_ stops a test whose temporary folder could not be made before it writes files
  // elsewhere.
  void SetUp() override {
    ResetProgramState();
    AllocateStarBlocks();
    ResetVideo();
    ASSERT_FALSE(dir_.empty());
    SetCatalogueDirectory("");
  }
  // The catalogue directory is global state that outlives the fixture; a test that set it must not
  // affect the next one.
  void TearDown() override { SetCatalogueDirectory(""); }

  // The non-blank rows of the shown text page, trailing blanks removed.
  static std::vector<std::string> ScreenLines() {
    std::vector<std::string> lines;
    for (int row = 0; row < TextRows(); ++row) {
      std::string text;
      for (int column = 0; column < TextColumns(); ++column) {
        const uint8_t c = ReadTextCell(ShownPage(), row, column).character;
        text += c == 0 ? ' ' : static_cast<char>(c);
      }
      // On a row of blanks find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
      // text is erased and the row is left out.
      text.erase(text.find_last_not_of(' ') + 1);
      if (!text.empty()) lines.push_back(text);
    }
    return lines;
  }

  // Looks within single rows, so a phrase that runs over the end of a row is not found.
  static bool ScreenMentions(const std::string& words) {
    for (const std::string& line : ScreenLines()) {
      if (line.find(words) != std::string::npos) return true;
    }
    return false;
  }

  static int MessierPresent() {
    int n = 0;
    // Adding up the flags counts the objects because present is 0 or 1. The table is indexed by
    // Messier number, so entry 0 is left out.
    for (int i = 1; i <= kMessierCount; ++i) n += messier_table[i].present;
    return n;
  }

  // Must stay declared before dir_, whose initializer reads its path; members are built in
  // declaration order. The folder is entered on construction, before SetUp runs.
  test_files::TempFolder folder_{test_files::TempFolder::kEnter};
  const fs::path dir_ = folder_.path();
};

std::string StarLines(int count, const std::string& line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\n";
  return text;
}

// Halves go to the even neighbour: 1.5 and 2.5 both give class 2, and 3.5 gives 4. Results outside
// the range are then limited: 0.5 rounds to 0 and is stored in class 1, 7.3 and 1e3 in class 6.
TEST_F(CatalogueTest, StarClassIsTheMagnitudeRoundedHalfToEvenWithinOneToSix) {
  struct Case {
    const char* magnitude;
    int star_class;
  };
  const Case cases[] = {{"0.4", 1}, {"1.5", 2}, {"2.5", 2},  {"7.3", 6}, {"-1.5", 1},
                        {"3.5", 4}, {"0.5", 1}, {"5.49", 5}, {"6.5", 6}, {"1e3", 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.magnitude);
    // The fields are name, hours, minutes, degrees, minutes of arc, magnitude and colour word.
    WriteFile("stars.cat", std::string("star 1 0 2 0 ") + c.magnitude + " white\n");
    LoadCatalogues();
    EXPECT_EQ(star_total, 1);
    // Checking the other classes for 0 also shows that the star of the previous case is gone after
    // a new load.
    for (int k = 1; k <= kStarClasses; ++k) EXPECT_EQ(class_count[k], k == c.star_class ? 1 : 0);
    // The class is rounded, but the record keeps the magnitude as written.
    EXPECT_DOUBLE_EQ(star_block[c.star_class][0].magnitude, std::stod(c.magnitude));
  }
}

TEST_F(CatalogueTest, StarLineGivesPositionMagnitudeAndColour) {
  WriteFile("stars.cat",
            "Sirius 6 45.1 -16 -43.0 -1.46 white\n"
            "Rigel 5 14.5 -8 -12 0.12 blue extra words\n"
            "Vega\t 18 36.9 38 47.0 0.03 cyan\n");
  LoadCatalogues();
  ASSERT_EQ(class_count[1], 3);
  const StarRecord& sirius = star_block[1][0];
  EXPECT_NEAR(sirius.ra, kPi * (6 + 45.1 / 60) / 12, 1e-12);
  // Degrees and minutes of arc carry their own signs and are simply added, so a southern place
  // needs the minus on both: -16 and -43.0 make -(16 + 43/60) degrees.
  EXPECT_NEAR(sirius.dec, -(16 + 43.0 / 60) * kDeg, 1e-12);
  EXPECT_DOUBLE_EQ(sirius.magnitude, -1.46);
  EXPECT_EQ(sirius.colour, 15);
  EXPECT_NEAR(star_block[1][1].dec, -(8 + 12.0 / 60) * kDeg, 1e-12);
  EXPECT_EQ(star_block[1][1].colour, 1);
  // A tab belongs to the name; numbers skip it.
  EXPECT_NEAR(star_block[1][2].ra, kPi * (18 + 36.9 / 60) / 12, 1e-12);
  EXPECT_EQ(star_block[1][2].colour, 9);
}

// A word that matches none of the known colours exactly gets 15, the same as white. A capital
// letter, a trailing comma or a repeated word is enough to miss.
TEST_F(CatalogueTest, ColourWordsAreComparedExactly) {
  struct Case {
    const char* word;
    int16_t colour;
  };
  const Case cases[] = {{"blue", 1},    {"cyan", 9},    {"green", 15},       {"white", 15},
                        {"yellow", 14}, {"orange", 14}, {"red", 12},         {"Red", 15},
                        {"violet", 15}, {"red,", 15},   {"redredredred", 15}};
  std::string text;
  for (const Case& c : cases) text += std::string("s 1 0 1 0 3.0 ") + c.word + "\n";
  WriteFile("stars.cat", text);
  LoadCatalogues();
  // With magnitude 3.0 the stars fall into class 3 in file order, so index i in the block belongs
  // to case i.
  ASSERT_EQ(class_count[3], static_cast<int16_t>(std::size(cases)));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(star_block[3][i].colour, cases[i].colour) << cases[i].word;
  }
}

// Two of the lines are stored. The line "short 1" takes nothing from the lines after it, so the
// line with the empty name is still read from its start and gives 6h 15m.
TEST_F(CatalogueTest, StarLineWithoutColourWordIsNotStored) {
  WriteFile("stars.cat",
            "first 3 30 45 30 2.0 red\n"
            "nocolour 4 0 10 0 3.0\n"
            "nocolour2 7 0 -5 0 4.0   \n"  // blanks only after the magnitude
            "short 1\n"                    // the line ends after the hours
            "\n"
            " 6 15 20 0 1.0 blue\n");  // empty name
  LoadCatalogues();
  EXPECT_EQ(star_total, 2);
  ASSERT_EQ(class_count[2], 1);
  EXPECT_NEAR(star_block[2][0].ra, kPi * 3.5 / 12, 1e-12);
  EXPECT_NEAR(star_block[2][0].dec, 45.5 * kDeg, 1e-12);
  ASSERT_EQ(class_count[1], 1);
  EXPECT_NEAR(star_block[1][0].ra, kPi * 6.25 / 12, 1e-12);
  EXPECT_NEAR(star_block[1][0].dec, 20 * kDeg, 1e-12);
}

// Class 1 holds 30 stars. The 31st is left out of the block but counted in star_total, so the
// total is 31 + 1 = 32 while the classes add up to 31.
TEST_F(CatalogueTest, ThirtyFirstClassOneStarIsDroppedWithTheMessageAndStillCounts) {
  WriteFile("stars.cat", StarLines(31, "bright 1 0 2 0 0.5 white") + "next 2 0 3 0 2.0 red\n");
  LoadCatalogues();
  EXPECT_EQ(class_count[1], 30);
  EXPECT_EQ(class_count[2], 1);
  EXPECT_EQ(star_total, 32);
  const std::vector<std::string> lines = ScreenLines();
  const std::vector<std::string> expected = {"more stars of magnitude 1 than can be stored",
                                             "remainder will be ignored"};
  // The title mark covers row 23 from column 37; the message lines start at the cursor.
  std::vector<std::string> message;
  // Rows are picked by how they begin because other texts, such as the title mark, share the
  // screen.
  for (const std::string& line : lines) {
    if (line.rfind("more stars", 0) == 0 || line.rfind("remainder", 0) == 0) {
      message.push_back(line);
    }
  }
  EXPECT_EQ(message, expected);
}

// The first 2000 lines fill classes 4 and 5. The 40 stars of magnitude 1.0 after them would exceed
// the 30 places of class 1, so the missing message shows that they were not even read.
TEST_F(CatalogueTest, LinesAfterTwoThousandAreIgnoredSilently) {
  WriteFile("stars.cat",
            StarLines(1000, "a 1 0 2 0 4.0 white") + StarLines(1000, "b 1 0 2 0 5.0 red") +
                StarLines(5, "c 1 0 2 0 3.0 blue") + StarLines(40, "d 1 0 2 0 1.0 blue"));
  LoadCatalogues();
  EXPECT_EQ(star_total, 2000);
  EXPECT_EQ(class_count[4], 1000);
  EXPECT_EQ(class_count[5], 1000);
  EXPECT_EQ(class_count[3], 0);
  EXPECT_EQ(class_count[1], 0);
  EXPECT_FALSE(ScreenMentions("more stars"));
}

TEST_F(CatalogueTest, MessierLinesOutsideOneTo109AndEmptyLinesAreSkipped) {
  WriteFile("messier.cat",
            "0 1 0 2 0\n"
            "110 1 0 2 0\n"
            "0 not read\n"  // the numbers after a skipped number are not read
            "\n"
            "31 0 42.7 41 16\n"
            "1 5 34.5 22 1\n"
            "31 0 44.0 41 20.0\n"  // replaces the earlier M31
            "109 11 57.6 53 23\n"
            "-5 1 2 3 4\n"
            "300 1 2 3 4\n"
            "45 3 47.0 24 7 trailing words\n"
            "2 21 33.5 -0 -49\n");
  LoadCatalogues();
  // Numbers 1, 2, 31, 45 and 109 remain; M31 appears twice in the file and counts once.
  EXPECT_EQ(MessierPresent(), 5);
  EXPECT_NEAR(messier_table[31].ra, (44.0 / 60) * kPi / 12, 1e-12);
  EXPECT_NEAR(messier_table[31].dec, (41 + 20.0 / 60) * kDeg, 1e-12);
  EXPECT_EQ(messier_table[109].present, 1);
  EXPECT_EQ(messier_table[45].present, 1);
  // The degrees are written -0, which has no sign as an integer, so the minus on the minutes is
  // what makes the declination -49/60 degree.
  EXPECT_NEAR(messier_table[2].dec, -(49.0 / 60) * kDeg, 1e-12);
}

// The fields after a Messier object's place give its kind, magnitude, designation and name;
// a line whose second field is no magnitude keeps its place alone, and a later line of the same
// number replaces them with its own.
TEST_F(CatalogueTest, MessierDescriptionsAfterThePlace) {
  struct Case {
    const char* rest;  // after "31 0 42.7 41 16"
    const char* kind;
    double magnitude;  // NaN for none
    const char* designation;
    const char* name;
  };
  // NaN is unequal to itself, so the cases without a magnitude are told apart with isnan below,
  // not by comparison.
  const double none = std::nan("");
  // Underscores become blanks. A magnitude that is too large or not a number drops the kind before
  // it and everything after, as with 1e99, while a control character in the kind drops the kind
  // alone and leaves the magnitude and designation.
  const Case cases[] = {
      {" spiral_galaxy 3.4 NGC_224 Andromeda", "spiral galaxy", 3.4, "NGC 224", "Andromeda"},
      {"\tspiral_galaxy\t3.4  NGC_224\r", "spiral galaxy", 3.4, "NGC 224", ""},
      {" star_group - - Milky_Way_patch", "star group", none, "", "Milky Way patch"},
      {" open_cluster 6", "open cluster", 6, "", ""},
      {" trailing words", "", none, "", ""},
      {" galaxy 1e99 NGC_224", "", none, "", ""},
      {" galaxy nan NGC_224", "", none, "", ""},
      {" g\x01laxy 3.4 NGC_224", "", 3.4, "NGC 224", ""},
      {"", "", none, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rest);
    // The first line fills all four descriptive fields, so that an expected empty field proves the
    // second line cleared it and did not just leave it untouched.
    WriteFile("messier.cat",
              "31 0 42.7 41 16 old_kind 1 OLD_1 Old\n31 0 42.7 41 16" + std::string(c.rest) + "\n");
    LoadCatalogues();
    const MessierRecord& m = messier_table[31];
    ASSERT_EQ(m.present, 1);
    EXPECT_NEAR(m.dec, (41 + 16.0 / 60) * kDeg, 1e-12);
    EXPECT_EQ(m.kind, c.kind);
    if (std::isnan(c.magnitude)) {
      EXPECT_TRUE(std::isnan(m.magnitude));
    } else {
      EXPECT_EQ(m.magnitude, c.magnitude);
    }
    EXPECT_EQ(m.designation, c.designation);
    EXPECT_EQ(m.name, c.name);
  }
}

// The epoch line of each file is one the classic reading passes over: the tables are those of
// the same file without it. One that cannot be read is such a line too, and states nothing.
TEST_F(CatalogueTest, EpochLinesStateTheEpochAndChangeNothingElse) {
  const std::string stars = "Sirius 6 45.1 -16 -43.0 -1.46 white\nVega 18 36.9 38 47.0 0.03 cyan\n";
  const std::string messier = "1 5 34.5 22 1\n31 0 42.7 41 16\n";
  WriteFile("stars.cat", stars);
  WriteFile("messier.cat", messier);
  LoadCatalogues();
  ASSERT_EQ(class_count[1], 2);
  // Copies, not references: the loads below overwrite the tables, and these values are the
  // baseline they are compared with.
  const StarRecord vega = star_block[1][1];
  const MessierRecord m31 = messier_table[31];
  EXPECT_EQ(star_epoch_stated, 0);
  EXPECT_EQ(messier_epoch_stated, 0);

  struct Case {
    const char* star_line;     // first line of stars.cat
    const char* messier_line;  // first line of messier.cat
    bool stated;
    double year;
  };
  // Accepted are a plain decimal year after "epoch=J", also a negative one, followed by nothing
  // but blanks or a carriage return. Capitals in the keyword, a B epoch, further words and a year
  // as large as 1e9 leave the epoch unstated.
  const Case cases[] = {
      {"epoch=J2000.0", "0 epoch=J2000.0", true, 2000.0},
      {"epoch=J1991.25\r", "0\tepoch=J1991.25  ", true, 1991.25},
      {"epoch=J-500", "0 epoch=J-500", true, -500.0},
      {"epoch=J20x0", "0 epoch=J20x0", false, 0},
      {"epoch=B1950.0", "0 epoch=B1950.0", false, 0},
      {"epoch=J", "0 epoch=", false, 0},
      {"epoch=J1e9", "0 epoch=J1e9", false, 0},
      {"epoch=J2000.0 6", "0 epoch=J2000.0 of the ICRS", false, 0},
      {"Epoch=J2000.0", "0 EPOCH=J2000.0", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.star_line);
    WriteFile("stars.cat", std::string(c.star_line) + "\n" + stars);
    WriteFile("messier.cat", std::string(c.messier_line) + "\n" + messier);
    LoadCatalogues();
    EXPECT_EQ(star_total, 2);
    ASSERT_EQ(class_count[1], 2);
    EXPECT_EQ(star_block[1][1].ra, vega.ra);
    EXPECT_EQ(star_block[1][1].dec, vega.dec);
    EXPECT_EQ(star_block[1][1].name, "Vega");
    EXPECT_EQ(MessierPresent(), 2);
    EXPECT_EQ(messier_table[31].ra, m31.ra);
    EXPECT_EQ(messier_table[31].dec, m31.dec);
    EXPECT_EQ(star_epoch_stated, c.stated ? 1 : 0);
    EXPECT_EQ(messier_epoch_stated, c.stated ? 1 : 0);
    // The year is compared only where an epoch is stated, since the flag decides whether the value
    // has a meaning.
    if (c.stated) {
      EXPECT_EQ(star_epoch, c.year);
      EXPECT_EQ(messier_epoch, c.year);
    }
  }
}

// Numbers after the colour word give the star's space motion: at ra 0, dec 0 the proper
// motions point along y (east) and z (north), the radial motion along x.
TEST_F(CatalogueTest, NumbersAfterTheColourWordGiveTheSpaceMotion) {
  constexpr double kMas = kDeg / 3600 / 1000;  // a millisecond of arc in radians
  // 4.740470463533348 km/s is one astronomical unit a Julian year; at a parallax of 100
  // milliseconds of arc the distance is 1 / (100 kMas) astronomical units.
  struct Case {
    // In order: proper motion in right ascension and in declination, both in milliseconds of arc a
    // year, parallax in milliseconds of arc, and radial velocity in km/s.
    const char* fields;
    double x, y, z;  // expected motion, radians a year
  };
  // In the third case -9.48 km/s is -2 astronomical units a year, and times the parallax of 100
  // kMas that is -200 kMas along x. A word that is no number ends the reading: after "1000
  // brightest" the 5 and 6 are not used. Motion that is too fast or not finite is dropped as a
  // whole, including the parts that would be valid.
  const Case cases[] = {
      {"1000 2000 100", 0, 1000 * kMas, 2000 * kMas},
      {"1000 2000 100 4.740470463533348", 100 * kMas, 1000 * kMas, 2000 * kMas},
      {"1000 -2000 100 -9.480940927066696 extra words", -200 * kMas, 1000 * kMas, -2000 * kMas},
      {"1000\t2000", 0, 1000 * kMas, 2000 * kMas},
      {"1000 brightest 5 6", 0, 1000 * kMas, 0},
      {"a nice star", 0, 0, 0},
      {"", 0, 0, 0},
      {"0 0 0 50", 0, 0, 0},         // no parallax: the distance is unknown
      {"0 0 -10 50", 0, 0, 0},       // nor with a negative one
      {"1e12 0 100 5", 0, 0, 0},     // faster than 0.01 radian a year
      {"0 0 1e300 1e300", 0, 0, 0},  // not finite
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    WriteFile("stars.cat", std::string("s 0 0 0 0 1.0 red ") + c.fields + "\n");
    LoadCatalogues();
    ASSERT_EQ(class_count[1], 1);
    const StarRecord& star = star_block[1][0];
    // Exact comparison works because at ra 0 and dec 0 the sines are exactly 0 and the cosines
    // exactly 1.
    EXPECT_EQ(star.direction[0], 1);
    EXPECT_EQ(star.direction[1], 0);
    EXPECT_EQ(star.direction[2], 0);
    // The motions are of the order of 1e-6 radian a year, so an absolute tolerance of 1e-18 allows
    // for little more than rounding in the last digits.
    EXPECT_NEAR(star.motion[0], c.x, 1e-18);
    EXPECT_NEAR(star.motion[1], c.y, 1e-18);
    EXPECT_NEAR(star.motion[2], c.z, 1e-18);
  }
}

// Words after the four motion numbers are the designations; without all four numbers there are
// none.
TEST_F(CatalogueTest, WordsAfterTheFourMotionNumbersAreTheDesignations) {
  struct Case {
    const char* fields;
    const char* designations;
  };
  // The words are kept with their underscores, unlike the Messier names, and joined by single
  // blanks even where the file has tabs. An unacceptable word also shuts out the good ones after
  // it, so HIP1 is lost behind the long word.
  const Case cases[] = {
      {"1 2 3 4 alf_Ori 58_Ori HIP27989", "alf_Ori 58_Ori HIP27989"},
      {"1 2 3 4\tHIP1\t", "HIP1"},
      {"1 2 3 4 a b c d", "a b c"},                // three at most
      {"1 2 3 4 abcdefghijklmnopqrstu HIP1", ""},  // a word of 21 characters ends them
      {"1 2 3 4 alf_Ori \x01x HIP1", "alf_Ori"},   // so does a control character
      {"1 2 3 alf_Ori", ""},                       // three motion numbers only
      {"brightest in Orion", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    WriteFile("stars.cat", std::string("s 0 0 0 0 1.0 red ") + c.fields + "\n");
    LoadCatalogues();
    ASSERT_EQ(class_count[1], 1);
    EXPECT_EQ(star_block[1][0].designations, c.designations);
  }
}

TEST_F(CatalogueTest, StarNamesKeepTwentyCharactersAndPlacesTheirUnitVector) {
  WriteFile("stars.cat",
            "Alpha_Centauri_A_long_name 14 39.6 -60 -50 -0.01 yellow\n"
            " 6 0 45 0 1.0 blue\n");
  WriteFile("messier.cat", "1 6 0 45 0\n");
  LoadCatalogues();
  ASSERT_EQ(class_count[1], 2);
  EXPECT_EQ(star_block[1][0].name, "Alpha_Centauri_A_lon");
  EXPECT_EQ(star_block[1][1].name, "");
  // ra 6 h, dec 45 deg: towards +y and +z.
  const double half = std::sqrt(0.5);
  for (const double* v : {star_block[1][1].direction, messier_table[1].direction}) {
    // A tolerance is needed even for the zero component, because the cosine of the rounded value
    // of pi / 2 is not exactly 0.
    EXPECT_NEAR(v[0], 0, 1e-15);
    EXPECT_NEAR(v[1], half, 1e-15);
    EXPECT_NEAR(v[2], half, 1e-15);
  }
}

// Builds the seven lines of a planet's group: the name, then mean longitude, semi-major axis,
// eccentricity, inclination, perihelion argument and node. The axis is a single number; the others
// are four coefficients, of which the last three are the same fixed values throughout. to_string
// writes six decimals, so finer arguments would be rounded.
std::string PlanetGroup(const std::string& name, double l0, double a, double e0, double i0,
                        double w0, double n0) {
  auto four = [](double x) { return std::to_string(x) + " 1.5 0.25 -0.125\n"; };
  return name + "\n" + four(l0) + std::to_string(a) + "\n" + four(e0) + four(i0) + four(w0) +
         four(n0);
}

// Entry 1 is the Sun, followed by Mercury, Venus and Mars at 2, 3 and 4, with Pluto at 9. A group
// whose name does not match leaves its planet at zero, and the groups after it are still read.
TEST_F(CatalogueTest, PlanetGroupsMatchTheNameExactly) {
  WriteFile("planets.elm", PlanetGroup("Mercury ", 1, 2, 3, 4, 5, 6) +   // trailing blank: no match
                               PlanetGroup("Sun", 1, 2, 3, 4, 5, 6) +    // never matched
                               PlanetGroup("venus", 1, 2, 3, 4, 5, 6) +  // letter case counts
                               PlanetGroup("Mars", 100, 1.52, 0.09, 1.85, 286, 49) +
                               PlanetGroup("Pluto", 1, 2, 3, 4, 5, 6) +
                               PlanetGroup("Pluto", 10, 39.5, 0.25, 17, 113, 110));  // later wins
  LoadCatalogues();
  EXPECT_EQ(planet_table[2].semi_major_axis, 0);
  EXPECT_EQ(planet_table[2].mean_longitude[1], 0);
  EXPECT_EQ(planet_table[3].semi_major_axis, 0);
  // The names are in the table whether or not the file supplied elements for them.
  EXPECT_EQ(planet_table[1].name, "Sun");
  EXPECT_EQ(planet_table[1].semi_major_axis, 0);
  EXPECT_EQ(planet_table[2].name, "Mercury");

  const PlanetRecord& mars = planet_table[4];
  // Coefficients are counted from 1, with the constant term first. Angles are stored in radians,
  // so 100 degrees becomes 100 * kDeg, and the higher coefficients are scaled in the same way.
  EXPECT_DOUBLE_EQ(mars.mean_longitude[1], 100 * kDeg);
  EXPECT_DOUBLE_EQ(mars.mean_longitude[2], 1.5 * kDeg);
  EXPECT_DOUBLE_EQ(mars.mean_longitude[4], -0.125 * kDeg);
  EXPECT_DOUBLE_EQ(mars.semi_major_axis, 1.52);
  EXPECT_DOUBLE_EQ(mars.eccentricity[1], 0.09);
  EXPECT_DOUBLE_EQ(mars.eccentricity[3], 0.25);  // not scaled
  EXPECT_DOUBLE_EQ(mars.inclination[1], 1.85 * kDeg);
  EXPECT_DOUBLE_EQ(mars.perihelion_argument[1], 286 * kDeg);
  EXPECT_DOUBLE_EQ(mars.node_longitude[1], 49 * kDeg);
  for (int i = 1; i <= 4; ++i) {
    // The longitude of perihelion is not in the file; it is derived term by term. For the constant
    // term that is 286 + 49 = 335 degrees, not reduced to another range.
    EXPECT_DOUBLE_EQ(mars.perihelion_longitude[i],
                     mars.perihelion_argument[i] + mars.node_longitude[i]);
  }
  EXPECT_DOUBLE_EQ(planet_table[9].semi_major_axis, 39.5);
  EXPECT_DOUBLE_EQ(planet_table[9].mean_longitude[1], 10 * kDeg);
}

// The words after 12 do no harm because the rest of a line is passed over once its number is out
// of range; otherwise they would end the reading as unreadable numbers.
TEST_F(CatalogueTest, AsteroidLinesNumberedOutsideOneToTenAreSkipped) {
  WriteFile("asteroid.osc",
            "11 2025 11 21 10 80 73 2.7 0.2 0.08 231\n"
            "12 not read\n"
            "\n\n"
            "0 2025 11 21 10 80 73 2.7 0.2 0.08 231\n"
            "4 2025 11 21 7.14 104.0 151.5 2.36 0.2716 0.09 26.8 (4) Vesta\n");
  LoadCatalogues();
  for (int n = 1; n <= kAsteroidCount; ++n) EXPECT_EQ(asteroid_table[n].present, n == 4 ? 1 : 0);
  // The fields after the number are year, month, day, inclination, node, perihelion argument,
  // semi-major axis, daily motion, eccentricity and mean anomaly. The text after them is not
  // needed.
  const AsteroidRecord& vesta = asteroid_table[4];
  EXPECT_EQ(vesta.epoch_year, 2025);
  EXPECT_EQ(vesta.epoch_month, 11);
  EXPECT_EQ(vesta.epoch_day, 21);
  EXPECT_DOUBLE_EQ(vesta.inclination, 7.14 * kDeg);
  EXPECT_DOUBLE_EQ(vesta.node_longitude, 104.0 * kDeg);
  EXPECT_DOUBLE_EQ(vesta.perihelion_argument, 151.5 * kDeg);
  EXPECT_DOUBLE_EQ(vesta.semi_major_axis, 2.36);
  EXPECT_DOUBLE_EQ(vesta.daily_motion, 0.2716 * kDeg);
  EXPECT_DOUBLE_EQ(vesta.eccentricity, 0.09);
  EXPECT_DOUBLE_EQ(vesta.mean_anomaly, 26.8 * kDeg);
}

// One file of each kind whose third entry holds a number that cannot be read: the first two
// stay, nothing after is read, and the files after it are read as usual.
TEST_F(CatalogueTest, UnreadableOrOutOfRangeNumberEndsTheReadingOfThatFileOnly) {
  // Words that a general number parser may accept, such as nan, inf and 0x10, count as unreadable
  // here, as do numbers with anything left over, like "5," and "1.5.2". The last entry gives its
  // length explicitly so that the NUL byte becomes part of the word.
  const std::string bad_reals[] = {"x",
                                   "1e400",
                                   "-1e400",
                                   "1.5.2",
                                   "--1",
                                   "1e",
                                   "nan",
                                   "inf",
                                   "0x10",
                                   "5,",
                                   ".",
                                   "+",
                                   std::string("4\0", 2)};
  for (const std::string& bad : bad_reals) {
    SCOPED_TRACE(bad);
    WriteFile("stars.cat", "a 1 0 1 0 " + bad + " red\n");  // the magnitude
    LoadCatalogues();
    EXPECT_EQ(star_total, 0);
  }
  // The hours are a 16-bit integer: 32768 and -32769 are just outside the range, and forms that
  // would do for a real number, such as 7.5 and 1e2, are refused.
  const std::string bad_integers[] = {"99999999999", "32768", "-32769", "12abc", "7.5", "1e2"};
  for (const std::string& bad : bad_integers) {
    SCOPED_TRACE(bad);
    WriteFile("stars.cat", "a " + bad + " 0 1 0 1.0 red\n");  // the hours
    LoadCatalogues();
    EXPECT_EQ(star_total, 0);
  }
  // The counterpart of the refused forms: both ends of the 16-bit range, a leading plus, an
  // exponent, and reals with no digit before or after the point. Degrees beyond 90 are not
  // refused.
  WriteFile("stars.cat", "a 1 0 -32768 0 +1.0e0 red\nb 1 0 32767 .5 5. red\n");
  LoadCatalogues();
  EXPECT_EQ(star_total, 2);

  // These three are unreadable both as an integer and as a real number, so the same text can stand
  // in either kind of field.
  for (const std::string& bad : {std::string("1e400"), std::string("12abc"), std::string("-")}) {
    SCOPED_TRACE(bad);
    WriteFile("stars.cat", "a 1 0 1 0 1.0 red\nb 2 0 2 0 2.0 red\nc " + bad +
                               " 0 3 0 3.0 red\nd 4 0 4 0 4.0 red\n");
    WriteFile("messier.cat", "1 1 0 1 0\n2 2 0 2 0\n3 " + bad + " 0 3 0\n4 4 0 4 0\n");
    // Jupiter's mean longitude is readable and the bad number stands in the place of its
    // semi-major axis. The axis stays 0, and the complete Saturn group behind it is not reached.
    WriteFile("planets.elm", PlanetGroup("Mars", 1, 2, 3, 4, 5, 6) + "Jupiter\n1 2 3 4\n" + bad +
                                 "\n1 2 3 4\n1 2 3 4\n1 2 3 4\n1 2 3 4\n" +
                                 PlanetGroup("Saturn", 1, 2, 3, 4, 5, 6));
    WriteFile("asteroid.osc",
              "1 2025 1 1 1 2 3 4 5 0.1 7\n2 2025 1 1 1 2 3 4 5 0.1 7\n"
              "3 2025 1 1 1 2 3 4 5 0.1 " +
                  bad + "\n4 2025 1 1 1 2 3 4 5 0.1 7\n");
    LoadCatalogues();
    EXPECT_EQ(star_total, 2);
    EXPECT_EQ(MessierPresent(), 2);
    EXPECT_NE(planet_table[4].semi_major_axis, 0);
    EXPECT_EQ(planet_table[5].semi_major_axis, 0);
    EXPECT_EQ(planet_table[6].semi_major_axis, 0);
    EXPECT_EQ(asteroid_table[2].present, 1);
    // The bad number is the last field of this line, so an asteroid counts as present only once
    // its whole line has been read.
    EXPECT_EQ(asteroid_table[3].present, 0);
    EXPECT_EQ(asteroid_table[4].present, 0);
  }
}

TEST_F(CatalogueTest, DosAndOldMacLineEndsReadAsLineFeeds) {
  // Three of these are stored. In "cross 4 " the blank after the 4 lets the reading go on to the
  // next line, where it finds 30 minutes, so the star lies at 4h 30m. This makes the line ends
  // matter inside a record as well as between records.
  const std::string stars =
      "Sirius 6 45.1 -16 -43.0 -1.46 white\nnocolour 7 0 5 0 2.0\nlast 3 0 10 0 2.5 yellow\n"
      "cross 4 \n30 5 0 3.0 red\n";  // a number is looked for past the line end
  const std::string messier = "1 5 34.5 22 1\n\n57 18 53.6 33 2\n";
  const std::string planets = PlanetGroup("Mars", 100, 1.52, 0.09, 1.85, 286, 49);
  const std::string asteroids = "1 2025 11 21 10 80 73 2.7 0.2 0.08 231\n";
  auto with_line_end = [](std::string text, const std::string& end) {
    std::string out;
    for (char c : text) out += c == '\n' ? end : std::string(1, c);
    return out;
  };
  // Flattens the loaded tables into one list of doubles, so that two loads can be compared with a
  // single equality. The star total goes in first and the asteroid's mean anomaly last; the checks
  // on lf[0] and lf.back() depend on that order.
  auto load = [&](const std::string& end) {
    WriteFile("stars.cat", with_line_end(stars, end));
    WriteFile("messier.cat", with_line_end(messier, end));
    WriteFile("planets.elm", with_line_end(planets, end));
    WriteFile("asteroid.osc", with_line_end(asteroids, end));
    LoadCatalogues();
    std::vector<double> v = {double(star_total)};
    for (int k = 1; k <= kStarClasses; ++k) {
      v.push_back(class_count[k]);
      for (int i = 0; i < class_count[k]; ++i) {
        v.insert(v.end(), {star_block[k][i].ra, star_block[k][i].dec, star_block[k][i].magnitude,
                           double(star_block[k][i].colour)});
      }
    }
    // M57 follows an empty line in the file, so its presence shows that the empty line is passed
    // over with each kind of line end.
    for (int n : {1, 57})
      v.insert(v.end(),
               {double(messier_table[n].present), messier_table[n].ra, messier_table[n].dec});
    const PlanetRecord& mars = planet_table[4];
    v.insert(v.end(), {mars.semi_major_axis, mars.node_longitude[4], mars.inclination[1]});
    v.insert(v.end(), {double(asteroid_table[1].present), asteroid_table[1].mean_anomaly});
    return v;
  };
  const std::vector<double> lf = load("\n");
  EXPECT_EQ(lf[0], 3);
  // Reads the live table, which here still holds the load with line feeds.
  EXPECT_NEAR(star_block[3][0].ra, kPi * 4.5 / 12, 1e-12);
  EXPECT_EQ(lf.back(), 231 * kDeg);
  // Exact equality is intended: the same digits have to be parsed to the same doubles whatever
  // ends the line.
  EXPECT_EQ(load("\r\n"), lf);
  EXPECT_EQ(load("\r"), lf);
}

TEST_F(CatalogueTest, AnyBytesAreReadWithoutHarm) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(12345);
  std::string garbage(200000, '\0');
  for (char& c : garbage) c = static_cast<char>(random() & 0xff);
  const std::string nuls(5000, '\0');
  const std::string long_line(1 << 20, 'A');
  const std::string long_number = "a 1 0 1 0 " + std::string(1 << 20, '9') + " red\n";
  // The last entry mixes the kinds of line end and finishes without one, so the final record runs
  // into the end of the file.
  const std::string fixtures[] = {garbage, nuls, long_line + "\nvalid 1 0 1 0 1.0 red\n",
                                  long_number, std::string("\r\r\n\n\r") + "x 1 0 1 0 1 red"};
  for (const std::string& bytes : fixtures) {
    for (const char* name : {"stars.cat", "messier.cat", "planets.elm", "asteroid.osc"}) {
      WriteFile(name, bytes);
    }
    LoadCatalogues();
    // What garbage yields is left open; the bound is the limit of 2000 lines, which holds for any
    // content.
    EXPECT_LE(star_total, 2000);
  }
  // The long line is one name: the line after it is a star.
  WriteFile("stars.cat", long_line + "\nvalid 1 0 1 0 1.0 red\n");
  LoadCatalogues();
  // If the name of 1048576 letters were split into pieces, the pieces could take fields from the
  // valid line and change this count.
  EXPECT_EQ(star_total, 1);
  EXPECT_EQ(class_count[1], 1);
}

TEST_F(CatalogueTest, MissingFileOrDirectoryInItsPlaceGivesAnEmptyTable) {
  // A directory with the name of a catalogue exists but cannot be read as a file. The Messier file
  // between them is still loaded.
  fs::create_directory("stars.cat");
  fs::create_directory("planets.elm");
  WriteFile("messier.cat", "1 5 34.5 22 1\n");
  LoadCatalogues();
  EXPECT_EQ(star_total, 0);
  EXPECT_EQ(MessierPresent(), 1);
  EXPECT_EQ(planet_table[4].semi_major_axis, 0);
  EXPECT_EQ(planet_table[4].name, "Mars");
  EXPECT_EQ(asteroid_table[1].present, 0);
}

TEST_F(CatalogueTest, ProgressMarksEndWithTheLastFileName) {
  LoadCatalogues();
  std::string mark;
  // Twelve cells are the length of ASTEROID.OSC, the last file to be read. The mark appears
  // although none of the files exists here.
  for (int i = 0; i < 12; ++i) {
    const TextCell cell = ReadTextCell(0, 23, 37 + i);
    mark += static_cast<char>(cell.character);
    // In the text attribute 128 is the blink bit, 3 * 16 the cyan background and 0 the black
    // foreground, 176 in all.
    EXPECT_EQ(cell.attribute, 128 + 3 * 16 + 0) << i;  // blinking black on cyan
  }
  EXPECT_EQ(mark, "ASTEROID.OSC");
}

TEST_F(CatalogueTest, CatalogueMissingHereIsReadFromTheDataDirectory) {
  fs::create_directory("shipped");
  WriteFile("shipped/stars.cat", "far 1 0 1 0 1.0 red\nfar 1 0 1 0 1.0 red\n");
  WriteFile("shipped/messier.cat", "1 5 34.5 22 1\n");
  WriteFile("messier.cat", "2 5 34.5 22 1\n3 5 34.5 22 1\n");  // the current directory comes first
  SetCatalogueDirectory((dir_ / "shipped").string());
  LoadCatalogues();
  EXPECT_EQ(star_total, 2);
  // The search is made file by file and the contents are not merged: M1 stands only in the data
  // directory's file, which the one in the current directory hides completely.
  EXPECT_EQ(messier_table[1].present, 0);
  EXPECT_EQ(MessierPresent(), 2);

  SetCatalogueDirectory("");
  LoadCatalogues();
  EXPECT_EQ(star_total, 0);
  EXPECT_EQ(MessierPresent(), 2);
}

TEST_F(CatalogueTest, StarBlocksAreAllocatedWhenStartUpHasNot) {
  ResetProgramState();  // releases the blocks
  WriteFile("stars.cat", "a 1 0 1 0 1.0 red\n");
  LoadCatalogues();
  EXPECT_EQ(class_count[1], 1);
  // The block has its full size even for class 1, although that class takes no more than 30 stars.
  EXPECT_EQ(star_block[1].size(), static_cast<std::size_t>(kStarBlockSize));
}

TEST_F(CatalogueTest, ShippedCataloguesLoadCompleteAndWithoutMessage) {
  // The macro has to be a string literal, since it is joined with "/data" at compile time.
  SetCatalogueDirectory(ZODIQUE_SOURCE_DIR "/data");
  LoadCatalogues();
  EXPECT_EQ(star_total, 2000);
  // Indexed by class, with entry 0 unused. The counts add up to the full 2000: 22 + 60 + 192 + 636
  // + 1090.
  const int16_t expected_counts[] = {0, 22, 60, 192, 636, 1090, 0};
  for (int k = 1; k <= kStarClasses; ++k) EXPECT_EQ(class_count[k], expected_counts[k]) << k;
  EXPECT_FALSE(ScreenMentions("more stars"));
  EXPECT_FALSE(ScreenMentions("remainder"));
  EXPECT_EQ(MessierPresent(), 109);
  // Starts at 2 because the Sun in entry 1 has no orbital elements. The bound of 0.3 lies below
  // Mercury's axis of about 0.39, the smallest, and a positive second coefficient means that the
  // mean longitude advances.
  for (int n = 2; n <= kBodyCount; ++n) {
    EXPECT_GT(planet_table[n].semi_major_axis, 0.3) << planet_table[n].name;
    EXPECT_GT(planet_table[n].mean_longitude[2], 0) << planet_table[n].name;
  }
  EXPECT_NEAR(planet_table[6].semi_major_axis, 9.55, 0.01);
  for (int n = 1; n <= kAsteroidCount; ++n) EXPECT_EQ(asteroid_table[n].present, n <= 4 ? 1 : 0);
  EXPECT_EQ(asteroid_table[1].epoch_year, 2025);
  EXPECT_EQ(asteroid_table[1].epoch_month, 11);
  EXPECT_EQ(asteroid_table[1].epoch_day, 21);
  // Pallas' node moves with the general precession, about 50.3 seconds of arc a year, from J2000
  // to its epoch 2024.25.
  EXPECT_NEAR(asteroid_table[2].node_longitude / kDeg, 172.91472 + 24.25 * 50.3 / 3600, 0.01);

  // Both files state J2000.0: the places are those of the ICRS at J2000.0. The brightest star
  // is the first of class 1: Sirius at 6h 45m 8.917s, -16 deg 42' 58.02" (Hipparcos, carried to
  // J2000.0), moving 1.339" a year.
  EXPECT_EQ(star_epoch_stated, 1);
  EXPECT_EQ(star_epoch, 2000.0);
  EXPECT_EQ(messier_epoch_stated, 1);
  EXPECT_EQ(messier_epoch, 2000.0);
  const StarRecord& sirius = star_block[1][0];
  EXPECT_EQ(sirius.name, "Sirius");
  EXPECT_DOUBLE_EQ(sirius.magnitude, -1.44);
  const double ra = (6 + 45 / 60.0 + 8.917 / 3600) * 15 * kDeg;
  const double dec = -(16 + 42 / 60.0 + 58.02 / 3600) * kDeg;
  // The angle between the two places by the spherical law of cosines; comparing ra and dec
  // separately would overstate differences in ra away from the equator.
  const double separation =
      std::acos(std::sin(dec) * std::sin(sirius.dec) +
                std::cos(dec) * std::cos(sirius.dec) * std::cos(ra - sirius.ra));
  EXPECT_LT(separation / kDeg * 3600, 0.5);  // seconds of arc
  const double* u = sirius.direction;
  const double* w = sirius.motion;
  // The part of the motion along the line of sight is its dot product with the unit vector. Taking
  // that part away below leaves the motion across the sky, whose length is the total proper
  // motion.
  const double radial = w[0] * u[0] + w[1] * u[1] + w[2] * u[2];
  const double tangential =
      std::hypot(w[0] - radial * u[0], w[1] - radial * u[1], w[2] - radial * u[2]);
  EXPECT_NEAR(tangential / kDeg * 3600, 1.339, 0.002);  // seconds of arc a year
  // Class order is brightest first within the class.
  for (int k = 1; k <= kStarClasses; ++k) {
    // Starts at 1 to compare each star with the one before it; equal magnitudes are allowed.
    for (int i = 1; i < class_count[k]; ++i) {
      EXPECT_LE(star_block[k][i - 1].magnitude, star_block[k][i].magnitude);
    }
  }
}

}  // namespace
}  // namespace zq
