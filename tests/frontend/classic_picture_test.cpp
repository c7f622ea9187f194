// SPDX-License-Identifier: GPL-3.0-or-later
// The classic picture stays as it is: with none of the chart's extras asked for, the first
// chart of every screen type is pixel for pixel the one the program drew before the extras
// existed (its hash taken then, from the shipped catalogues; a change of stars.cat or
// messier.cat asks for new hashes), while the extras asked for do change it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/chart_extras.h"
#include "core/program_state.h"
#include "frontend/snapshot_here.h"
#include "pc/video.h"
#include "test_files.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

// FNV-1a over the red, green and blue bytes of every pixel, row by row.
uint64_t PictureHash(const RenderedPage& page) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (uint32_t rgb : page.rgb) {
    for (int shift : {16, 8, 0}) {
      hash ^= (rgb >> shift) & 0xFF;
      hash *= 0x100000001b3ull;
    }
  }
  return hash;
}

uint64_t SnapshotHash(const fs::path& folder, std::vector<std::string> arguments) {
  EXPECT_EQ(RunSnapshotHere(folder, arguments), 0);
  return PictureHash(RenderShownPage(true));
}

TEST(ClassicPictureTest, TheFirstChartOfEveryScreenIsAsBefore) {
  struct Case {
    const char* screen;
    uint64_t hash;
  };
  // 2026-12-25 22:00 UT at 51.5 N, 0.1 W, magnification 1, the classic sky.
  const Case cases[] = {
      {"cga-colour", 0x455c12e5351d67bdull}, {"cga-mono", 0xdbc1c03d3f19fb30ull},
      {"ecd-200", 0x7393ae7642f2e123ull},    {"ega-mono", 0xf1fad2414a577e8cull},
      {"ega", 0x011e568051356d11ull},
  };
  const test_files::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    const std::vector<std::string> arguments = {
        "--snapshot", "chart.png", "--native",        "--screen", c.screen, "--date",
        "2026-12-25", "--time",    "22:00:00",        "--lat",    "51.5N",  "--lon",
        "0.1W",       "--classic", "--magnification", "1"};
    EXPECT_EQ(SnapshotHash(folder.path(), arguments), c.hash);
    std::vector<std::string> with_extras = arguments;
    for (const char* extra :
         {"--labels=6", "--compass", "--constellations", "--constellation-names", "--boundaries"})
      with_extras.push_back(extra);
    EXPECT_NE(SnapshotHash(folder.path(), with_extras), c.hash);
  }
}

}  // namespace
}  // namespace zq
