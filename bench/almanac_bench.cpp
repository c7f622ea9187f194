// SPDX-License-Identifier: GPL-3.0-or-later
// The almanac of one place over a year and over ten years (goals: 200 ms and 2 s), and one
// object's day as identify asks it.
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

// What identify asks the first time an object is named: one day's rise, transit and set of the
// Moon (the costliest body), and of a star as a fixed point.
void BM_MoonDay(benchmark::State& state) {
  for (auto _ : state) {
    const BodyDay day = BodyRiseTransitSet(10, {48.8566, 2.3522}, 2461399.5 - 1.0 / 24);
    benchmark::DoNotOptimize(day.rises.data());
  }
}
BENCHMARK(BM_MoonDay)->Unit(benchmark::kMillisecond);

void BM_StarDay(benchmark::State& state) {
  for (auto _ : state) {
    const BodyDay day =
        FixedPointRiseTransitSet(1.7677, -0.2917, {48.8566, 2.3522}, 2461399.5 - 1.0 / 24);
    benchmark::DoNotOptimize(day.rises.data());
  }
}
BENCHMARK(BM_StarDay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zq::bench
