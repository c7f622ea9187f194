// SPDX-License-Identifier: GPL-3.0-or-later
// Every source file of the project says its licence in its first lines, and the licence's text
// lies at the root.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Holds no comment sign, because it is sought as a substring: the same text matches after `//` in
// C++ and after `#` in a script or makefile.
constexpr char kLicenceLine[] = "SPDX-License-Identifier: GPL-3.0-or-later";

// Files of code or build rules; data, documents and the catalogues keep their own licences.
bool IsSource(const fs::path& path) {
  const std::string name = path.filename().string();
  const std::string ext = path.extension().string();
  // The match is exact and case-sensitive, and `extension()` keeps the dot, so the entries need
  // theirs.
  for (const char* source_ext : {".cpp", ".c", ".h", ".py", ".sh", ".js", ".mjs", ".cmake", ".css"})
    if (ext == source_ext) return true;
  // These go by full name: "CMakeLists.txt" has the extension ".txt", which would also let in
  // plain text, and "Makefile" has none.
  return name == "CMakeLists.txt" || name == "Makefile";
}

// The first `count` lines of a file.
std::string Head(const fs::path& path, int count) {
  // A file that can't be opened gives an empty head, so the callers' searches fail and it is
  // reported rather than skipped.
  std::ifstream in(path);
  std::string head;
  std::string line;
  for (int i = 0; i < count && std::getline(in, line); ++i) head += line + "\n";
  return head;
}

TEST(LicenceTest, EverySourceFileNamesItsLicence) {
  const fs::path root(ZODIQUE_SOURCE_DIR);
  std::ostringstream missing;
  int checked = 0;
  for (const char* folder :
       {"src", "tests", "bench", "fuzz", "tools", "web", "cmake", "packaging"}) {
    if (!fs::exists(root / folder)) continue;
    // The iterator is written out because pruning a folder below needs the iterator itself, which
    // a range-for would hide.
    for (auto it = fs::recursive_directory_iterator(root / folder);
         it != fs::recursive_directory_iterator(); ++it) {
      const std::string name = it->path().filename().string();
      if (it->is_directory() && (name == "node_modules" || name == "corpus" || name == "data")) {
        // `continue` alone would skip just the folder's own entry; this stops the next `++it` from
        // descending into it.
        it.disable_recursion_pending();
        continue;
      }
      if (!it->is_regular_file() || !IsSource(it->path())) continue;
      ++checked;
      if (Head(it->path(), 3).find(kLicenceLine) == std::string::npos)
        missing << "  " << fs::relative(it->path(), root).generic_string() << "\n";
    }
  }
  // The walk above doesn't reach these, as they lie outside its folders.
  for (const char* file : {"CMakeLists.txt", "Makefile", ".ci/run"}) {
    ++checked;
    if (Head(root / file, 3).find(kLicenceLine) == std::string::npos)
      missing << "  " << file << "\n";
  }
  EXPECT_GT(checked, 0);
  EXPECT_TRUE(missing.str().empty()) << "files without \"" << kLicenceLine << "\" in their first "
                                     << "three lines:\n"
                                     << missing.str();
}

TEST(LicenceTest, TheLicenceTextLiesAtTheRoot) {
  const std::string head = Head(fs::path(ZODIQUE_SOURCE_DIR) / "LICENSE", 3);
  EXPECT_NE(head.find("GNU GENERAL PUBLIC LICENSE"), std::string::npos);
  EXPECT_NE(head.find("Version 3"), std::string::npos);
}

}  // namespace
