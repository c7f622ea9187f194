// The catalogue reader and the position routines on their own.
#include <benchmark/benchmark.h>

#include "astro/moon.h"
#include "astro/planets.h"
#include "astro/precise_sky.h"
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

}  // namespace
}  // namespace zq::bench
