// SPDX-License-Identifier: GPL-3.0-or-later
// The setup lines of the chart's extras: read, written only when they differ from the
// default, and passed over by a reader that knows only the classic keywords.
#include <gtest/gtest.h>

#include <string>

#include "core/chart_extras.h"
#include "core/program_state.h"
#include "settings/setup_file.h"

namespace zq {
namespace {

void ReadText(const std::string& text) {
  SetDefaultSetup();
  ReadSetup(text);
  ApplySetupValues();
}

// The classic lines of a setup; the extras come after them.
const std::string kClassicLines =
    "latitude= 0 0 0\nlongitude= 0 0 0\nscales=off dark\nstart=now\ntime-zone= 0\n"
    "autorepeat=on\ninterval= 1\nbrightest= 0\ndimmest= 8\ncga-mono\ncentre= 90 0\n"
    "magnification=  1.2\n";

TEST(ExtrasLinesTest, EachLineSetsItsExtraAndIsWrittenBackAfterTheClassicLines) {
  struct Case {
    const char* line;
    ChartExtras expected;
  };
  const Case cases[] = {
      {"constellations=on\n", {.figures = 1}},
      {"names=on\n", {.names = 1}},
      {"boundaries=on\n", {.boundaries = 1}},
      {"labels= 1.5\n", {.labels = 1}},
      {"labels= -0.5\n", {.labels = 1, .label_limit = -0.5}},
      {"compass=on\n", {.compass = 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ResetProgramState();
    ReadText(c.line);
    EXPECT_EQ(chart_extras.figures, c.expected.figures);
    EXPECT_EQ(chart_extras.names, c.expected.names);
    EXPECT_EQ(chart_extras.boundaries, c.expected.boundaries);
    EXPECT_EQ(chart_extras.labels, c.expected.labels);
    EXPECT_EQ(chart_extras.label_limit, c.expected.label_limit);
    EXPECT_EQ(chart_extras.compass, c.expected.compass);
    EXPECT_EQ(SetupText(), kClassicLines + c.line);
  }
}

TEST(ExtrasLinesTest, DefaultsWriteNoLineAndEveryExtraRoundTrips) {
  ResetProgramState();
  ReadText("");
  EXPECT_EQ(SetupText(), kClassicLines);
  const std::string all = "constellations=on\nnames=on\nboundaries=on\nlabels= 3.0\ncompass=on\n";
  ReadText(kClassicLines + all);
  EXPECT_EQ(SetupText(), kClassicLines + all);
  // A setup read afresh starts from the defaults again.
  ReadText(kClassicLines);
  EXPECT_TRUE(ChartExtrasAreDefault(chart_extras));
}

// The lines sit among classic ones without changing them, and the classic keywords after them
// are still read (a reader that does not know a keyword passes over its line).
TEST(ExtrasLinesTest, ClassicKeywordsAroundTheLinesAreReadAsBefore) {
  ResetProgramState();
  ReadText("compass=on\ndimmest= 5\nlabels= 2.5\nega\nconstellations=on\ninterval= 7\n");
  EXPECT_EQ(setup_values.dimmest, 5);
  EXPECT_EQ(setup_values.screen_type, 16);
  EXPECT_EQ(setup_values.interval, 7);
  EXPECT_EQ(chart_extras.compass, 1);
  EXPECT_EQ(chart_extras.figures, 1);
  EXPECT_EQ(chart_extras.label_limit, 2.5);
}

// A label line without a readable magnitude ends the reading as any bad number does; a
// magnitude far out of range is held to -30..30.
TEST(ExtrasLinesTest, BadLabelMagnitudes) {
  ResetProgramState();
  ReadText("labels= x\ndimmest= 5\n");
  EXPECT_EQ(chart_extras.labels, 0);
  EXPECT_EQ(setup_values.dimmest, 8);
  ReadText("labels= 1e300\n");
  EXPECT_EQ(chart_extras.label_limit, 30);
}

}  // namespace
}  // namespace zq
