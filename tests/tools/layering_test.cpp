// SPDX-License-Identifier: GPL-3.0-or-later
// The source tree keeps its layers: no include runs up, and only the virtual PC and the
// front-ends touch the operating system.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Folders of src/, bottom to top. Folders on the same rank may not include each other.
const std::map<std::string, int> kRank = {
    {"pc", 0},       {"core", 1}, {"astro", 2},   {"chart", 3},
    {"settings", 3}, {"menu", 4}, {"program", 5}, {"frontend", 6},
};

struct SourceFile {
  std::string folder;  // first folder below src/ ("" for src/main.cpp)
  std::string path;    // relative to src/
  std::vector<std::string> lines;
};

std::vector<SourceFile> ReadSources() {
  std::vector<SourceFile> files;
  const fs::path root = fs::path(ZODIQUE_SOURCE_DIR) / "src";
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const auto ext = entry.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    SourceFile file;
    file.path = fs::relative(entry.path(), root).generic_string();
    const auto slash = file.path.find('/');
    file.folder = slash == std::string::npos ? "" : file.path.substr(0, slash);
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) file.lines.push_back(line);
    files.push_back(std::move(file));
  }
  return files;
}

TEST(LayeringTest, EveryFolderOfSrcHasARank) {
  for (const auto& file : ReadSources()) {
    if (file.folder.empty()) continue;
    EXPECT_TRUE(kRank.count(file.folder)) << file.path << " lies in a folder without a layer";
  }
}

TEST(LayeringTest, NoIncludeRunsUpOrSideways) {
  const std::regex include(R"(^\s*#\s*include\s*"([a-z_]+)/[^"]+")");
  std::ostringstream faults;
  for (const auto& file : ReadSources()) {
    if (file.folder.empty()) continue;  // main.cpp sits on top
    const int rank = kRank.at(file.folder);
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
      std::smatch m;
      if (!std::regex_search(file.lines[i], m, include)) continue;
      const std::string target = m[1];
      if (target == file.folder || !kRank.count(target)) continue;
      if (kRank.at(target) >= rank)
        faults << file.path << ":" << i + 1 << " includes " << target << "/\n";
    }
  }
  EXPECT_EQ(faults.str(), "");
}

TEST(LayeringTest, OnlyThePcAndTheFrontEndsTouchTheSystem) {
  // Headers and names that reach files, streams, the real clock or the window.
  const std::regex system_use(
      R"(#\s*include\s*<(filesystem|fstream|iostream|fcntl\.h|unistd\.h|dirent\.h|sys/[a-z]+\.h|SDL[^>]*)>)"
      R"(|std::(cout|cerr|clog|chrono|filesystem|ifstream|ofstream|fstream)\b)"
      R"(|::(open|read|write|close|rename|unlink|fsync|mkstemp|stat)\s*\()"
      R"(|#\s*include\s*<(ctime|thread|csignal|signal\.h|time\.h)>)"
      R"(|\b(fopen|fprintf|printf|puts|fputs|perror|fread|fwrite|fgets|fclose|getenv|setenv)\s*\()"
      R"(|\b(localtime|gmtime|mktime|opendir|readdir|nanosleep|usleep|popen|system)\()"
      R"(|(^|[^.\w>])(std::)?time\()");
  std::ostringstream faults;
  for (const auto& file : ReadSources()) {
    if (file.folder.empty() || file.folder == "pc" || file.folder == "frontend") continue;
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
      if (std::regex_search(file.lines[i], system_use))
        faults << file.path << ":" << i + 1 << ": " << file.lines[i] << "\n";
    }
  }
  EXPECT_EQ(faults.str(), "");
}

}  // namespace
