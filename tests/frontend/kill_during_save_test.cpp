// SPDX-License-Identifier: GPL-3.0-or-later
// Saves killed at any moment: the setup file is always the old one or the new one, whole, and
// the temporaries the killed saves leave are gone after the next start of the program.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "pc/files.h"
#include "run_zodique.h"
#include "test_files.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

// The save temporaries in `folder`.
std::vector<fs::path> Temporaries(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (IsSaveTemporaryName(entry.path().filename().string())) found.push_back(entry.path());
  }
  return found;
}

// Two whole setups, long enough that a kill often lands inside a write.
std::string SetupText(int latitude) {
  std::string text = "latitude= " + std::to_string(latitude) + " 0 0\nega\n";
  while (text.size() < 200000) text += "no_star_colours\n";
  return text;
}

TEST(KillDuringSaveTest, TheFileIsOldOrNewAndTheNextStartClearsTheTemporaries) {
  const test_files::TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const fs::path setup = folder / "setup.zdq";
  const std::string old_text = SetupText(10), new_text = SetupText(20);
  test_files::WriteFile(setup, old_text);
  std::minstd_rand random(18);
  std::uniform_int_distribution<int> delay_us(0, 3000);
  for (int kill_number = 0; kill_number < 300; ++kill_number) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves the new setup and the old one in turn until it is killed.
      for (int i = 0;; ++i) ReplaceFile(setup.string(), i % 2 == 0 ? new_text : old_text);
    }
    ::usleep(static_cast<useconds_t>(delay_us(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string now = test_files::FileContents(setup);
    ASSERT_TRUE(now == old_text || now == new_text) << "after kill " << kill_number;
  }

  // What the killed saves left, made older than a minute, and one as young as a save of
  // another program under way.
  std::vector<fs::path> left = Temporaries(folder.path());
  const std::time_t past = std::time(nullptr) - 120;
  for (const fs::path& temporary : left) {
    const timeval times[2] = {{past, 0}, {past, 0}};
    ASSERT_EQ(::utimes(temporary.c_str(), times), 0);
  }
  RecordProperty("temporaries_left_by_the_kills", static_cast<int>(left.size()));
  test_files::WriteFile(folder / "setup.zdq.Young1", "being written");
  EXPECT_EQ(test_run::RunZodiqueIn(folder.path(), "timeout 60",
                                   "--headless --data '' --keys ESC >/dev/null 2>&1"),
            0);
  EXPECT_EQ(Temporaries(folder.path()), std::vector<fs::path>{folder / "setup.zdq.Young1"})
      << left.size() << " left by the kills";
  const std::string saved = test_files::FileContents(setup);
  EXPECT_EQ(saved.rfind("latitude= ", 0), 0u) << saved.substr(0, 80);
}

}  // namespace
}  // namespace zq
