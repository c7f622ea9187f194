// SPDX-License-Identifier: GPL-3.0-or-later
// Whole charts as the main cycle draws them, and the least work a chart needs: projecting
// every star of the catalogue and nothing else.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench_sky.h"
#include "chart/projection.h"
#include "chart/sky_extras.h"
#include "core/chart_extras.h"
#include "core/program_state.h"
#include "pc/video.h"

namespace zq::bench {
namespace {

// Arguments: screen type, scales (0 or 1), sky: 0 the classic computations (--classic), 1 the
// precise sky, the same chart again and again; 2 the precise sky, each chart a minute after the
// last (what the main cycle does with the default repeat step); 3 each chart a day after the
// last, so every theory crosses a node of its interpolation at every chart.
void BM_WholeChart(benchmark::State& state) {
  const auto screen = static_cast<int16_t>(state.range(0));
  const int64_t sky = state.range(2);
  precise_sky = sky == 0 ? 0 : 1;
  SetFixedSky(screen, state.range(1) != 0);
  step_days = sky == 3 ? 1 : 0;
  step_hours = 0;
  step_minutes = sky == 2 ? 1 : 0;
  for (auto _ : state) {
    if (sky >= 2) {
      DrawNextChart();
    } else {
      DrawOneChart();
    }
    benchmark::ClobberMemory();
  }
  state.counters["stars"] = star_total;
  state.counters["pixel_writes"] = static_cast<double>(PixelWriteCount());
  const char* skies[] = {"classic", "precise", "precise, +1 min", "precise, +1 day"};
  state.SetLabel(std::string(state.range(1) ? "scales" : "horizon") + ", " + skies[sky]);
  precise_sky = 1;
}
BENCHMARK(BM_WholeChart)
    ->ArgNames({"screen", "scales", "sky"})
    ->ArgsProduct({{4, 6, 14, 15, 16}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeChart)
    ->ArgNames({"screen", "scales", "sky"})
    ->ArgsProduct({{16}, {0}, {2, 3}})
    ->Unit(benchmark::kMicrosecond);

// The whole EGA chart of the fixed sky (precise, the same chart again) with the extras: 0 none
// (the classic picture), 1 the constellation figures, 2 figures, names and labels (stars to
// magnitude 1.5), 3 all of them with the boundaries and the compass points. The goal: 2 costs at
// most 30 % more than 0.
void BM_ChartExtras(benchmark::State& state) {
  const int64_t extras = state.range(0);
  precise_sky = 1;
  SetFixedSky(16, false);
  ChartExtras& e = chart_extras;
  e.figures = extras >= 1 ? 1 : 0;
  e.names = e.labels = extras >= 2 ? 1 : 0;
  e.boundaries = e.compass = extras >= 3 ? 1 : 0;
  for (auto _ : state) {
    DrawOneChart();
    benchmark::ClobberMemory();
  }
  const char* labels[] = {"none", "figures", "figures, names, labels", "all"};
  state.SetLabel(labels[extras]);
  chart_extras = kDefaultChartExtras;
}
BENCHMARK(BM_ChartExtras)->ArgName("extras")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The extras alone (1, 2, 3 as above) over the classic chart drawn without them (not timed):
// what they add to BM_ChartExtras/extras:0, measured apart from the rest of the chart.
void BM_ChartExtrasAlone(benchmark::State& state) {
  const int64_t extras = state.range(0);
  precise_sky = 1;
  SetFixedSky(16, false);
  ChartExtras on;
  on.figures = 1;
  on.names = on.labels = extras >= 2 ? 1 : 0;
  on.boundaries = on.compass = extras >= 3 ? 1 : 0;
  for (auto _ : state) {
    state.PauseTiming();
    chart_extras = kDefaultChartExtras;
    DrawOneChart();
    chart_extras = on;
    const uint64_t writes = PixelWriteCount();
    state.ResumeTiming();
    DrawChartExtras();
    benchmark::ClobberMemory();
    state.counters["pixel_writes"] = static_cast<double>(PixelWriteCount() - writes);
  }
  chart_extras = kDefaultChartExtras;
}
BENCHMARK(BM_ChartExtrasAlone)->ArgName("extras")->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

// The least work: ProjectObject for each of the star_total catalogue positions, on the EGA
// chart of the fixed sky.
void BM_ProjectAllStars(benchmark::State& state) {
  SetFixedSky(16, false);
  for (auto _ : state) {
    int32_t sum = 0;
    for (int c = 1; c <= kStarClasses; ++c) {
      for (int i = 0; i < class_count[c]; ++i) {
        const StarRecord& star = star_block[c][i];
        object_ra = star.ra;
        object_dec = star.dec;
        int16_t x = 0, y = 0;
        if (ProjectObject(x, y)) sum += x + y;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["stars"] = star_total;
  state.SetItemsProcessed(state.iterations() * star_total);
}
BENCHMARK(BM_ProjectAllStars)->Unit(benchmark::kMicrosecond);

// One projection, cycling through the catalogue so the branches see real positions.
void BM_ProjectObject(benchmark::State& state) {
  SetFixedSky(16, false);
  const std::vector<StarRecord>& block = star_block[5];
  const int count = class_count[5];
  int i = 0;
  for (auto _ : state) {
    object_ra = block[i].ra;
    object_dec = block[i].dec;
    int16_t x = 0, y = 0;
    benchmark::DoNotOptimize(ProjectObject(x, y));
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
    if (++i == count) i = 0;
  }
}
BENCHMARK(BM_ProjectObject);

}  // namespace
}  // namespace zq::bench
