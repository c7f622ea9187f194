// SPDX-License-Identifier: GPL-3.0-or-later
// Any text as a name to find (--find, a typed find) among the shipped catalogues: the lookup and
// the nearest names.
#include "core/name_index.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/catalogues.h"
#include "core/constellations.h"
#include "core/program_state.h"
#include "frontend/commands.h"
#include "fuzz_support.h"

namespace {

// The shipped catalogues, read once.
bool LoadOnce() {
  const zq::fuzz::ScratchDirectory scratch("name_index");
  const zq::fuzz::InDirectory inside(scratch.path());
  zq::ResetProgramState();
  zq::AllocateStarBlocks();
  zq::SetCatalogueDirectory(zq::DefaultDataDirectory());
  zq::LoadCatalogues();
  zq::SetCatalogueDirectory("");
  return zq::constellation_table.size() == 88;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zq;
  static const bool loaded = LoadOnce();
  ZQ_FUZZ_CHECK(loaded);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  NameMatch match;
  if (LookUpName(text, match)) {
    ZQ_FUZZ_CHECK(match.object.kind != ObjectKind::kNone);
    ZQ_FUZZ_CHECK(!match.name.empty());
    // The name it is called by finds it again.
    NameMatch again;
    ZQ_FUZZ_CHECK(LookUpName(match.name, again));
    ZQ_FUZZ_CHECK(match.object.kind == ObjectKind::kStar || again.object == match.object);
    if (match.object.kind == ObjectKind::kStar) {
      ZQ_FUZZ_CHECK(StarOfOrder(match.object.index) != nullptr);
    }
  }
  const auto nearest = NearestNames(text, 3);
  ZQ_FUZZ_CHECK(nearest.size() == 3);
  for (const std::string& name : nearest) ZQ_FUZZ_CHECK(!name.empty());
  return 0;
}
