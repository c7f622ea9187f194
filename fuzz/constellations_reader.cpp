// SPDX-License-Identifier: GPL-3.0-or-later
// The constellation catalogue reader on any bytes, and a chart drawn with what it stored.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

#include "catalogue_fuzz.h"
#include "core/constellations.h"

namespace {

// Comparisons with NaN are false, so a coordinate that is not a number fails here too. A right
// ascension of exactly a full turn passes.
void CheckPlace(const zq::SkyPoint& p) {
  constexpr double kPi = std::numbers::pi;
  ZQ_FUZZ_CHECK(p.ra >= 0 && p.ra <= 2 * kPi);
  ZQ_FUZZ_CHECK(p.dec >= -kPi / 2 && p.dec <= kPi / 2);
}

void CheckIndex(int constellation) {
  // Indices count from 0: in a table of 88 the last one accepted is 87.
  ZQ_FUZZ_CHECK(constellation >= 0 &&
                static_cast<std::size_t>(constellation) < zq::constellation_table.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zq;
  // Fills the global tables checked below, so it must come first; an empty table passes its loop
  // unchecked.
  fuzz::LoadAndDraw("constell.cat", data, size);
  for (const ConstellationRecord& c : constellation_table) {
    ZQ_FUZZ_CHECK(c.abbreviation.size() == 3);
    ZQ_FUZZ_CHECK(!c.name.empty() && !c.genitive.empty());
    ZQ_FUZZ_CHECK(c.rank >= 1 && c.rank <= 3);
    ZQ_FUZZ_CHECK(!c.labels.empty());
    for (const ConstellationLabel& label : c.labels) {
      ZQ_FUZZ_CHECK(!label.text.empty());
      CheckPlace(label.place);
    }
    CheckPlace(c.centre);
  }
  for (const FigureSegment& s : figure_segments) {
    CheckIndex(s.constellation);
    for (const StarLink& link : {s.from_star, s.to_star}) {
      ZQ_FUZZ_CHECK(link.star_class >= 0 && link.star_class <= kStarClasses);
      // Class 0 skips the index test, so class_count is read only for classes from 1 up, which the
      // check above has bounded.
      ZQ_FUZZ_CHECK(link.star_class == 0 ||
                    (link.index >= 0 && link.index < class_count[link.star_class]));
    }
    CheckPlace(s.from);
    CheckPlace(s.to);
  }
  for (const BoundaryRing& r : boundary_rings) {
    CheckIndex(r.constellation);
    ZQ_FUZZ_CHECK(r.points.size() >= 2);
    for (const SkyPoint& p : r.points) CheckPlace(p);
  }
  for (std::size_t i = 0; i < boundary_zones.size(); ++i) {
    const BoundaryZone& z = boundary_zones[i];
    CheckIndex(z.constellation);
    // With both edges within one turn, low below high means no zone runs across 0 h.
    ZQ_FUZZ_CHECK(z.ra_low < z.ra_high);
    CheckPlace({z.ra_low, z.dec_low});
    CheckPlace({z.ra_high, z.dec_low});
    // Lower edges never rise along the table, though equal neighbours pass; testing i == 0 first
    // keeps i - 1 from wrapping.
    ZQ_FUZZ_CHECK(i == 0 || boundary_zones[i - 1].dec_low >= z.dec_low);
  }
  ZQ_FUZZ_CHECK(star_total == 0);
  return 0;
}
