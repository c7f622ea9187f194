// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/name_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/catalogues.h"
#include "core/constellations.h"
#include "core/program_state.h"
#include "shipped_catalogues.h"

namespace zq {
namespace {

// The shipped catalogues, read once.
class NameIndexTest : public ::testing::Test {
 protected:
  // GoogleTest runs this once before the suite's first test, so the tests on this fixture share
  // the loaded tables and must only read them.
  static void SetUpTestSuite() { test_catalogues::LoadShippedCatalogues(); }
  static const StarRecord& Star(const NameMatch& m) {
    const StarRecord* s = StarOfOrder(m.object.index);
    EXPECT_NE(s, nullptr);
    // EXPECT_NE records a failure but does not leave the function, so a null star still needs
    // something to refer to. The empty record is static because the reference returned has to
    // outlive this call.
    static const StarRecord none;
    return s != nullptr ? *s : none;
  }
};

TEST_F(NameIndexTest, EveryKindIsFoundByItsNames) {
  const int ori = FindConstellation("Ori");
  const int cvn = FindConstellation("CVn");
  // A missing constellation must stop the test here: FindConstellation answers -1 for it, and -1
  // in the index column below means "a star", which would silently skip the index check.
  ASSERT_GE(ori, 0);
  ASSERT_GE(cvn, 0);
  struct Case {
    const char* text;
    ObjectKind kind;
    int index;  // -1: a star, checked by name
    const char* name;
  };
  const Case cases[] = {
      {"Sun", ObjectKind::kBody, 1, "Sun"},
      {"moon", ObjectKind::kMoon, 0, "Moon"},
      {"MARS", ObjectKind::kBody, 4, "Mars"},
      {"pluto", ObjectKind::kBody, 9, "Pluto"},
      {"Ceres", ObjectKind::kAsteroid, 1, "Ceres"},
      {"(4)", ObjectKind::kAsteroid, 4, "(4)"},
      {"M31", ObjectKind::kMessier, 31, "M31"},
      {"m 1", ObjectKind::kMessier, 1, "M1"},
      {"Orion Nebula", ObjectKind::kMessier, 42, "M42"},
      {"pleiades", ObjectKind::kMessier, 45, "M45"},
      {"NGC 224", ObjectKind::kMessier, 31, "M31"},
      {"Andromeda", ObjectKind::kConstellation, FindConstellation("And"), "Andromeda"},
      {"Orion", ObjectKind::kConstellation, ori, "Orion"},
      {"ori", ObjectKind::kConstellation, ori, "Orion"},
      {"canes_venatici", ObjectKind::kConstellation, cvn, "Canes Venatici"},
      {"CanesVenatici", ObjectKind::kConstellation, cvn, "Canes Venatici"},
      {"Betelgeuse", ObjectKind::kStar, -1, "Betelgeuse"},
      {"alpha Ori", ObjectKind::kStar, -1, "Betelgeuse"},
      {"\u03b1 Ori", ObjectKind::kStar, -1, "Betelgeuse"},
      {"alf_Ori", ObjectKind::kStar, -1, "Betelgeuse"},
      {"Alpha Orionis", ObjectKind::kStar, -1, "Betelgeuse"},
      {"alpha orion", ObjectKind::kStar, -1, "Betelgeuse"},
      {"58 Ori", ObjectKind::kStar, -1, "Betelgeuse"},
      {"HIP 27989", ObjectKind::kStar, -1, "Betelgeuse"},
      {"rigil kentaurus", ObjectKind::kStar, -1, "Rigil Kentaurus"},
      {"alpha1 Centauri", ObjectKind::kStar, -1, "Rigil Kentaurus"},
      {"alpha Centauri", ObjectKind::kStar, -1, "Rigil Kentaurus"},  // the brighter of alf1, alf2
      {"lambda 1 Phe", ObjectKind::kStar, -1, ""},
      {"beta Ursae Minoris", ObjectKind::kStar, -1, "Kochab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    NameMatch m;
    // A name that is not found ends the whole test, since m then holds no match worth checking.
    ASSERT_TRUE(LookUpName(c.text, m));
    EXPECT_EQ(m.object.kind, c.kind);
    if (c.index >= 0) {
      EXPECT_EQ(m.object.index, c.index);
    }
    if (c.kind == ObjectKind::kStar) {
      EXPECT_NE(Star(m).designations, "");
    }
    // An empty expected name means the row does not check the name. "lambda 1 Phe" is such a row,
    // and its star is identified by designation after the loop.
    if (*c.name != '\0') {
      EXPECT_EQ(m.name, c.name);
    }
  }
  NameMatch lam;
  ASSERT_TRUE(LookUpName("lambda 1 Phe", lam));
  // The spelled-out letter and its separate number must have led to the catalogue's joined form,
  // lam1_Phe.
  EXPECT_NE(Star(lam).designations.find("lam1_Phe"), std::string::npos);
}

TEST_F(NameIndexTest, UnknownNamesAreNotFoundAndGetTheNearest) {
  // Besides misspellings these are blank input, a Greek letter with no constellation, a
  // constellation given twice, numbers with no entry, and bytes that are not valid UTF-8.
  for (const char* text :
       {"Betelguese", "", "  ", "alpha", "Ori Ori", "M110", "M0", "(11)", "Planet X", "\xff\xfe"}) {
    SCOPED_TRACE(text);
    NameMatch m;
    EXPECT_FALSE(LookUpName(text, m));
  }
  // The misspelling swaps the "eu" of Betelgeuse. The nearest name comes first, and the size is
  // asserted before element 0 is read.
  const std::vector<std::string> nearest = NearestNames("Betelguese", 3);
  ASSERT_EQ(nearest.size(), 3u);
  EXPECT_EQ(nearest[0], "Betelgeuse");
  EXPECT_EQ(NearestNames("Marz", 1), std::vector<std::string>{"Mars"});
}

TEST_F(NameIndexTest, DesignationTextAndKindNames) {
  NameMatch m;
  ASSERT_TRUE(LookUpName("Betelgeuse", m));
  // The stored form joins a designation with underscores, as in lam1_Phe; the text for display has
  // spaces instead, and commas between designations.
  EXPECT_EQ(DesignationText(Star(m)), "alf Ori, 58 Ori, HIP 27989");
  // The Sun shares kBody with the planets, so KindName has to look at the index as well as the
  // kind.
  EXPECT_EQ(KindName({ObjectKind::kBody, 1}), "the Sun");
  EXPECT_EQ(KindName({ObjectKind::kBody, 5}), "planet");
  EXPECT_EQ(KindName({ObjectKind::kMessier, 5}), "Messier object");
  // Order numbers that belong to no star give null, the case the fixture's Star guards against.
  EXPECT_EQ(StarOfOrder(0), nullptr);
  EXPECT_EQ(StarOfOrder(9999), nullptr);
}

// Without catalogues only the Sun, Moon and planets have names.
TEST(NameIndexEmpty, OnlyTheBodiesWithoutCatalogues) {
  // Both calls are needed before the lookups, so that stars, asteroids and constellations loaded
  // by an earlier suite cannot answer them and the result does not depend on test order.
  ResetProgramState();
  ClearConstellations();
  NameMatch m;
  EXPECT_TRUE(LookUpName("Venus", m));
  EXPECT_FALSE(LookUpName("Sirius", m));
  EXPECT_FALSE(LookUpName("Orion", m));
  EXPECT_FALSE(LookUpName("Ceres", m));
}

}  // namespace
}  // namespace zq
