// SPDX-License-Identifier: GPL-3.0-or-later
// The setup reader on any bytes; the settings it leaves are applied, written, read back and
// written again (the second text must equal the first), and a chart is drawn from them, since
// a setup file may hold any value a number can take.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "chart/projection.h"
#include "core/program_state.h"
#include "fuzz_support.h"
#include "pc/clock.h"
#include "pc/keyboard.h"
#include "program/main_cycle.h"
#include "settings/setup_file.h"

namespace {

std::string Written() {
  return zq::SetupText();
}

void ReadText(const std::string& text) {
  zq::ReadSetup(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zq;
  static const bool ready = (SetFakeClock(1999, 12, 31, 23, 59, 58), true);
  (void)ready;

  ResetProgramState();
  ClearKeys();
  SetDefaultSetup();
  ReadText(std::string(reinterpret_cast<const char*>(data), size));
  const SetupValues& v = setup_values;
  ZQ_FUZZ_CHECK(v.centre_altitude >= 0 && v.centre_altitude <= 90);
  ZQ_FUZZ_CHECK(v.scale_shade == 1 || v.scale_shade == 2);
  ZQ_FUZZ_CHECK(v.screen_type == 4 || v.screen_type == 6 || v.screen_type == 14 ||
                v.screen_type == 15 || v.screen_type == 16);
  ZQ_FUZZ_CHECK(std::isfinite(v.magnification));
  ApplySetupValues();
  const SetupValues read = setup_values;

  // Written, read back over the defaults and written again: the same text.
  const std::string first = Written();
  SetDefaultSetup();
  ReadText(first);
  ApplySetupValues();
  const std::string second = Written();
  if (first != second) {
    std::fprintf(stderr, "written first:\n%s\nwritten after reading it back:\n%s\n", first.c_str(),
                 second.c_str());
  }
  ZQ_FUZZ_CHECK(first == second);

  // A chart from the settings as the file gave them.
  setup_values = read;
  ApplySetupValues();
  AllocateStarBlocks();
  SetScreenGeometry();
  DrawFirstChart();
  return 0;
}
