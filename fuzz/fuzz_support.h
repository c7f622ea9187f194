// SPDX-License-Identifier: GPL-3.0-or-later
// Shared pieces of the fuzz targets: a scratch directory for the whole run, a reader that turns
// the fuzzer's bytes into choices, and a check that stops the run on a broken rule.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace zq::fuzz {

// A broken rule is a crash for the fuzzer: it stops the run and keeps the input.
#define ZQ_FUZZ_CHECK(condition)                                                         \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

// A fresh directory of this process under the temporary directory, removed with everything in
// it when the process ends normally. The fuzzer itself reads and writes its corpus in the
// current directory, so each input enters the scratch directory only while it runs.
class ScratchDirectory {
 public:
  explicit ScratchDirectory(const char* tag) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string("zq-fuzz-") + tag + "-XXXXXX"))
            .string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    path_ = pattern;
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Makes `directory` the current directory until the end of the scope.
class InDirectory {
 public:
  explicit InDirectory(const std::filesystem::path& directory) {
    old_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ZQ_FUZZ_CHECK(old_ >= 0 && ::chdir(directory.c_str()) == 0);
  }
  ~InDirectory() {
    ZQ_FUZZ_CHECK(::fchdir(old_) == 0);
    ::close(old_);
  }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  int old_ = -1;
};

inline void WriteWholeFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ZQ_FUZZ_CHECK(out.good());
}

// Takes choices from the front of the input; once it is used up every choice is the lowest.
class Choices {
 public:
  Choices(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool Empty() const { return pos_ >= size_; }
  size_t Remaining() const { return size_ - pos_; }
  const uint8_t* Rest() const { return data_ + pos_; }

  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  uint32_t Word() {
    uint32_t w = 0;
    for (int i = 0; i < 4; ++i) w = (w << 8) | Byte();
    return w;
  }
  // A whole number in first..last.
  int Integer(int first, int last) {
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(last) - first) + 1;
    return static_cast<int>(first + static_cast<int64_t>(Word() % span));
  }
  // A real in first..last; both ends and the middle come up often.
  double Real(double first, double last) {
    const uint32_t w = Word();
    switch (w & 7) {
      case 0:
        return first;
      case 1:
        return last;
      case 2:
        return (first + last) / 2;
      default:
        return first + (last - first) * (static_cast<double>(w >> 3) / double{(1u << 29) - 1});
    }
  }
  bool Flag() { return (Byte() & 1) != 0; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace zq::fuzz
