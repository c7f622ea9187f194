// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue reader and the position routines on their own.
#include <benchmark/benchmark.h>

#include "astro/moon.h"
#include "astro/planets.h"
#include "astro/precise_sky.h"
#include "astro/star_places.h"
#include "astro/sun.h"
#include "astro/time_scales.h"
#include "bench_sky.h"
#include "core/catalogues.h"
#include "core/program_state.h"

namespace zq::bench {
namespace {

// The four shipped catalogues, read from the data directory into the tables.
void BM_LoadCatalogues(benchmark::State& state) {
  LoadShippedCatalogues();
  for (auto _ : state) {
    LoadCatalogues();
    benchmark::ClobberMemory();
  }
  state.counters["stars"] = star_total;
}
BENCHMARK(BM_LoadCatalogues)->Unit(benchmark::kMicrosecond);

void BM_MoonPosition(benchmark::State& state) {
  SetFixedSky(16, false);
  for (auto _ : state) {
    MoonPosition(ut_hours);
    benchmark::DoNotOptimize(object_ra);
    benchmark::DoNotOptimize(object_dec);
  }
}
BENCHMARK(BM_MoonPosition);

// Argument: body 1 (Sun) .. 9 (Pluto); the Earth's orbit is computed once beforehand.
void BM_PlanetPosition(benchmark::State& state) {
  SetFixedSky(16, false);
  ComputeSolarElements();
  const auto body = static_cast<int16_t>(state.range(0));
  for (auto _ : state) {
    PlanetPosition(body);
    benchmark::DoNotOptimize(object_ra);
    benchmark::DoNotOptimize(object_dec);
  }
  state.SetLabel(planet_table[body].name);
}
BENCHMARK(BM_PlanetPosition)->ArgName("body")->DenseRange(1, 9);

void BM_ComputeSolarElements(benchmark::State& state) {
  SetFixedSky(16, false);
  for (auto _ : state) {
    ComputeSolarElements();
    benchmark::DoNotOptimize(earth_longitude);
  }
}
BENCHMARK(BM_ComputeSolarElements);

// The precise sky's steps for one chart of the fixed sky, the theories' nodes already
// evaluated: the instant (delta T, IAU 2006/2000A nutation, apparent sidereal time), the
// Earth, each body, an asteroid, the Moon.
void BM_ComputeChartInstant(benchmark::State& state) {
  precise_sky = 1;
  SetFixedSky(16, false);
  for (auto _ : state) {
    ComputeChartInstant();
    benchmark::DoNotOptimize(sidereal_time);
  }
}
BENCHMARK(BM_ComputeChartInstant);

void BM_ComputePreciseEarth(benchmark::State& state) {
  precise_sky = 1;
  SetFixedSky(16, false);
  for (auto _ : state) {
    ComputePreciseEarth();
    benchmark::DoNotOptimize(earth_position);
  }
}
BENCHMARK(BM_ComputePreciseEarth);

// Argument: body 1 (Sun) .. 9 (Pluto).
void BM_PrecisePlanetPosition(benchmark::State& state) {
  precise_sky = 1;
  SetFixedSky(16, false);
  const auto body = static_cast<int16_t>(state.range(0));
  for (auto _ : state) {
    PrecisePlanetPosition(body);
    benchmark::DoNotOptimize(object_ra);
    benchmark::DoNotOptimize(object_dec);
  }
  state.SetLabel(planet_table[body].name);
}
BENCHMARK(BM_PrecisePlanetPosition)->ArgName("body")->DenseRange(1, 9);

void BM_PreciseAsteroidPosition(benchmark::State& state) {
  precise_sky = 1;
  SetFixedSky(16, false);
  for (auto _ : state) {
    PreciseAsteroidPosition(1);
    benchmark::DoNotOptimize(object_ra);
  }
}
BENCHMARK(BM_PreciseAsteroidPosition);

void BM_PreciseMoonPosition(benchmark::State& state) {
  precise_sky = 1;
  SetFixedSky(16, false);
  for (auto _ : state) {
    PreciseMoonPosition();
    benchmark::DoNotOptimize(object_ra);
  }
}
BENCHMARK(BM_PreciseMoonPosition);

// The frame that carries a catalogue to the chart's instant: two long-term precession matrices,
// the nutation matrix, the Earth's velocity on its mean orbit. Once per chart and catalogue.
void BM_ChartCarryFrame(benchmark::State& state) {
  precise_sky = 1;
  SetFixedSky(16, false);
  for (auto _ : state) {
    const CarryFrame frame = ChartCarryFrame(star_epoch);
    benchmark::DoNotOptimize(frame.rotation[0][0]);
  }
}
BENCHMARK(BM_ChartCarryFrame);

// Every star of the shipped catalogue carried to the instant of the fixed sky: what the star
// loop of the precise sky does beyond the classic one.
void BM_CarryAllStars(benchmark::State& state) {
  precise_sky = 1;
  SetFixedSky(16, false);
  const CarryFrame frame = ChartCarryFrame(star_epoch);
  for (auto _ : state) {
    double sum = 0;
    for (int c = 1; c <= kStarClasses; ++c) {
      for (int i = 0; i < class_count[c]; ++i) {
        const StarRecord& star = star_block[c][i];
        double ra = 0, dec = 0;
        CarryPlace(frame, star.direction, star.motion, ra, dec);
        sum += ra + dec;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["stars"] = star_total;
  state.SetItemsProcessed(state.iterations() * star_total);
}
BENCHMARK(BM_CarryAllStars)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zq::bench
