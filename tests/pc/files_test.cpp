// The virtual PC's file service: whole reads, atomic replacement, folder listings, DOS names.
#include "pc/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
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
  const std::string bytes = std::string("line\r\nnul\0end", 13) + std::string(200000, 'x');
  WriteFile("data.cat", bytes);
  std::string contents = "left over";
  EXPECT_TRUE(ReadFile("data.cat", contents).ok());
  EXPECT_EQ(contents, bytes);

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
