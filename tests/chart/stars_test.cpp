// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/stars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "astro/calendar.h"
#include "astro/star_places.h"
#include "astro/time_scales.h"
#include "chart_fixture.h"
#include "core/catalogues.h"
#include "core/program_state.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/video.h"

namespace zq {
namespace {

using chart_test::Figure;
using chart_test::Offsets;
using chart_test::PixelMap;
using chart_test::PointSet;
using chart_test::ScreenPixels;
using chart_test::StartScreen;
// Draws stars and Messier objects on an emulated PC screen and compares the lit pixels with
// expected shapes. Most tests open a screen mode, fill the global star blocks or Messier table
// directly, call one drawing function and read the whole screen back as offsets from a known
// position. Chart geometry must be set before stars are placed, because the expected positions
// come from projecting with the same global view that the drawing uses. The other tests cover
// keyboard interruption, projections beyond 16 bits, and catalogue places carried to the date of
// the chart.
constexpr double kPi = std::numbers::pi;

// Sizes count from 1, the largest symbol. Sizes of 6 and above share the last entry, so size 9
// gives index min(9, 6) - 1 = 5, a single pixel. Size 0 would index before the table, so callers
// handle "not drawn" themselves.
const PointSet& WidePattern(int size) {
  static const std::vector<PointSet> patterns = {
      Figure("2: -1..2; 1: -2..3; 0: -2..3; -1: -1..2"),
      Figure("1: -1..1; 0: -2..2; -1: -1..1"),
      Figure("1: 0..1; 0: -1..2; -1: 0..1"),
      Figure("1: 0; 0: -1..1; -1: 0"),
      Figure("1: 0..1; 0: 0..1"),
      Figure("0: 0"),
  };
  return patterns[std::min(size, 6) - 1];
}

// The same lookup for mode 4, where three shapes suffice: size 3 and all dimmer sizes are a single
// pixel.
const PointSet& NarrowPattern(int size) {
  static const std::vector<PointSet> patterns = {Figure("1: 0; 0: -1..1; -1: 0"),
                                                 Figure("1: 0..1; 0: 0..1"), Figure("0: 0")};
  return patterns[std::min(size, 3) - 1];
}

// The pixels within 4 of (x, y), as offsets.
PointSet Around(const PixelMap& pixels, int x, int y) {
  // A box of 4 holds the widest shapes used here, which reach 3 pixels from the centre, with a
  // margin that would reveal stray pixels. Symbols therefore have to stand further apart than
  // this.
  PixelMap near;
  for (const auto& [p, v] : pixels)
    if (std::abs(p.first - x) <= 4 && std::abs(p.second - y) <= 4) near[p] = v;
  return Offsets(near, x, y);
}

TEST(DrawStarSymbol, PatternsOfEachSize) {
  for (int mode : {6, 14, 15, 16}) {
    for (int size = 1; size <= 9; ++size) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " size " << size);
      // The screen is started anew for each size because the comparison takes in the whole screen,
      // where an earlier symbol would show up.
      StartScreen(mode);
      DrawStarSymbol(100, 100, static_cast<int16_t>(size), 14);
      EXPECT_EQ(Offsets(ScreenPixels(), 100, 100), WidePattern(size));
    }
  }
  for (int size = 1; size <= 5; ++size) {
    SCOPED_TRACE(testing::Message() << "mode 4 size " << size);
    StartScreen(4);
    DrawStarSymbol(100, 100, static_cast<int16_t>(size), 14);
    EXPECT_EQ(Offsets(ScreenPixels(), 100, 100), NarrowPattern(size));
  }
}

TEST(DrawStarSymbol, ColourComesFromTheMapUnlessStarColoursAreOff) {
  struct Case {
    int mode, colour, expected, expected_without_colours;
  };
  const Case cases[] = {
      {16, 12, 12, 15}, {16, 1, 1, 15}, {15, 14, 5, 5}, {4, 1, 1, 3},
      {4, 12, 2, 3},    {6, 9, 1, 1},   {14, 9, 9, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " colour " << c.colour);
    StartScreen(c.mode);
    // Size 6 is a single pixel in both pattern sets, so reading the centre alone tells the colour.
    // Chart y grows upwards and screen rows grow downwards, hence screen_height - 50.
    DrawStarSymbol(50, 50, 6, static_cast<int16_t>(c.colour));
    EXPECT_EQ(ReadPixel(0, 50, screen_height - 50), c.expected);
    // The flag stays set at the end of the pass; the first check of the next case relies on
    // StartScreen clearing it.
    no_star_colours = 1;
    DrawStarSymbol(60, 50, 6, static_cast<int16_t>(c.colour));
    EXPECT_EQ(ReadPixel(0, 60, screen_height - 50), c.expected_without_colours);
  }
}

TEST(DrawStarSymbol, ClippedAtTheEdges) {
  StartScreen(16);
  DrawStarSymbol(0, 349, 1, 15);
  // Of the size 1 shape, columns left of 0 and the rows above 349 are cut: row 0 shrinks from
  // -2..3 to 0..3, row -1 from -1..2 to 0..2.
  EXPECT_EQ(Offsets(ScreenPixels(), 0, 349), Figure("0: 0..3; -1: 0..2"));
}

// A star catalogue laid out on a grid of the sky, so that every symbol stands apart.
struct TestStar {
  // The class picks the star block and is given apart from the magnitude, so a test can pair them
  // freely, as with class 1 and magnitude 1e9.
  int cls;
  double magnitude;
};

struct Placed {
  int16_t x, y;
};

// Writes the records straight into the star blocks, without a catalogue file, and returns where
// each star projects, in the order given. Call it after StartStarChart, since both the placing and
// the projection depend on the view set there.
std::vector<Placed> LoadStars(const std::vector<TestStar>& stars) {
  AllocateStarBlocks();
  std::vector<Placed> placed;
  for (size_t i = 0; i < stars.size(); ++i) {
    const TestStar& s = stars[i];
    StarRecord& r = star_block[s.cls][class_count[s.cls]++];
    // Zenith distance 20..70 degrees, azimuths spread round the sky.
    chart_test::PlaceAt((20 + 10 * (i % 6)) * kPi / 180, (i * 47 % 360) * kPi / 180);
    r.ra = object_ra;
    r.dec = object_dec;
    r.magnitude = s.magnitude;
    r.colour = 15;
    int16_t x = 0, y = 0;
    // A star outside the window would leave x and y without meaning for the pixel checks that
    // follow.
    EXPECT_TRUE(ProjectObject(x, y));
    placed.push_back({x, y});
  }
  return placed;
}

void StartStarChart(int mode, int brightest, int dimmest) {
  StartScreen(mode);
  latitude = 0.6;
  local_sidereal_time = 2;
  SetScreenGeometry();
  magnification = 1;
  brightest_class = static_cast<int16_t>(brightest);
  dimmest_class = static_cast<int16_t>(dimmest);
}

// The expected size is the rounded magnitude minus the brightest limit plus 1, and at least 1.
// With limits 0 and 8, magnitude 8.5 rounds to the even 8 and gives size 9, while 9.0 lies past
// the limit and is not drawn. With limits 2 and 4, magnitude 4.0 gives 3. Equal limits draw
// nothing, and neither do magnitudes as extreme as 1e9 or -1e9.
TEST(DrawStars, SizeFollowsTheMagnitudeAndTheLimits) {
  struct Case {
    int brightest, dimmest;
    std::vector<TestStar> stars;
    std::vector<int> sizes;  // 0: not drawn
  };
  const Case cases[] = {
      {0,
       8,
       {{1, -1.4},
        {1, 0.2},
        {1, 1.3},
        {2, 2.0},
        {3, 3.0},
        {4, 4.0},
        {5, 5.0},
        {6, 6.0},
        {6, 7.0},
        {6, 8.0},
        {6, 8.5},
        {6, 9.0},
        {6, 12.0},
        {1, 0.5}},
       {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 0, 0, 1}},
      {2, 4, {{1, 0.0}, {2, 2.0}, {3, 3.0}, {4, 4.0}, {5, 5.0}, {6, 6.0}}, {1, 1, 2, 3, 0, 0}},
      {0, 0, {{1, -1.0}, {2, 2.0}}, {0, 0}},
      {0, 6, {{6, 6.2}, {6, 6.6}, {1, 1e9}, {6, -1e9}}, {7, 0, 0, 0}},
      {-3, 10, {{1, -2.0}, {6, 10.6}, {6, 10.0}}, {2, 0, 14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "brightest " << c.brightest << " dimmest " << c.dimmest);
    StartStarChart(16, c.brightest, c.dimmest);
    const auto placed = LoadStars(c.stars);
    DrawStars();
    const PixelMap pixels = ScreenPixels();
    for (size_t i = 0; i < placed.size(); ++i) {
      SCOPED_TRACE(i);
      const PointSet got = Around(pixels, placed[i].x, placed[i].y);
      // An empty surrounding is checked separately because WidePattern has no entry for size 0.
      if (c.sizes[i] == 0) {
        EXPECT_TRUE(got.empty());
      } else {
        EXPECT_EQ(got, WidePattern(c.sizes[i]));
      }
    }
  }
}

// Magnitudes 0, 1, 2 and 6 with brightest limit 0 give sizes 1, 2, 3 and 7; the last two share the
// single pixel.
TEST(DrawStars, SizeThreeIsASinglePixelOnTheNarrowScreen) {
  StartStarChart(4, 0, 8);
  const auto placed = LoadStars({{1, 0.0}, {1, 1.0}, {2, 2.0}, {6, 6.0}});
  DrawStars();
  const PixelMap pixels = ScreenPixels();
  EXPECT_EQ(Around(pixels, placed[0].x, placed[0].y), NarrowPattern(1));
  EXPECT_EQ(Around(pixels, placed[1].x, placed[1].y), NarrowPattern(2));
  EXPECT_EQ(Around(pixels, placed[2].x, placed[2].y), NarrowPattern(3));
  EXPECT_EQ(Around(pixels, placed[3].x, placed[3].y), NarrowPattern(3));
}

// A front-end that makes a key arrive when the keyboard has been looked at `calls` times.
class KeyAfterLooks : public Host {
 public:
  explicit KeyAfterLooks(int calls) : calls_(calls) {}
  void Present() override {}
  void Pump() override {
    // The count goes on below zero after the key is pushed, so the key arrives once however often
    // Pump is called later.
    if (--calls_ == 0) PushKey(KeyForCharacter(27));
  }
  void Wait(int) override {}

 private:
  int calls_;
};

TEST(DrawStars, AWaitingKeyStopsTheStarsBetweenClasses) {
  const std::vector<TestStar> stars = {{1, 1.0}, {2, 2.0}, {3, 3.0}, {4, 4.0}, {5, 5.0}, {6, 6.0}};

  // A key already waiting: no class is drawn, and the key stays for the main cycle.
  StartStarChart(16, 0, 8);
  LoadStars(stars);
  PushKey(KeyForCharacter(27));
  DrawStars();
  EXPECT_TRUE(ScreenPixels().empty());
  EXPECT_TRUE(KeyAvailable());
  // The key left by the first half would otherwise stop the second drawing before class 1.
  ClearKeys();

  // A key that arrives while class 3 is drawn: classes 1 to 3 stay, 4 to 6 are not drawn.
  StartStarChart(16, 0, 8);
  const auto placed = LoadStars(stars);
  // The countdown reaches zero at the fourth look, by which time classes 1 to 3 have been let
  // through.
  KeyAfterLooks host(4);
  SetHost(&host);
  DrawStars();
  // The host is a local object, so it is detached before it goes out of scope.
  SetHost(nullptr);
  const PixelMap pixels = ScreenPixels();
  for (size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Around(pixels, placed[i].x, placed[i].y).empty(), i >= 3);
  }
  EXPECT_TRUE(KeyAvailable());
  ClearKeys();
}

TEST(DrawStars, LargestMagnificationDrawsOnlyTrueNeighboursOfTheScreen) {
  // Magnification 100, window centre on the southern horizon: most of the sky projects far off
  // the screen, much of it beyond 16 bits. Every pixel drawn must belong to a star whose true
  // position lies at the pixel.
  StartStarChart(16, 0, 8);
  centre_altitude = 0;
  centre_azimuth = 0;
  magnification = 100;
  AllocateStarBlocks();
  struct Truth {
    double x, y;
  };
  std::vector<Truth> truth;
  for (int i = 0; i < 1500; ++i) {
    // Zenith distances 0..180 degrees in all directions, crowded near the window centre.
    const double z = i < 500 ? 88.0 + 4.0 * i / 500 : 180.0 * (i - 500) / 1000;
    // The first 500 stars lie within 0.0125 radian of the window's azimuth and within 2 degrees of
    // the horizon, so some fall on the screen. The other 1000 are spread over the sky to produce
    // the far-off projections.
    const double a = i < 500 ? (i % 50 - 25) * 0.0005 : (i * 137 % 360) * kPi / 180;
    chart_test::PlaceAt(z * kPi / 180, a);
    StarRecord& r = star_block[5][class_count[5]++];
    r.ra = object_ra;
    r.dec = object_dec;
    // Magnitude 5 with brightest limit 0 gives size 6, a single pixel, so the tolerance of 2
    // pixels below has only rounding to cover.
    r.magnitude = 5;
    r.colour = 15;
    // Repeats the projection in doubles, which cannot wrap: the radius is 230 * 100 = 23000 pixels
    // at the horizon (z = 90), which lands on the screen centre (320, 175). The 0.75 squeezes the
    // vertical for the pixel shape.
    const double rr = 230 * (2 * z / 180) * 100;
    truth.push_back({320 + rr * std::sin(a), 175 - 0.75 * (rr * std::cos(a) - 23000)});
  }
  DrawStars();
  const PixelMap pixels = ScreenPixels();
  // Without this check a blank screen would pass, since the loop below would have nothing to test.
  ASSERT_FALSE(pixels.empty());
  for (const auto& [p, v] : pixels) {
    bool explained = false;
    for (const Truth& t : truth)
      explained = explained || (std::abs(p.first - t.x) <= 2 && std::abs(p.second - t.y) <= 2);
    EXPECT_TRUE(explained) << p.first << "," << p.second;
  }
}

TEST(DrawMessierSymbol, DiamondOnTheEgaScreensOnly) {
  const PointSet diamond =
      Figure("2: -1, 1; 1: -2, 0, 2; 0: -3, -1, 1, 3; -1: -2, 0, 2; -2: -1, 1");
  struct Case {
    int mode, value;  // 0: nothing drawn
  };
  for (const Case& c : {Case{4, 0}, Case{6, 0}, Case{14, 8}, Case{15, 1}, Case{16, 8}}) {
    SCOPED_TRACE(c.mode);
    StartScreen(c.mode);
    DrawMessierSymbol(100, 100);
    const PixelMap pixels = ScreenPixels();
    if (c.value == 0) {
      EXPECT_TRUE(pixels.empty());
      continue;
    }
    EXPECT_EQ(Offsets(pixels, 100, 100), diamond);
    for (const auto& [p, v] : pixels) EXPECT_EQ(v, c.value);
  }
}

TEST(DrawMessierObjects, DrawsThePresentObjects) {
  StartStarChart(16, 0, 8);
  messier_table[31] = MessierRecord{};
  messier_table[31].present = 1;
  chart_test::PlaceAt(0.5, 0.3);
  messier_table[31].ra = object_ra;
  messier_table[31].dec = object_dec;
  int16_t x = 0, y = 0;
  ASSERT_TRUE(ProjectObject(x, y));
  // This object has a place but its present flag is left unset, so the flag alone decides. The
  // comparison below covers the whole screen and would catch a second diamond.
  messier_table[42] = MessierRecord{};
  messier_table[42].ra = object_ra + 0.2;
  messier_table[42].dec = object_dec;
  DrawMessierObjects();
  const PixelMap pixels = ScreenPixels();
  EXPECT_EQ(Offsets(pixels, x, y),
            Figure("2: -1, 1; 1: -2, 0, 2; 0: -3, -1, 1, 3; -1: -2, 0, 2; -2: -1, 1"));
}

// On the precise sky a catalogue that states its epoch is drawn where its place carried to the
// chart's instant projects; one that states none, and any catalogue on the classic sky, where
// its own place projects. In 2000 BC the two lie some 28 degrees apart.
TEST(DrawStars, ThePreciseSkyDrawsTheCarriedPlaceOfACatalogueThatStatesItsEpoch) {
  struct Case {
    uint8_t precise, stated;
    bool carried;
  };
  const Case cases[] = {{1, 1, true}, {1, 0, false}, {0, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "precise " << int(c.precise) << ", stated " << int(c.stated));
    StartStarChart(16, 0, 8);
    AllocateStarBlocks();
    precise_sky = c.precise;
    julian_day = JulianDay(-2000, 3, 21);
    ut_hours = 21;
    sidereal_time = SiderealTime(julian_day, ut_hours);
    local_sidereal_time = sidereal_time - longitude * 12 / kPi;
    // The Julian day, hour and sidereal times are set first, so that the instant and the
    // projection describe the same moment.
    ComputeChartInstant();
    // A star and a Messier object at 30 degrees from the zenith of the catalogue's own places.
    chart_test::PlaceAt(0.5, 0.3);
    StarRecord& star = star_block[3][0];
    class_count[3] = 1;
    star.ra = object_ra;
    star.dec = object_dec;
    star.magnitude = 3;
    star.colour = 15;
    SetStarMotion(star, -1093.421, -1999.4, 88.889, -5.4);  // as Arcturus moves
    chart_test::PlaceAt(0.5, 2.3);
    MessierRecord& m31 = messier_table[31];
    m31.present = 1;
    m31.ra = object_ra;
    m31.dec = object_dec;
    // The carrying works on the unit vector, not on ra and dec, so the vector has to be derived
    // again once those two are set.
    PlaceVector(m31.ra, m31.dec, m31.direction);
    star_epoch_stated = messier_epoch_stated = c.stated;
    star_epoch = messier_epoch = 2000;

    int16_t star_x = 0, star_y = 0, m31_x = 0, m31_y = 0;
    object_ra = star.ra;
    object_dec = star.dec;
    ASSERT_TRUE(ProjectObject(star_x, star_y));
    object_ra = m31.ra;
    object_dec = m31.dec;
    ASSERT_TRUE(ProjectObject(m31_x, m31_y));
    if (c.carried) {
      // Messier objects have no motion of their own here; only the change of frame moves them.
      const double still[3] = {0, 0, 0};
      int16_t x = 0, y = 0;
      CarryPlace(ChartCarryFrame(2000), star.direction, star.motion, object_ra, object_dec);
      ASSERT_TRUE(ProjectObject(x, y));
      // More than 40 pixels of separation means the box of 4 used by Around cannot take in both
      // the carried and the uncarried place.
      EXPECT_GT(std::hypot(x - star_x, y - star_y), 40);
      star_x = x;
      star_y = y;
      CarryPlace(ChartCarryFrame(2000), m31.direction, still, object_ra, object_dec);
      ASSERT_TRUE(ProjectObject(x, y));
      EXPECT_GT(std::hypot(x - m31_x, y - m31_y), 40);
      m31_x = x;
      m31_y = y;
    }
    DrawMessierObjects();
    DrawStars();
    const PixelMap pixels = ScreenPixels();
    EXPECT_EQ(Around(pixels, star_x, star_y), WidePattern(4));
    EXPECT_EQ(Around(pixels, m31_x, m31_y),
              Figure("2: -1, 1; 1: -2, 0, 2; 0: -3, -1, 1, 3; -1: -2, 0, 2; -2: -1, 1"));
    // Magnitude 3 gives size 4, which has 5 pixels, and the diamond has 14. A total of 19 shows
    // that nothing was also drawn at the places not chosen.
    EXPECT_EQ(pixels.size(), WidePattern(4).size() + 14);
  }
}

}  // namespace
}  // namespace zq
