// SPDX-License-Identifier: GPL-3.0-or-later
// The almanac of one place over a year and over ten years (goals: 200 ms and 2 s).
#include <benchmark/benchmark.h>

#include "astro/almanac.h"

namespace zq::bench {
namespace {

// Argument: days from 2026-01-01, Paris, zone +1.
void BM_Almanac(benchmark::State& state) {
  const int days = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const Almanac almanac = ComputeAlmanac({48.8566, 2.3522}, 2026, 1, 1, days, 60);
    benchmark::DoNotOptimize(almanac.days.data());
  }
  state.counters["days"] = days;
}
BENCHMARK(BM_Almanac)->Arg(365)->Arg(3650)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zq::bench
