// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the setup file when things go wrong: the disc runs out of room, or the program dies
// in the middle of the save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "core/program_state.h"
#include "settings/setup_file.h"
#include "test_files.h"

namespace zq {
namespace {

using test_files::FileContents;
using test_files::WriteFile;

namespace fs = std::filesystem;

// The text SaveSetupFile writes for the settings a setup text gives.
std::string SavedTextOf(const std::string& setup) {
  SetDefaultSetup();
  ReadSetup(setup);
  ApplySetupValues();
  return SetupText();
}

class SaveFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    ASSERT_FALSE(folder_.path().empty());
  }
  test_files::TempFolder folder_{test_files::TempFolder::kEnter};
};

// The exit sequence on a full disc (a file size limit stands in for it; it holds for the
// superuser too): false, one line naming the file on stderr, the old file as it was.
TEST_F(SaveFaultTest, FullDiscKeepsTheOldFileAndSaysSo) {
  WriteFile("setup.zdq", "ega\n");
  // The captured stderr is a file too: the limit leaves room for the message, not the settings.
  constexpr rlim_t kLimit = 120;
  ASSERT_GT(SavedTextOf("cga-colour\nmagnification= 50\n").size(), kLimit);
  test_files::FileSizeLimit limit(kLimit);
  ASSERT_TRUE(limit.set());
  testing::internal::CaptureStderr();
  const bool saved = SaveSetupFile();
  const std::string message = testing::internal::GetCapturedStderr();
  limit.Lift();

  EXPECT_FALSE(saved);
  EXPECT_NE(message.find("setup.zdq"), std::string::npos) << message;
  EXPECT_EQ(FileContents("setup.zdq"), "ega\n");
  EXPECT_EQ(test_files::EntryCount("."), 1);
}

// A child saves two different settings in turn for ever and is killed at a random moment,
// over and over: each time setup.zdq holds one of the two texts whole, never a mixture or a
// cut-off text. Only temporary files of the killed save may be left beside it.
TEST_F(SaveFaultTest, SaveKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
  const std::string first_setup = "latitude= 51 28 38\nega\nscales=on light\n";
  const std::string second_setup =
      "latitude= -33 52 0\nlongitude= -151 -12 -30\ncga-colour\nstart=on 1987 6 1 12 0 0\n"
      "autorepeat=on 1 2 3\nmagnification= 10.5\nno_star_colours\n";
  const std::string first = SavedTextOf(first_setup);
  const std::string second = SavedTextOf(second_setup);
  ASSERT_NE(first, second);
  WriteFile("setup.zdq", first);

  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delay_us(0, 4000);
  int kills = 0;
  for (int round = 0; round < 200; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (bool which = true;; which = !which) {
        SavedTextOf(which ? second_setup : first_setup);
        if (!SaveSetupFile()) ::_exit(2);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself";
    ++kills;

    const std::string now = FileContents("setup.zdq");
    ASSERT_TRUE(now == first || now == second) << "round " << round << ":\n" << now;
    for (const auto& entry : fs::directory_iterator(".")) {
      const std::string name = entry.path().filename().string();
      if (name == "setup.zdq") continue;
      ASSERT_EQ(name.rfind("setup.zdq.", 0), 0u) << name;
      fs::remove(entry.path());
    }
  }
  EXPECT_EQ(kills, 200);
}

}  // namespace
}  // namespace zq
