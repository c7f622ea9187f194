// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/node_grid.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zq {
namespace {

int evaluations = 0;

NodeValues Curve(int which, double t) {
  ++evaluations;
  return {std::sin(t) + which, t * t, std::cos(3 * t)};
}

NodeGrid MakeCurveGrid(double spacing) {
  NodeGrid grid;
  grid.spacing = spacing;
  grid.evaluate = Curve;
  grid.which = 2;
  return grid;
}

// Nodes filled ahead (as the chart fills them side by side) are the ones interpolation reads:
// it evaluates nothing more and gives what a grid filled as it goes gives, at times on a node,
// between nodes and before zero.
TEST(NodeGrid, NodesFilledAheadAreTheOnesInterpolationReads) {
  for (const double t : {10.0, 10.3, 10.999, -4.25, 2451545.125}) {
    SCOPED_TRACE(t);
    NodeGrid ahead = MakeCurveGrid(0.5), as_it_goes = MakeCurveGrid(0.5);
    EXPECT_FALSE(GridHolds(ahead, t));
    evaluations = 0;
    FillGrid(ahead, t);
    EXPECT_EQ(evaluations, 4);
    EXPECT_TRUE(GridHolds(ahead, t));
    FillGrid(ahead, t);
    EXPECT_EQ(evaluations, 4);
    NodeValues rate_ahead{}, rate{};
    const NodeValues value_ahead = InterpolateGrid(ahead, t, &rate_ahead);
    EXPECT_EQ(evaluations, 4);
    const NodeValues value = InterpolateGrid(as_it_goes, t, &rate);
    EXPECT_EQ(value_ahead, value);
    EXPECT_EQ(rate_ahead, rate);
    // A time past the last node held needs one node more.
    EXPECT_FALSE(GridHolds(ahead, t + 0.5));
  }
}

}  // namespace
}  // namespace zq
