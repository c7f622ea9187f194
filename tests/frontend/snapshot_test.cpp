// SPDX-License-Identifier: GPL-3.0-or-later
// The --snapshot command: one chart, as the main cycle draws it first, written to a PNG file.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "frontend/run_zodique.h"
#include "frontend/snapshot_here.h"
#include "pc/video.h"
#include "test_files.h"

namespace zq {
namespace {

using test_files::FileContents;

namespace fs = std::filesystem;
constexpr double kPi = std::numbers::pi;

// Width and height of a PNG file; 0, 0 when it cannot be read.
std::pair<int, int> PngSize(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {0, 0};
  png_image_free(&image);
  return {static_cast<int>(image.width), static_cast<int>(image.height)};
}

class SnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(directory_.empty()); }

  struct Result {
    int exit_code = -1;
    std::string errors;
  };

  // Runs the program in the test directory.
  Result Run(const std::string& arguments) {
    Result r;
    r.exit_code = test_run::RunZodiqueIn(directory_, "", arguments + " >out.txt 2>err.txt");
    r.errors = FileContents(directory_ / "err.txt");
    return r;
  }

  // Runs the command in this process, in the test directory, so that the chart it leaves can
  // be looked at.
  int RunHere(const std::vector<std::string>& arguments) {
    return RunSnapshotHere(directory_, arguments);
  }

  // Text of a row of the shown page, trailing blanks removed.
  static std::string TextRow(int row) {
    std::string text;
    for (int column = 0; column < TextColumns(); ++column)
      text += static_cast<char>(ReadTextCell(ShownPage(), row, column).character);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  test_files::TempFolder folder_;
  const fs::path directory_ = folder_.path();
};

TEST_F(SnapshotTest, PictureSizeFollowsTheScreenAndTheNativeOption) {
  struct Case {
    const char* screen;
    bool native;
    int width, height;
  };
  const Case cases[] = {
      {"ega", true, 640, 350},         {"ega", false, 640, 480},     {"cga-colour", true, 320, 200},
      {"cga-colour", false, 640, 480}, {"cga-mono", true, 640, 200}, {"ecd-200", false, 640, 480},
      {"ega-mono", true, 640, 350},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen << (c.native ? " native" : ""));
    fs::remove(directory_ / "chart.png");
    const Result r = Run(std::string("--snapshot chart.png --date 2026-12-22 --time 20:00:00 "
                                     "--lat 51.48N --lon 0.01W --screen ") +
                         c.screen + (c.native ? " --native" : ""));
    EXPECT_EQ(r.exit_code, 0) << r.errors;
    EXPECT_EQ(r.errors, "");
    EXPECT_EQ(PngSize(directory_ / "chart.png"), std::make_pair(c.width, c.height));
  }
}

TEST_F(SnapshotTest, UnwritableFileGivesOneLineAndAFailure) {
  const Result r =
      Run("--snapshot no-such-directory/chart.png --date 2026-12-22 --time 20:00 "
          "--screen ega --data ''");
  EXPECT_NE(r.exit_code, 0);
  ASSERT_FALSE(r.errors.empty());
  EXPECT_EQ(r.errors.find('\n'), r.errors.size() - 1) << r.errors;
  EXPECT_NE(r.errors.find("no-such-directory/chart.png"), std::string::npos) << r.errors;
  EXPECT_FALSE(fs::exists(directory_ / "no-such-directory"));
}

TEST_F(SnapshotTest, OptionsOverTheSetupFile) {
  std::ofstream(directory_ / "setup.zdq") << "start=on 1999 1 2 3 4 5\nlatitude= 10 0 0\n"
                                             "longitude= 20 0 0\ncga-mono\nmagnification= 2\n";
  ASSERT_EQ(RunHere({"--snapshot", "a.png", "--date", "2026-12-22", "--time", "20:00:00", "--lat",
                     "51.48N", "--lon", "0.01W", "--screen", "ega", "--centre", "30,-45",
                     "--magnification", "1.5", "--scales", "--data", ""}),
            0);
  EXPECT_EQ(clock_mode, 0);
  EXPECT_NEAR(latitude, 51.48 * kPi / 180, 1e-12);
  EXPECT_NEAR(longitude, 0.01 * kPi / 180, 1e-12);  // west is positive
  EXPECT_EQ(screen_mode, 16);
  EXPECT_EQ(screen_height, 350);
  EXPECT_NEAR(centre_altitude, 30 * kPi / 180, 1e-12);
  EXPECT_NEAR(centre_azimuth, -45 * kPi / 180, 1e-12);
  EXPECT_EQ(magnification, 1.5);
  EXPECT_EQ(scales_on, 1);
  EXPECT_EQ(CurrentVideoMode(), 16);
  // The two-line status of the first chart.
  EXPECT_EQ(TextRow(0), "22 12 2026");
  EXPECT_EQ(TextRow(1), "20  0  0 UT");
  EXPECT_TRUE(fs::exists(directory_ / "a.png"));
}

// --scales takes the light shade where the dark one cannot show (the dark grey of CGA
// monochrome is its black); --scales=light and --scales=dark choose.
TEST_F(SnapshotTest, ScalesTakeAShadeTheScreenCanShow) {
  struct Case {
    const char* screen;
    const char* scales;
    int16_t shade;
  };
  const Case cases[] = {
      {"cga-mono", "--scales", 2},  {"cga-mono", "--scales=dark", 1}, {"ega", "--scales", 1},
      {"ega", "--scales=light", 2}, {"ecd-200", "--scales", 1},       {"cga-colour", "--scales", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.scales);
    ASSERT_EQ(RunHere({"--snapshot", "s.png", "--date", "2026-12-22", "--time", "20:00:00",
                       "--screen", c.screen, c.scales, "--data", ""}),
              0);
    EXPECT_EQ(scales_on, 1);
    EXPECT_EQ(scale_shade, c.shade);
    // Asked for, the dark shade is drawn even where it is the background.
    if (std::string(c.scales) != "--scales=dark") {
      EXPECT_NE(scale_colour, colour_map[0]) << "the scales are drawn in the background colour";
    }
  }
}

TEST_F(SnapshotTest, WithoutPlaceAndTimeTheSetupFileDecides) {
  std::ofstream(directory_ / "setup.zdq") << "start=on 1999 1 2 3 4 5\nlatitude= -33 52 0\n"
                                             "cga-colour\n";
  ASSERT_EQ(RunHere({"--snapshot", "b.png", "--data", ""}), 0);
  EXPECT_EQ(clock_mode, 0);
  EXPECT_NEAR(latitude, -(33 + 52 / 60.0) * kPi / 180, 1e-12);
  EXPECT_EQ(CurrentVideoMode(), 4);
  EXPECT_EQ(TextRow(0), " 2  1 1999");
  EXPECT_EQ(TextRow(1), " 3  4  5 UT");
  EXPECT_EQ(PngSize(directory_ / "b.png"), std::make_pair(640, 480));
}

TEST_F(SnapshotTest, ADateAloneTakesTheTimeOfDayFromTheClock) {
  ASSERT_EQ(RunHere({"--snapshot", "c.png", "--date", "2001-03-04", "--data", ""}), 0);
  EXPECT_EQ(clock_mode, 0);
  EXPECT_EQ(TextRow(0).substr(0, 10), " 4  3 2001");
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  const double chart_hours = obs_hour + obs_minute / 60;
  const double now_hours = utc.tm_hour + utc.tm_min / 60.0;
  // Within a few minutes of now (or across midnight).
  EXPECT_LT(std::fabs(std::remainder(chart_hours - now_hours, 24.0)), 0.1);
}

}  // namespace
}  // namespace zq
