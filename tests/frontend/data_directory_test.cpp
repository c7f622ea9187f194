// SPDX-License-Identifier: GPL-3.0-or-later
// The installed program finds its catalogues beside its own folder, wherever it was installed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "test_files.h"

namespace {

using test_files::FileContents;
using test_files::TempFolder;
using test_files::WriteFile;

namespace fs = std::filesystem;

TEST(DataDirectory, AMovedInstallationReadsTheCataloguesBesideItsProgram) {
  TempFolder root;
  ASSERT_FALSE(root.path().empty());
  // An installation under an unusual prefix, and a folder of no files to start in.
  const fs::path prefix = root / "opt" / "sky";
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "share" / "zodique");
  fs::create_directories(root / "start");
  fs::copy_file(ZODIQUE_BINARY, prefix / "bin" / "zodique");
  // One asteroid of the installation's own, so its catalogue is the one read.
  WriteFile(prefix / "share" / "zodique" / "asteroid.osc", "7 1987 6 1 0 0 0 2.77 0.2 0 0\n");

  const std::string command =
      "cd '" + (root / "start").string() + "' && '" + (prefix / "bin" / "zodique").string() +
      "' --ephemeris --date 1987-06-01 >'" + (root / "out.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << FileContents(root / "out.txt");
  const std::string out = FileContents(root / "out.txt");
  EXPECT_NE(out.find("\n(7) "), std::string::npos) << out;
  EXPECT_EQ(out.find("\n(1) "), std::string::npos) << out;
}

}  // namespace
