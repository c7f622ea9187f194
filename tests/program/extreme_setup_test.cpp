// SPDX-License-Identifier: GPL-3.0-or-later
// Setup values at the ends of what the setup file can hold, through the reader, the first chart
// and the repeat that follows. The suite runs under the sanitizers too (make test), where any
// overflow or other undefined behaviour on the way is a failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "astro/calendar_range.h"
#include "chart/projection.h"
#include "core/program_state.h"
#include "pc/clock.h"
#include "pc/host.h"
#include "program/main_cycle.h"
#include "settings/setup_file.h"
#include "test_state.h"

namespace zq {
namespace {

// Lets the fake clock run while the program waits.
class ClockHost : public Host {
 public:
  void Present() override {}
  void Pump() override {}
  void Wait(int max_ms) override { AdvanceFakeClock(max_ms); }
};

class ExtremeSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_state::ResetProgramAndPc();
    SetHost(&host_);
    SetFakeClock(9999, 12, 31, 23, 59, 0);
  }
  void TearDown() override {
    SetHost(nullptr);
    UseRealClock();
  }
  ClockHost host_;
};

TEST_F(ExtremeSetupTest, NoSetupValueReachesUndefinedBehaviour) {
  // Every integer field at its largest, at its smallest, and the clock's start with the
  // extreme zone.
  const std::string field_sets[] = {
      "latitude= 32767 32767 32767\nlongitude= 32767 32767 32767\nstart=on 32767 32767 32767 "
      "32767 32767 32767\nautorepeat=on 32767 32767 32767\ninterval= 32767\nbrightest= 32767\n"
      "dimmest= 32767\ntime-zone= 32767\n",
      "latitude= -32768 -32768 -32768\nlongitude= -32768 -32768 -32768\nstart=on -32768 -32768 "
      "-32768 -32768 -32768 -32768\nautorepeat=on -32768 -32768 -32768\ninterval= -32768\n"
      "brightest= -32768\ndimmest= -32768\ntime-zone= -32768\n",
      "start=now\nautorepeat=on\ninterval= -32768\ntime-zone= -32768\nbrightest= -1\n",
  };
  const char* magnifications[] = {"1e9", "-1e9", "1.7e308", "-1.7e308", "4.9e-324", "0"};
  const char* centres[] = {"0 -32768", "30 0", "90 32767"};
  const char* screens[] = {"cga-colour", "cga-mono", "ega-colour", "ega-mono", "ega"};
  for (const std::string& fields : field_sets) {
    for (const char* magnification : magnifications) {
      for (const char* centre : centres) {
        for (const char* screen : screens) {
          for (const char* scales : {"scales=on\n", "scales=off light\n"}) {
            const std::string text = fields + scales + "centre= " + centre +
                                     "\nmagnification= " + magnification + "\n" + screen + "\n";
            SCOPED_TRACE(text);
            ResetProgramState();
            SetDefaultSetup();
            ReadSetup(text);
            ApplySetupValues();
            SetScreenGeometry();
            AllocateStarBlocks();
            DrawFirstChart();
            for (int pass = 0; pass < 40; ++pass) MainCyclePass();
            EXPECT_GE(julian_day, FirstChartDay());
            EXPECT_LE(julian_day, LastChartDay());
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace zq
