// SPDX-License-Identifier: GPL-3.0-or-later
// A whole chart from a setup file made of the input and read by the setup reader itself: every
// field over the whole range the file can hold (each integer any 16-bit value, the
// magnification any finite double), any screen type, scales on or off, the clock's start or a
// fixed one, the named sky's parts; a handful of stars anywhere on the sky and the shipped
// Messier, planet, asteroid and constellation tables; a pick by a click and by the cross; then,
// as the input asks, the passes of the main cycle that follow.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>

#include "astro/calendar_range.h"
#include "chart/projection.h"
#include "core/catalogues.h"
#include "core/program_state.h"
#include "frontend/commands.h"
#include "fuzz_support.h"
#include "pc/clock.h"
#include "pc/keyboard.h"
#include "program/chart_keys.h"
#include "program/main_cycle.h"
#include "settings/setup_file.h"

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

// Any 16-bit value, written as the setup file holds it.
std::string AnyInteger(zq::fuzz::Choices& in) {
  const auto value = static_cast<int16_t>(static_cast<uint16_t>(in.Word()));
  return " " + std::to_string(value);
}

// Any finite double, from its bit pattern, in the shortest form that reads back the same.
std::string AnyReal(zq::fuzz::Choices& in) {
  const uint64_t bits = (uint64_t{in.Word()} << 32) | in.Word();
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  if (!std::isfinite(value)) value = 0;
  char text[40];
  std::snprintf(text, sizeof text, " %.17g", value);
  return text;
}

// A setup file of every line the reader knows, each value chosen by the input.
std::string SetupFromInput(zq::fuzz::Choices& in) {
  static constexpr const char* kScreens[] = {"cga-colour", "cga-mono", "ega-colour", "ega-mono",
                                             "ega"};
  const uint8_t flags = in.Byte();
  std::string text;
  text += "latitude=" + AnyInteger(in) + AnyInteger(in) + AnyInteger(in) + "\n";
  text += "longitude=" + AnyInteger(in) + AnyInteger(in) + AnyInteger(in) + "\n";
  text += (flags & 1) ? "scales=on" : "scales=off";
  text += (flags & 2) ? " light\n" : "\n";
  if (flags & 4) {
    text += "start=now\n";
  } else {
    text += "start=on";
    for (int i = 0; i < 6; ++i) text += AnyInteger(in);
    text += "\n";
  }
  text += "time-zone=" + AnyInteger(in) + "\n";
  if (flags & 8) {
    text += "autorepeat=off\n";
  } else {
    text += "autorepeat=on" + AnyInteger(in) + AnyInteger(in) + AnyInteger(in) + "\n";
  }
  text += "interval=" + AnyInteger(in) + "\n";
  text += "brightest=" + AnyInteger(in) + "\n";
  text += "dimmest=" + AnyInteger(in) + "\n";
  text += std::string(kScreens[in.Byte() % 5]) + "\n";
  text += "centre=" + AnyInteger(in) + AnyInteger(in) + "\n";
  text += "magnification=" + AnyReal(in) + "\n";
  if (flags & 16) text += "no_star_colours\n";
  // The named sky's lines, each as the input asks, the label limit any value.
  const uint8_t extras = in.Byte();
  if (extras & 1) text += "constellations=on\n";
  if (extras & 2) text += "names=on\n";
  if (extras & 4) text += "boundaries=on\n";
  if (extras & 8) text += "compass=on\n";
  if (extras & 16) text += "labels=" + AnyReal(in) + "\n";
  return text;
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

  SetDefaultSetup();
  ReadSetup(SetupFromInput(in));
  ApplySetupValues();
  // The PC clock, for the clock's start.
  SetFakeClock(in.Integer(1980, 2099), in.Integer(1, 12), in.Integer(1, 28), in.Integer(0, 23),
               in.Integer(0, 59), in.Integer(0, 59));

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

  SetScreenGeometry();
  DrawFirstChart();
  // A pick on the chart: a click anywhere about the screen, the cross moved and used.
  if (in.Flag()) IdentifyAt(in.Integer(-20, 700), in.Integer(-20, 400));
  for (int key = 0; key < 6 && in.Flag(); ++key) {
    // Up, Down, Left, Right (character 0 and the scan code) and CR.
    static constexpr uint8_t kKeys[][2] = {{0, 0x48}, {0, 0x50}, {0, 0x4B}, {0, 0x4D}, {13, 0x1C}};
    const int which = in.Byte() % 5;
    KeyStroke stroke;
    stroke.character = kKeys[which][0];
    stroke.scan = kKeys[which][1];
    PushKey(stroke);
    HandleChartKey();
  }
  // The passes of the next chart (a wait, the page swap, the chart at the stepped time).
  for (int pass = 0; pass < 80 && in.Flag(); ++pass) MainCyclePass();
  ZQ_FUZZ_CHECK(julian_day >= FirstChartDay() && julian_day <= LastChartDay());
  return 0;
}
