// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped catalogues of data/ read into the tables, for tests that need the real sky.
#pragma once

#include "core/catalogues.h"
#include "core/program_state.h"
#include "test_files.h"

namespace test_catalogues {

// Every program variable at its start-up value, then the five shipped catalogues read (from an
// empty current folder, so nothing but data/ is seen).
inline void LoadShippedCatalogues() {
  const test_files::TempFolder folder(test_files::TempFolder::kEnter);
  zq::ResetProgramState();
  zq::AllocateStarBlocks();
  zq::SetCatalogueDirectory(ZODIQUE_SOURCE_DIR "/data");
  zq::LoadCatalogues();
  zq::SetCatalogueDirectory("");
}

}  // namespace test_catalogues
