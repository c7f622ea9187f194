// SPDX-License-Identifier: GPL-3.0-or-later
// The window's picture: the shown page drawn into a window of 960 x 720 (the window on a
// 1280 x 1024 desktop) in one pass, whole, and the plan made once per window and page size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench_sky.h"
#include "frontend/host_support.h"
#include "pc/video.h"

namespace zq::bench {
namespace {

// Argument: the screen type of the chart drawn (4, 6, 16), or 3 for a text page of letters
// in many colours, as the title screen and the menu are.
RenderedPage ShownPageOf(int screen) {
  if (screen == 3) {
    SetVideoMode(3);
    for (int row = 0; row < 25; ++row)
      WriteTextAt(row, 0, 0, row % 8, 15 - row % 16,
                  "ZODIQUE 0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz ##");
    return RenderShownPage(true);
  }
  SetFixedSky(static_cast<int16_t>(screen), false);
  DrawOneChart();
  return RenderShownPage(true);
}

void BM_WindowPicture(benchmark::State& state) {
  LoadShippedCatalogues();
  const RenderedPage page = ShownPageOf(static_cast<int>(state.range(0)));
  const WindowPicturePlan plan = PlanWindowPicture(960, 720, page.width, page.height);
  std::vector<uint32_t> window(960 * 720);
  for (auto _ : state) {
    DrawWindowRows(plan, page.rgb.data(), 0, 720, window.data(), 960);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WindowPicture)
    ->ArgName("screen")
    ->Arg(3)
    ->Arg(4)
    ->Arg(6)
    ->Arg(16)
    ->Unit(benchmark::kMicrosecond);

void BM_PlanWindowPicture(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PlanWindowPicture(960, 720, 640, 350));
}
BENCHMARK(BM_PlanWindowPicture)->Unit(benchmark::kMicrosecond);

// The shown page as RGB, as every picture of the window starts.
void BM_RenderShownPage(benchmark::State& state) {
  LoadShippedCatalogues();
  ShownPageOf(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(RenderShownPage(true));
}
BENCHMARK(BM_RenderShownPage)->ArgName("screen")->Arg(3)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zq::bench
