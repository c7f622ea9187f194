// A whole chart from settings taken from the input: any screen type, magnification 0.1 to
// 100, any window centre, place and date from -4000 to +4000, scales on or off, a handful of
// stars anywhere on the sky, and the shipped Messier, planet and asteroid tables; then, as the
// input asks, the passes of the main cycle that follow with a step of any size.
#include <cstddef>
#include <cstdint>
#include <numbers>

#include "chart/projection.h"
#include "core/catalogues.h"
#include "program/main_cycle.h"
#include "core/program_state.h"
#include "frontend/commands.h"
#include "fuzz_support.h"
#include "pc/clock.h"
#include "pc/keyboard.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180;

struct ShippedTables {
  std::array<zq::MessierRecord, zq::kMessierCount + 1> messier;
  std::array<zq::PlanetRecord, zq::kBodyCount + 1> planets;
  std::array<zq::AsteroidRecord, zq::kAsteroidCount + 1> asteroids;
};

// The shipped catalogues read once (without their stars: the input gives those).
const ShippedTables& Shipped() {
  static const ShippedTables tables = [] {
    const zq::fuzz::ScratchDirectory scratch("chart");
    const zq::fuzz::InDirectory inside(scratch.path());
    zq::ResetProgramState();
    zq::SetCatalogueDirectory(zq::DefaultDataDirectory());
    zq::fuzz::WriteWholeFile("stars.cat", "");
    zq::AllocateStarBlocks();
    zq::LoadCatalogues();
    zq::SetCatalogueDirectory("");
    return ShippedTables{zq::messier_table, zq::planet_table, zq::asteroid_table};
  }();
  return tables;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zq;
  const ShippedTables& shipped = Shipped();
  fuzz::Choices in(data, size);

  ResetProgramState();
  ClearKeys();
  messier_table = shipped.messier;
  planet_table = shipped.planets;
  asteroid_table = shipped.asteroids;

  static constexpr int16_t kModes[] = {4, 6, 14, 15, 16};
  screen_mode = kModes[in.Byte() % 5];
  magnification = in.Real(0.1, 100);
  centre_altitude = in.Real(0, 90) * kDegree;
  centre_azimuth = in.Real(-180, 180) * kDegree;
  latitude = in.Real(-90, 90) * kDegree;
  longitude = in.Real(-180, 180) * kDegree;
  const uint8_t flags = in.Byte();
  scales_on = flags & 1;
  scale_shade = (flags & 2) ? 2 : 1;
  no_star_colours = (flags >> 2) & 1;
  brightest_class = static_cast<int16_t>(in.Integer(-1, 8));
  dimmest_class = static_cast<int16_t>(in.Integer(-1, 9));
  if (flags & 8) {
    // The PC clock, as in clock mode.
    clock_mode = 1;
    time_zone = static_cast<int16_t>(in.Integer(-12, 12));
    SetFakeClock(in.Integer(1980, 2099), in.Integer(1, 12), in.Integer(1, 28), in.Integer(0, 23),
                 in.Integer(0, 59), in.Integer(0, 59));
  } else {
    clock_mode = 0;
    obs_year = in.Integer(-4000, 4000);
    obs_month = in.Integer(1, 12);
    obs_day = in.Integer(1, 31);
    obs_hour = in.Integer(0, 23);
    obs_minute = in.Integer(0, 59);
    obs_second = in.Integer(0, 59);
    SetFakeClock(2000, 1, 1, 0, 0, 0);
  }

  AllocateStarBlocks();
  const int stars = in.Byte() % 12;
  static constexpr int16_t kColours[] = {1, 9, 12, 14, 15};
  for (int i = 0; i < stars; ++i) {
    StarRecord star;
    star.ra = in.Real(0, 24) * std::numbers::pi / 12;
    star.dec = in.Real(-90, 90) * kDegree;
    star.magnitude = in.Real(-2, 8);
    star.colour = kColours[in.Byte() % 5];
    const int k = 1 + i % kStarClasses;
    star_block[k][static_cast<size_t>(class_count[k]++)] = star;
    ++star_total;
  }

  // The repeat that follows the first chart: a step of any size, a short interval.
  autorepeat = 1;
  redraw_interval = static_cast<int16_t>(in.Integer(0, 2));
  step_days = in.Integer(-999, 9999);
  step_hours = in.Integer(-23, 23);
  step_minutes = in.Integer(-59, 59);

  SetScreenGeometry();
  DrawFirstChart();
  // The passes of the next chart (a wait, the page swap, the chart at the stepped time).
  for (int pass = 0; pass < 80 && in.Flag(); ++pass) MainCyclePass();
  return 0;
}
