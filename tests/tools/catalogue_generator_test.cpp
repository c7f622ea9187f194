// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped catalogues in data/ are what tools/make_catalogues.py makes from the source data
// in data/source/.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "test_files.h"

namespace {

using test_files::FileContents;

namespace fs = std::filesystem;

// Makes the text one shell word: inside single quotes only a single quote is special, so each one
// closes the quoting, adds an escaped quote and opens it again. it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

TEST(CatalogueGenerator, ShippedCataloguesAreUpToDate) {
  const fs::path source_root = ZODIQUE_SOURCE_DIR;
  const fs::path source_data = source_root / "data" / "source";
  ASSERT_TRUE(fs::is_regular_file(source_data / "sscore" / "Brightest.csv"));
  ASSERT_EQ(std::system("python3 -c pass >/dev/null 2>&1"), 0) << "python3 is needed";

  // Declared before the run and kept to the end of the test, since the folder and the files made
  // in it go with the object.
  const test_files::TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const fs::path out = folder.path();
  const std::string command =
      "python3 " + Quoted((source_root / "tools" / "make_catalogues.py").string()) +
      " --quiet --source " + Quoted(source_data.string()) + " --out " + Quoted(out.string());
  const int status = std::system(command.c_str());
  // std::system gives a wait status, whose exit code means something only after a normal exit.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

  for (const char* name :
       {"stars.cat", "messier.cat", "planets.elm", "asteroid.osc", "constell.cat"}) {
    SCOPED_TRACE(name);
    const std::string made = FileContents(out / name);
    const std::string shipped = FileContents(source_root / "data" / name);
    // FileContents gives an empty string for an unreadable file, so two missing files would pass
    // as equal below.
    EXPECT_FALSE(made.empty());
    // Comparing inside EXPECT_TRUE keeps both whole catalogues out of the failure message.
    EXPECT_TRUE(made == shipped) << "data/" << name
                                 << " is out of date: run tools/make_catalogues.py";
  }
}

}  // namespace
