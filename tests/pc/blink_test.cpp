// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the shown page has blinking parts: a front-end that trusts a wrong "no" would leave
// blinking text or grey standing still.
#include <gtest/gtest.h>

#include <functional>

#include "pc/video.h"

namespace zq {
namespace {

bool PhasesDiffer() {
  return RenderShownPage(true).rgb != RenderShownPage(false).rgb;
}

TEST(ShownPageBlinksTest, AgreesWithTheTwoPhasesOfThePicture) {
  struct Case {
    const char* what;
    std::function<void()> draw;
    bool blinks;
  };
  const Case cases[] = {
      {"text without blink", [] { WriteTextAt(3, 4, 0, 1, 14, "MENU"); }, false},
      {"blinking text", [] { WriteTextAt(23, 37, 1, 3, 0, "stars.cat"); }, true},
      {"mode 15 blinking grey",
       [] {
         SetVideoMode(15);
         WritePixel(0, 100, 100, 4);
       },
       true},
      {"mode 15 grey and white",
       [] {
         SetVideoMode(15);
         WritePixel(0, 100, 100, 1);
         WritePixel(0, 101, 100, 5);
       },
       false},
      {"mode 15 blinking grey on the hidden page",
       [] {
         SetVideoMode(15);
         WritePixel(1, 100, 100, 4);
       },
       false},
      {"mode 16 colour 4",
       [] {
         SetVideoMode(16);
         WritePixel(0, 100, 100, 4);
       },
       false},
  };
  for (const Case& c : cases) {
    ResetVideo();
    c.draw();
    EXPECT_EQ(ShownPageBlinks(), c.blinks) << c.what;
    EXPECT_EQ(PhasesDiffer(), c.blinks) << c.what;
  }
}

TEST(ShownPageBlinksTest, FollowsThePageShown) {
  ResetVideo();
  SetVideoMode(15);
  WritePixel(1, 10, 10, 4);
  EXPECT_FALSE(ShownPageBlinks());
  SetActivePage(1);
  EXPECT_TRUE(ShownPageBlinks());
  SetVideoMode(15);  // a mode set clears every page
  EXPECT_FALSE(ShownPageBlinks());
}

}  // namespace
}  // namespace zq
