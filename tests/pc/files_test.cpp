// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual PC's file service: whole reads, atomic replacement, folder listings, DOS names.
#include "pc/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "test_files.h"

namespace zq {
namespace {

using test_files::EntryCount;
using test_files::FileContents;
using test_files::TempFolder;
using test_files::WriteFile;

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(folder_.path().empty()); }
  void TearDown() override { SetFileService(nullptr); }

  static std::set<std::string> Names(const std::string& folder = ".") {
    std::vector<FolderEntry> entries;
    EXPECT_TRUE(ListFolder(folder, entries).ok());
    std::set<std::string> names;
    for (const FolderEntry& entry : entries) names.insert(entry.name);
    return names;
  }

  TempFolder folder_{TempFolder::kEnter};
};

TEST_F(FilesTest, ReadGivesTheWholeFileAndSaysWhyNot) {
  const std::string bytes = std::string(200000, 'x') + "line\r\n";
  WriteFile("data.cat", bytes);
  std::string contents = "left over";
  EXPECT_TRUE(ReadFile("data.cat", contents).ok());
  EXPECT_EQ(contents, bytes);
  // The reading ends with the first NUL, which stays so that a number running into it fails.
  WriteFile("nul.cat", std::string(100000, 'y') + std::string("nul\0end", 7));
  EXPECT_TRUE(ReadFile("nul.cat", contents).ok());
  EXPECT_EQ(contents, std::string(100000, 'y') + std::string("nul\0", 4));

  const FileResult missing = ReadFile("none.cat", contents);
  EXPECT_EQ(missing.error, FileError::kNotFound);
  EXPECT_EQ(missing.cause, "No such file or directory");
  EXPECT_EQ(contents, "");

  fs::create_directory("sub.cat");
  EXPECT_EQ(ReadFile("sub.cat", contents).error, FileError::kOther);

  // A FIFO without a writer would block an ordinary open; it counts as missing.
  ASSERT_EQ(::mkfifo("pipe.cat", 0600), 0);
  EXPECT_EQ(ReadFile("pipe.cat", contents).error, FileError::kNotFound);
}

TEST_F(FilesTest, ReplaceWritesNewFilesAndReplacesOldOnesWhole) {
  ASSERT_TRUE(ReplaceFile("new.ega", "first\n").ok());
  EXPECT_EQ(FileContents("new.ega"), "first\n");
  struct stat info {};
  ASSERT_EQ(::stat("new.ega", &info), 0);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(info.st_mode & 0777, 0666u & ~mask);

  ::chmod("new.ega", 0640);
  ASSERT_TRUE(ReplaceFile("new.ega", "second\n").ok());
  EXPECT_EQ(FileContents("new.ega"), "second\n");
  ASSERT_EQ(::stat("new.ega", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(EntryCount("."), 1);  // no temporary file left

  fs::create_directory("sub");
  ASSERT_TRUE(ReplaceFile("sub/in.ega", "").ok());
  EXPECT_TRUE(fs::is_regular_file("sub/in.ega"));
  EXPECT_EQ(fs::file_size("sub/in.ega"), 0u);
}

TEST_F(FilesTest, FailedReplaceKeepsTheOldFileAndLeavesNothingBehind) {
  WriteFile("setup.zdq", "old\n");
  // A file size limit stands in for a full disc (it holds for the superuser too).
  test_files::FileSizeLimit limit(16);
  ASSERT_TRUE(limit.set());
  const FileResult full = ReplaceFile("setup.zdq", std::string(100, 'n'));
  limit.Lift();
  EXPECT_EQ(full.error, FileError::kFull);
  EXPECT_EQ(full.cause, "File too large");
  EXPECT_EQ(FileContents("setup.zdq"), "old\n");
  EXPECT_EQ(EntryCount("."), 1);

  // A folder in the place of the file, a folder that is not there, a file as the folder.
  fs::create_directory("dir.ega");
  WriteFile("dir.ega/inside", "kept");
  WriteFile("plain", "x");
  struct Case {
    const char* path;
    FileError error;
    const char* cause;
  };
  const Case cases[] = {
      {"dir.ega", FileError::kOther, "Is a directory"},
      {"gone/file.ega", FileError::kNotFound, "No such file or directory"},
      {"plain/file.ega", FileError::kOther, "Not a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const FileResult result = ReplaceFile(c.path, "new\n");
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(result.cause, c.cause);
  }
  EXPECT_EQ(FileContents("dir.ega/inside"), "kept");
  EXPECT_EQ(FileContents("plain"), "x");
  EXPECT_EQ(Names(), (std::set<std::string>{"plain", "setup.zdq"}));
  EXPECT_EQ(EntryCount("."), 3);
}

// What a save would destroy (a device, a FIFO, a folder, a link to nothing or to one of those)
// is refused before anything is written: it is still there and no temporary is left.
TEST_F(FilesTest, ReplaceRefusesAPathThatIsNotARegularFile) {
  fs::create_directory("dir");
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  fs::create_symlink("missing", "dangling");
  fs::create_symlink("fifo", "to-fifo");
  fs::create_symlink("dir", "to-dir");
  struct Case {
    const char* path;
    fs::file_type type;  // of the path itself, before and after
    const char* cause;
  };
  std::vector<Case> cases = {
      {"dir", fs::file_type::directory, "Is a directory"},
      {"fifo", fs::file_type::fifo, "it is a FIFO, not a regular file"},
      {"dangling", fs::file_type::symlink, "it is a link to nothing"},
      {"to-fifo", fs::file_type::symlink, "it is a FIFO, not a regular file"},
      {"to-dir", fs::file_type::symlink, "Is a directory"},
  };
  // A device node of the folder's own (the null device), where the system lets one be made.
  if (::mknod("device", S_IFCHR | 0600, makedev(1, 3)) == 0)
    cases.push_back({"device", fs::file_type::character, "it is a device, not a regular file"});
  const int entries = EntryCount(".");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const FileResult result = ReplaceFile(c.path, "new\n");
    EXPECT_EQ(result.error, FileError::kOther);
    EXPECT_EQ(result.cause, c.cause);
    EXPECT_EQ(fs::symlink_status(c.path).type(), c.type);
  }
  EXPECT_EQ(EntryCount("."), entries);
  EXPECT_EQ(EntryCount("dir"), 0);
}

// A link to a regular file stays a link: the file it leads to is replaced, through a temporary
// beside that file, with the file's permissions.
TEST_F(FilesTest, ReplaceThroughALinkReplacesTheFileItLeadsTo) {
  fs::create_directory("real");
  WriteFile("real/night.ega", "old\n");
  ::chmod("real/night.ega", 0640);
  fs::create_symlink("real/night.ega", "night.ega");
  ASSERT_TRUE(ReplaceFile("night.ega", "new\n").ok());
  EXPECT_TRUE(fs::is_symlink("night.ega"));
  EXPECT_EQ(FileContents("real/night.ega"), "new\n");
  EXPECT_EQ(fs::status("real/night.ega").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(EntryCount("."), 2);
  EXPECT_EQ(EntryCount("real"), 1);
}

// A read keeps at most kReadLimit bytes and says so; a huge sparse file (NULs throughout) ends
// at its first byte, so it costs what a small file costs.
TEST_F(FilesTest, ReadStopsAtTheLimitAndSaysSo) {
  WriteFile("exact.cat", std::string(kReadLimit, 'x'));
  WriteFile("long.cat", std::string(kReadLimit + 3, 'x'));
  std::string contents;
  for (const auto& [name, cut] : {std::pair{"exact.cat", false}, std::pair{"long.cat", true}}) {
    SCOPED_TRACE(name);
    testing::internal::CaptureStderr();
    const FileResult result = ReadFile(name, contents);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.cut_short, cut);
    EXPECT_EQ(contents.size(), kReadLimit);
    EXPECT_EQ(said,
              cut ? std::string("zodique: ") + name + ": only the first 64 MiB are read\n" : "");
  }
  const int fd = ::open("sparse.cat", O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  const bool sparse = ::ftruncate(fd, off_t{6} << 30) == 0;
  ::close(fd);
  if (!sparse) GTEST_SKIP() << "no room for a sparse file of 6 GiB here";
  const FileResult result = ReadFile("sparse.cat", contents);
  EXPECT_TRUE(result.ok());
  EXPECT_FALSE(result.cut_short);
  EXPECT_EQ(contents, std::string(1, '\0'));
}

TEST_F(FilesTest, MakeFolderMakesOnlyTheLastFolderNamed) {
  WriteFile("file", "x");
  fs::create_directory("there");
  struct Case {
    const char* path;
    bool ok;
    const char* cause;
  };
  const Case cases[] = {
      {"new", true, ""},
      {"there", true, ""},
      {"there/inner", true, ""},
      {"missing/inner", false, "No such file or directory"},
      {"file", false, "a file of that name is in the way"},
      {"file/inner", false, "Not a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const FileResult result = CurrentFileService().MakeFolder(c.path);
    EXPECT_EQ(result.ok(), c.ok);
    EXPECT_EQ(result.cause, c.cause);
  }
  EXPECT_TRUE(fs::is_directory("new"));
  EXPECT_TRUE(fs::is_directory("there/inner"));
  EXPECT_FALSE(fs::exists("missing"));
  EXPECT_EQ(FileContents("file"), "x");
}

// Only the temporaries a save of the program's own files makes, and only when older than a
// minute (a save of another instance may be under way), are removed at start-up.
TEST_F(FilesTest, StaleSaveTemporariesAreRemovedAndNothingElse) {
  const int64_t now = static_cast<int64_t>(::time(nullptr));
  struct Case {
    const char* name;
    int64_t age;  // seconds
    bool removed;
  };
  const Case cases[] = {
      {"setup.zdq.AbC123", 120, true},     {"SETUP.ZDQ.x0x0x0", 3600, true},
      {"night.cgm.q1w2e3", 61 * 60, true}, {"A.EGA.zzzzzz", 100000, true},
      {"setup.zdq.Xy9876", 30, false},   // young: a save may be writing it
      {"setup.zdq", 120, false},         // the setup itself
      {"notes.txt.abcdef", 120, false},  // not a file the program saves
      {"setup.zdq.abc12", 120, false},   // not what mkstemp makes
      {"setup.zdq.ab_123", 120, false},    {"longname12.cgm.abcdef", 120, false},
  };
  for (const Case& c : cases) {
    WriteFile(c.name, "t");
    const timeval times[2] = {{static_cast<time_t>(now - c.age), 0},
                              {static_cast<time_t>(now - c.age), 0}};
    ASSERT_EQ(::utimes(c.name, times), 0);
  }
  RemoveStaleSaveTemporaries(now);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(!fs::exists(c.name), c.removed);
  }
}

TEST_F(FilesTest, ErrorNumbersHaveTheirKinds) {
  const std::map<int, FileError> kinds = {
      {ENOENT, FileError::kNotFound}, {ENOSPC, FileError::kFull},  {EDQUOT, FileError::kFull},
      {EFBIG, FileError::kFull},      {EMFILE, FileError::kFull},  {ENFILE, FileError::kFull},
      {EACCES, FileError::kOther},    {EISDIR, FileError::kOther}, {EROFS, FileError::kOther},
      {0, FileError::kOther},
  };
  for (const auto& [number, kind] : kinds) {
    SCOPED_TRACE(number);
    EXPECT_EQ(FileResultFromErrno(number).error, kind);
  }
  EXPECT_EQ(FileResultFromErrno(ENOSPC).cause, "No space left on device");
  EXPECT_EQ(FileResultFromErrno(0).cause, "write failed");
}

TEST_F(FilesTest, ListingGivesTheRegularFilesWithTheirSizes) {
  WriteFile("A.EGA", "12345");
  WriteFile("b.ega", "");
  fs::create_directory("SUB.EGA");
  ASSERT_EQ(::mkfifo("pipe.ega", 0600), 0);
  std::vector<FolderEntry> entries;
  ASSERT_TRUE(ListFolder(".", entries).ok());
  std::map<std::string, uint64_t> sizes;
  for (const FolderEntry& entry : entries) sizes[entry.name] = entry.size;
  EXPECT_EQ(sizes, (std::map<std::string, uint64_t>{{"A.EGA", 5}, {"b.ega", 0}}));
  EXPECT_EQ(ListFolder("no-such-folder", entries).error, FileError::kNotFound);
  EXPECT_TRUE(entries.empty());
}

TEST_F(FilesTest, DosPatternsMatchEightDotThreeNamesIgnoringCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"*.ega", "NIGHT.EGA", true},     {"*.EGA", "night.ega", true},
      {"*.ega", "night.egm", false},    {"??.ega", "a.ega", true},
      {"?.ega", "ab.ega", false},       {"*", "home", true},
      {"*", "home.ega", false},         {"*.ega", "longername.ega", false},
      {"*.ega", "two.dots.ega", false}, {"*.ega", "with blank.ega", false},
      {"*.eg?", "x.eg", true},          {"a*.*", "abc.x", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " " + c.name);
    EXPECT_EQ(MatchesDosPattern(c.pattern, c.name), c.match);
  }
}

// A name not in the folder as written stands for the one file that matches it ignoring case.
TEST_F(FilesTest, NamesFoldCaseWhenExactlyOneFileMatches) {
  WriteFile("A.CGM", "upper a\n");
  WriteFile("NIGHT.CGM", "old night\n");
  WriteFile("Twin.ega", "first twin\n");
  WriteFile("TWIN.EGA", "second twin\n");
  fs::create_directory("cat");
  WriteFile("cat/STARS.CAT", "stars\n");

  std::string contents;
  struct Read {
    const char* path;
    const char* contents;  // nullptr: not found
  };
  const Read reads[] = {
      {"a.cgm", "upper a\n"},       {"A.cgm", "upper a\n"},        {"cat/stars.cat", "stars\n"},
      {"twin.ega", nullptr},  // two files match: the name stands for itself only
      {"Twin.ega", "first twin\n"}, {"TWIN.EGA", "second twin\n"}, {"b.cgm", nullptr},
  };
  for (const Read& r : reads) {
    SCOPED_TRACE(r.path);
    const FileResult result = ReadFile(r.path, contents);
    if (r.contents == nullptr) {
      EXPECT_EQ(result.error, FileError::kNotFound);
    } else {
      EXPECT_TRUE(result.ok()) << result.cause;
      EXPECT_EQ(contents, r.contents);
    }
  }

  ASSERT_TRUE(ReplaceFile("night.cgm", "new night\n").ok());
  EXPECT_EQ(FileContents("NIGHT.CGM"), "new night\n");
  ASSERT_TRUE(ReplaceFile("cat/Stars.Cat", "more stars\n").ok());
  EXPECT_EQ(FileContents("cat/STARS.CAT"), "more stars\n");
  ASSERT_TRUE(ReplaceFile("twin.ega", "third twin\n").ok());
  EXPECT_EQ(Names(),
            (std::set<std::string>{"A.CGM", "NIGHT.CGM", "Twin.ega", "TWIN.EGA", "twin.ega"}));
  EXPECT_EQ(FileContents("Twin.ega"), "first twin\n");
  EXPECT_EQ(Names("cat"), std::set<std::string>{"STARS.CAT"});
}

// A host's own files: the service it installs answers, with the same DOS names.
class MemoryFiles : public FileService {
 public:
  FileResult Read(const std::string& path, std::string& contents) override {
    contents.clear();
    const auto it = files.find(path);
    if (it == files.end()) return FileResult{FileError::kNotFound, "not stored"};
    contents = it->second;
    return FileResult{};
  }
  FileResult Replace(const std::string& path, std::string_view contents) override {
    if (full) return FileResult{FileError::kFull, "storage full"};
    files[path] = std::string(contents);
    return FileResult{};
  }
  FileResult List(const std::string& folder, std::vector<FolderEntry>& entries) override {
    entries.clear();
    if (folder != ".") return FileResult{FileError::kNotFound, "no folders"};
    for (const auto& [name, text] : files) entries.push_back({name, text.size()});
    return FileResult{};
  }
  std::map<std::string, std::string> files;
  bool full = false;
};

TEST_F(FilesTest, AHostMayBringItsOwnFiles) {
  MemoryFiles memory;
  memory.files["SETUP.ZDQ"] = "ega\n";
  SetFileService(&memory);
  std::string contents;
  ASSERT_TRUE(ReadFile("setup.zdq", contents).ok());
  EXPECT_EQ(contents, "ega\n");
  ASSERT_TRUE(ReplaceFile("setup.zdq", "cga-colour\n").ok());
  EXPECT_EQ(memory.files, (std::map<std::string, std::string>{{"SETUP.ZDQ", "cga-colour\n"}}));
  memory.full = true;
  EXPECT_EQ(ReplaceFile("other.ega", "x").cause, "storage full");
  EXPECT_FALSE(fs::exists("SETUP.ZDQ"));  // nothing reached the disc

  SetFileService(nullptr);
  EXPECT_NE(&CurrentFileService(), static_cast<FileService*>(&memory));
  EXPECT_EQ(ReadFile("setup.zdq", contents).error, FileError::kNotFound);
}

}  // namespace
}  // namespace zq
