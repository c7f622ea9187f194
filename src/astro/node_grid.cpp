// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/node_grid.h"

#include <cmath>

namespace zq {

namespace {

// Indices are whole numbers held as doubles, so the exact comparison is sound. An unfilled slot is
// passed over even though its index reads 0.
const NodeGrid::Node* FindNode(const NodeGrid& grid, double index) {
  for (const NodeGrid::Node& node : grid.nodes)
    if (node.filled && node.index == index) return &node;
  return nullptr;
}

// Slots are replaced in turn, so a miss overwrites the one filled longest ago. The returned
// reference points into the grid and a later miss can change what it holds.
const NodeValues& NodeAt(NodeGrid& grid, double index) {
  if (const NodeGrid::Node* node = FindNode(grid, index)) return node->value;
  NodeGrid::Node& slot = grid.nodes[grid.next];
  grid.next = (grid.next + 1) % NodeGrid::kSlots;
  slot.filled = true;
  slot.index = index;
  slot.value = grid.evaluate(grid.which, index * grid.spacing);
  return slot.value;
}

// The first of the four nodes about t.
double FirstNodeAbout(const NodeGrid& grid, double t) {
  // With spacing 10 and t = 25, floor(2.5) - 1 = 1, giving nodes 1 to 4 at times 10 to 40. Floor,
  // unlike truncation, keeps t between the second and third node for negative times too.
  return std::floor(t / grid.spacing) - 1;
}

}  // namespace

bool GridHolds(const NodeGrid& grid, double t) {
  const double first = FirstNodeAbout(grid, t);
  for (int j = 0; j < 4; ++j)
    if (!FindNode(grid, first + j)) return false;
  return true;
}

void FillGrid(NodeGrid& grid, double t) {
  const double first = FirstNodeAbout(grid, t);
  for (int j = 0; j < 4; ++j) NodeAt(grid, first + j);
}

NodeValues InterpolateGrid(NodeGrid& grid, double t, NodeValues* rate) {
  const double h = grid.spacing;
  const double k = FirstNodeAbout(grid, t) + 1;
  // s runs from 0 to 1 between the two middle nodes. At s = 0 the weights are 0, 1, 0, 0, which
  // returns the node's own value.
  const double s = t / h - k;
  // Lagrange weights of the nodes k - 1 .. k + 2 and their derivatives in s.
  const double w[4] = {-s * (s - 1) * (s - 2) / 6, (s + 1) * (s - 1) * (s - 2) / 2,
                       -(s + 1) * s * (s - 2) / 2, (s + 1) * s * (s - 1) / 6};
  const double dw[4] = {-(3 * s * s - 6 * s + 2) / 6, (3 * s * s - 4 * s - 1) / 2,
                        -(3 * s * s - 2 * s - 2) / 2, (3 * s * s - 1) / 6};
  NodeValues p{}, v{};
  for (int j = 0; j < 4; ++j) {
    // n is used up before the next NodeAt call, which may reuse its slot.
    const NodeValues& n = NodeAt(grid, k - 1 + j);
    for (int c = 0; c < 3; ++c) {
      p[c] += w[j] * n[c];
      // dw is per unit of s, and s = t / h - k, so dividing by h gives the rate per unit of t.
      v[c] += dw[j] * n[c] / h;
    }
  }
  if (rate) *rate = v;
  return p;
}

}  // namespace zq
