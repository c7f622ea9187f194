// SPDX-License-Identifier: GPL-3.0-or-later
// The options of the chart's extras: --labels with and without its attached magnitude, and
// the setup lines that all of them become.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/command_line.h"
#include "frontend/host_support.h"

namespace zq {
namespace {

TEST(ExtrasOptionsTest, LabelsTakeAnAttachedMagnitudeOnly) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    double limit;  // when ok
  };
  const Case cases[] = {
      {{"--labels"}, true, 1.5},
      {{"--labels=3"}, true, 3},
      {{"--labels=-1.25"}, true, -1.25},
      {{"--labels="}, false, 0},  // an empty value is refused, as for every option
      {{"--labels", "--scales"}, true, 1.5},
      {{"--labels=x"}, false, 0},
      {{"--labels=31"}, false, 0},
      {{"--labels", "3"}, false, 0},       // the 3 is no option
      {{"--constellations=3"}, false, 0},  // a switch takes no value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    Options options;
    std::string error;
    EXPECT_EQ(ParseCommandLine(c.args, options, error), c.ok) << error;
    if (c.ok) {
      ASSERT_TRUE(options.labels.has_value());
      EXPECT_EQ(*options.labels, c.limit);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST(ExtrasOptionsTest, EachExtraBecomesItsSetupLine) {
  Options options;
  std::string error;
  ASSERT_TRUE(ParseCommandLine(
      {"--constellations", "--constellation-names", "--boundaries", "--labels=2.5", "--compass"},
      options, error))
      << error;
  EXPECT_EQ(ChartExtrasSetupLines(options),
            "constellations=on\nnames=on\nboundaries=on\nlabels= 2.5\ncompass=on\n");
  EXPECT_EQ(ChartOptionSetupLines(options), ChartExtrasSetupLines(options));
  ASSERT_TRUE(ParseCommandLine({}, options, error));
  EXPECT_EQ(ChartExtrasSetupLines(options), "");
}

}  // namespace
}  // namespace zq
