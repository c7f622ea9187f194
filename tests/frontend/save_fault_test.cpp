// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program ending where setup.zdq cannot be written: the old file survives, the
// message appears on the standard error output and the exit code says so.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_files.h"

namespace {

using test_files::FileContents;
using test_files::WriteFile;

namespace fs = std::filesystem;

// ESC opens the menu, six TABs go to QUIT, CR takes it.
const char* const kQuitKeys = "ESC TAB TAB TAB TAB TAB TAB CR";

struct Outcome {
  int exit_code = -1;
  std::string errors;
};

// Runs the program in `directory` on the quit keys, with the catalogues switched off and
// XDG_CONFIG_HOME set to `config_home` (by default the folder above, so that `directory` named
// "zodique" is the setup folder either way). A `file_size_limit` above 0 stands for a disc
// with only that much room: it holds for the superuser too. The standard error output goes
// through a pipe, so the limit does not cut it.
Outcome RunProgramIn(const fs::path& directory, rlim_t file_size_limit = 0,
                     const fs::path& config_home = {}) {
  const std::string config = (config_home.empty() ? directory.parent_path() : config_home).string();
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return {};
  const pid_t child = ::fork();
  if (child < 0) return {};
  if (child == 0) {
    ::dup2(pipe_ends[1], 2);
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    if (::chdir(directory.c_str()) != 0) ::_exit(101);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    if (file_size_limit > 0) {
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit limit{};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = file_size_limit;
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ::execl(ZODIQUE_BINARY, ZODIQUE_BINARY, "--headless", "--data", "", "--clock",
            "1990-01-01T20:00:00", "--keys", kQuitKeys, static_cast<char*>(nullptr));
    ::_exit(102);
  }
  ::close(pipe_ends[1]);
  Outcome outcome;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
    outcome.errors.append(buffer, static_cast<size_t>(n));
  }
  ::close(pipe_ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  outcome.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

class SaveAtExitFaultTest : public ::testing::Test {
 protected:
  // The program runs in <temporary folder>/zodique with XDG_CONFIG_HOME the folder above.
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    fs::create_directory(dir_);
  }
  test_files::TempFolder folder_;
  const fs::path dir_ = folder_ / "zodique";
};

TEST_F(SaveAtExitFaultTest, WritableDirectoryEndsWithZero) {
  WriteFile(dir_ / "setup.zdq", "ega\n");
  const Outcome outcome = RunProgramIn(dir_);
  EXPECT_EQ(outcome.exit_code, 0) << outcome.errors;
  EXPECT_NE(FileContents(dir_ / "setup.zdq").find("ega\n"), std::string::npos);
  EXPECT_GT(FileContents(dir_ / "setup.zdq").size(), 4u);
}

TEST_F(SaveAtExitFaultTest, FullDiscKeepsTheOldFile) {
  const std::string old_text = "ega\nmagnification= 3.0\n";
  WriteFile(dir_ / "setup.zdq", old_text);
  const Outcome outcome = RunProgramIn(dir_, 32);
  EXPECT_NE(outcome.exit_code, 0);
  EXPECT_NE(outcome.errors.find("setup.zdq"), std::string::npos) << outcome.errors;
  EXPECT_EQ(FileContents(dir_ / "setup.zdq"), old_text);
}

// A directory in the place of setup.zdq cannot be replaced by anyone.
TEST_F(SaveAtExitFaultTest, DirectoryInThePlaceOfTheFileIsLeftAlone) {
  fs::create_directory(dir_ / "setup.zdq");
  WriteFile(dir_ / "setup.zdq" / "inside", "kept\n");
  const Outcome outcome = RunProgramIn(dir_);
  EXPECT_NE(outcome.exit_code, 0);
  EXPECT_NE(outcome.errors.find("setup.zdq"), std::string::npos) << outcome.errors;
  EXPECT_EQ(FileContents(dir_ / "setup.zdq" / "inside"), "kept\n");
}

TEST_F(SaveAtExitFaultTest, ReadOnlyDirectoryKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop the superuser";
  WriteFile(dir_ / "setup.zdq", "ega\n");
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  const Outcome outcome = RunProgramIn(dir_);
  fs::permissions(dir_, fs::perms::owner_all);
  EXPECT_NE(outcome.exit_code, 0);
  EXPECT_NE(outcome.errors.find("setup.zdq"), std::string::npos) << outcome.errors;
  EXPECT_EQ(FileContents(dir_ / "setup.zdq"), "ega\n");
}

// The process file system takes no new files or folders from anyone: a read-only place for the
// superuser. Started there, the program keeps its setup in the config folder, which cannot be
// made there either.
TEST_F(SaveAtExitFaultTest, DirectoryNobodyCanWriteInIsReported) {
  const fs::path place = "/proc/self";
  if (!fs::is_directory(place)) GTEST_SKIP() << "no /proc here";
  const Outcome outcome = RunProgramIn(place, 0, place);
  EXPECT_NE(outcome.exit_code, 0);
  EXPECT_NE(outcome.errors.find("setup.zdq"), std::string::npos) << outcome.errors;
}

}  // namespace
