// The catalogue reader and the position routines on their own.
#include <benchmark/benchmark.h>

#include "astro/moon.h"
#include "astro/planets.h"
#include "astro/sun.h"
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

}  // namespace
}  // namespace zq::bench
