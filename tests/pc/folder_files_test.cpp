// SPDX-License-Identifier: GPL-3.0-or-later
// The setup folder in front of the host's files: names looked up in it, made on the first save.
#include "pc/folder_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pc/files.h"
#include "test_files.h"

namespace zq {
namespace {

using test_files::EntryCount;
using test_files::FileContents;
using test_files::TempFolder;
using test_files::WriteFile;

namespace fs = std::filesystem;

class FolderFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(outside_.path().empty()); }
  void TearDown() override { SetFileService(nullptr); }

  // The service over the POSIX files for `folder`, installed as the virtual PC's files.
  FolderFileService& Use(const fs::path& folder) {
    service_.emplace(posix_, folder.string());
    SetFileService(&*service_);
    return *service_;
  }

  TempFolder outside_{TempFolder::kEnter};  // the process's current folder
  TempFolder config_;
  PosixFileService posix_;
  std::optional<FolderFileService> service_;
};

TEST_F(FolderFilesTest, NamesWithoutAFolderAreInTheSetupFolderAndAbsolutePathsStayPut) {
  const fs::path folder = config_ / "zodique";
  fs::create_directory(folder);
  WriteFile(folder / "setup.zdq", "ega\n");
  WriteFile(outside_ / "setup.zdq", "cga-mono\n");
  WriteFile(config_ / "elsewhere.txt", "absolute\n");
  Use(folder);

  std::string text;
  ASSERT_TRUE(ReadFile("setup.zdq", text).ok());
  EXPECT_EQ(text, "ega\n");
  ASSERT_TRUE(ReadFile("./setup.zdq", text).ok());
  EXPECT_EQ(text, "ega\n");
  ASSERT_TRUE(ReadFile((config_ / "elsewhere.txt").string(), text).ok());
  EXPECT_EQ(text, "absolute\n");

  ASSERT_TRUE(ReplaceFile("home.ega", "latitude= 45 0 0\n").ok());
  EXPECT_EQ(FileContents(folder / "home.ega"), "latitude= 45 0 0\n");
  EXPECT_FALSE(fs::exists(outside_ / "home.ega"));
  EXPECT_EQ(FileContents(outside_ / "setup.zdq"), "cga-mono\n");

  std::vector<FolderEntry> entries;
  ASSERT_TRUE(ListFolder(".", entries).ok());
  std::vector<std::string> names;
  for (const FolderEntry& entry : entries) names.push_back(entry.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"home.ega", "setup.zdq"}));
}

// Before the first save the folder does not exist: it lists as empty, reads find nothing, and
// the save makes it and the folders above it, for the owner only.
TEST_F(FolderFilesTest, AMissingFolderIsEmptyUntilTheFirstSaveMakesIt) {
  const fs::path folder = config_ / "home" / ".config" / "zodique";
  Use(folder);

  std::vector<FolderEntry> entries{{"stale", 1}};
  EXPECT_TRUE(ListFolder(".", entries).ok());
  EXPECT_TRUE(entries.empty());
  std::string text = "stale";
  EXPECT_EQ(ReadFile("setup.zdq", text).error, FileError::kNotFound);
  EXPECT_EQ(text, "");
  EXPECT_FALSE(fs::exists(config_ / "home"));

  ASSERT_TRUE(ReplaceFile("setup.zdq", "ega\n").ok());
  EXPECT_EQ(FileContents(folder / "setup.zdq"), "ega\n");
  for (const fs::path& made : {folder, folder.parent_path(), folder.parent_path().parent_path()}) {
    struct stat info {};
    ASSERT_EQ(::stat(made.c_str(), &info), 0) << made;
    EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
  }
  EXPECT_EQ(EntryCount(outside_.path()), 0);
}

// A file where a folder must be made (for the superuser too): the save fails with a cause,
// the file in the way keeps its content, and nothing is written in the current folder.
TEST_F(FolderFilesTest, AFolderThatCannotBeMadeFailsTheSaveAndLosesNothing) {
  WriteFile(config_ / "zodique", "a file of the user's\n");
  for (const fs::path& folder : {config_ / "zodique", config_ / "zodique" / "deeper"}) {
    SCOPED_TRACE(folder.string());
    Use(folder);
    const FileResult saved = ReplaceFile("setup.zdq", "ega\n");
    EXPECT_EQ(saved.error, FileError::kOther);
    EXPECT_FALSE(saved.cause.empty());
    EXPECT_EQ(FileContents(config_ / "zodique"), "a file of the user's\n");
    EXPECT_EQ(EntryCount(config_.path()), 1);
    EXPECT_EQ(EntryCount(outside_.path()), 0);
  }
}

}  // namespace
}  // namespace zq
