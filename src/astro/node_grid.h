// SPDX-License-Identifier: GPL-3.0-or-later
// Cubic interpolation of a slowly varying function of time on a grid of kept nodes.
//
// A grid evaluates its function only at whole multiples of its spacing and interpolates by the
// cubic through the four nodes about the time asked for (error about 3/128 h^4 f''''). The last
// eight nodes are kept, so a time that moves on slowly evaluates the function only when it
// crosses a node. The function must depend on time alone: kept nodes never go stale.
#pragma once

#include <array>

namespace zq {

using NodeValues = std::array<double, 3>;

struct NodeGrid {
  static constexpr int kSlots = 8;
  struct Node {
    bool filled = false;
    double index = 0;  // node time / spacing, a whole number
    NodeValues value{};
  };
  double spacing = 1;                                     // days
  NodeValues (*evaluate)(int which, double t) = nullptr;  // the function at time t
  int which = 0;                                          // passed to evaluate
  Node nodes[kSlots];
  int next = 0;
};

// The cubic through the grid's nodes about t, and its rate per unit of t when rate is given.
NodeValues InterpolateGrid(NodeGrid& grid, double t, NodeValues* rate = nullptr);

// Whether the grid holds the four nodes about t; and evaluates those it does not hold, as
// InterpolateGrid(grid, t) would (the grid's own state only is touched).
bool GridHolds(const NodeGrid& grid, double t);
void FillGrid(NodeGrid& grid, double t);

}  // namespace zq
