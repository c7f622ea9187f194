// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "pc/host.h"
#include "pc/screen_types.h"

namespace zq {

namespace {

PosixFileService posix_files;
FileService* current_service = &posix_files;

FileResult Failure(FileError error, std::string cause) {
  return FileResult{error, std::move(cause)};
}

bool WriteAll(int fd, std::string_view text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The folder part of a path ("." when it has none) and the name after it.
void SplitPath(const std::string& path, std::string& folder, std::string& name) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    folder = ".";
    name = path;
  } else {
    folder = slash == 0 ? "/" : path.substr(0, slash);
    name = path.substr(slash + 1);
  }
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// The path of the one file of the folder whose name equals the path's name ignoring case and
// differs from it in case; the path itself when there is none or more than one.
std::string FoldedPath(const std::string& path) {
  std::string folder, name;
  SplitPath(path, folder, name);
  if (name.empty()) return path;
  std::vector<FolderEntry> entries;
  if (!current_service->List(folder, entries).ok()) return path;
  const FolderEntry* found = nullptr;
  for (const FolderEntry& entry : entries) {
    if (!SameIgnoringCase(entry.name, name)) continue;
    if (entry.name == name || found != nullptr) return path;
    found = &entry;
  }
  if (found == nullptr) return path;
  return path.substr(0, path.size() - name.size()) + found->name;
}

// Characters DOS allows in a file name part.
bool AllowedNameCharacter(unsigned char c) {
  if (c <= 32 || c >= 127) return false;
  return std::strchr("\"*+,./:;<=>?[\\]|", c) == nullptr;
}

// A valid 8.3 name as its fixed-width 8 + 3 form in upper case; false when it is not one.
bool ShortNameForm(std::string_view name, std::string& form) {
  const std::size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  if (dot != std::string_view::npos && extension.find('.') != std::string_view::npos) return false;
  if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
  if (dot != std::string_view::npos && extension.empty()) return false;
  form.clear();
  for (const auto& [part, width] :
       {std::pair{base, std::size_t{8}}, std::pair{extension, std::size_t{11}}}) {
    for (unsigned char c : part) {
      if (!AllowedNameCharacter(c)) return false;
      form += static_cast<char>(std::toupper(c));
    }
    form.append(width - form.size(), ' ');
  }
  return true;
}

// One part of a pattern in its fixed-width DOS form: '*' fills the rest with '?'.
std::string ExpandPatternPart(std::string_view part, std::size_t width) {
  std::string out;
  for (char c : part) {
    if (out.size() >= width) break;
    if (c == '*') {
      out.append(width - out.size(), '?');
      break;
    }
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  out.append(width - out.size(), ' ');
  return out;
}

// Why a save refuses a path that names something other than a regular file.
FileResult NotARegularFile(mode_t mode) {
  if (S_ISDIR(mode)) return FileResultFromErrno(EISDIR);
  const char* kind = S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                     : S_ISFIFO(mode)               ? "a FIFO"
                     : S_ISSOCK(mode)               ? "a socket"
                                                    : "something";
  return Failure(FileError::kOther, std::string("it is ") + kind + ", not a regular file");
}

// The file a save of `path` replaces, with the permissions it is to have: the path itself
// (a regular file, or nothing yet), or the regular file a symbolic link leads to. Anything
// else is refused.
FileResult SaveTarget(const std::string& path, std::string& target, mode_t& mode) {
  target = path;
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) return FileResultFromErrno(errno);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
    return FileResult{};
  }
  if (S_ISLNK(info.st_mode)) {
    if (::stat(path.c_str(), &info) != 0) {
      if (errno == ENOENT) return Failure(FileError::kOther, "it is a link to nothing");
      return FileResultFromErrno(errno);
    }
    if (!S_ISREG(info.st_mode)) return NotARegularFile(info.st_mode);
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return FileResultFromErrno(errno);
    target = resolved;
    std::free(resolved);
  } else if (!S_ISREG(info.st_mode)) {
    return NotARegularFile(info.st_mode);
  }
  mode = info.st_mode & 07777;
  return FileResult{};
}

// Six letters or digits, the part mkstemp fills in.
bool IsTemporarySuffix(std::string_view suffix) {
  if (suffix.size() != 6) return false;
  for (unsigned char c : suffix) {
    if (!std::isalnum(c)) return false;
  }
  return true;
}

}  // namespace

FileResult FileService::MakeFolder(const std::string&) {
  return Failure(FileError::kOther, "this host has no folders");
}

FileResult FileService::Remove(const std::string&) {
  return Failure(FileError::kOther, "this host cannot remove files");
}

FileResult FileResultFromErrno(int error_number) {
  std::string cause = error_number != 0 ? std::strerror(error_number) : "write failed";
  switch (error_number) {
    case ENOENT:
      return Failure(FileError::kNotFound, std::move(cause));
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EMFILE:
    case ENFILE:
      return Failure(FileError::kFull, std::move(cause));
    default:
      return Failure(FileError::kOther, std::move(cause));
  }
}

FileResult PosixFileService::Read(const std::string& path, std::string& contents) {
  contents.clear();
  // O_NONBLOCK keeps a FIFO from holding up the open; only regular files are read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return FileResultFromErrno(errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const bool directory = S_ISDIR(info.st_mode);
    ::close(fd);
    return directory ? FileResultFromErrno(EISDIR) : FileResultFromErrno(ENOENT);
  }
  FileResult result;
  // The bytes are read straight into the contents. Their first room is the size the file
  // states and one byte (up to 4 MiB: a large file may well end early at a NUL), and it grows
  // by doubling; one byte past the limit tells a file of exactly kReadLimit bytes from a longer
  // one.
  constexpr std::size_t kFirstRoom = std::size_t{4} << 20;
  const std::size_t stated = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
  std::size_t have = 0;
  contents.resize(std::min(stated, kFirstRoom) + 1);
  for (;;) {
    if (have == contents.size()) contents.resize(std::min(2 * have, kReadLimit + 1));
    const ssize_t n = ::read(fd, contents.data() + have, contents.size() - have);
    if (n > 0) {
      const std::size_t got = static_cast<std::size_t>(n);
      if (const void* nul = std::memchr(contents.data() + have, 0, got)) {
        have = static_cast<std::size_t>(static_cast<const char*>(nul) - contents.data()) + 1;
        break;
      }
      have += got;
      if (have > kReadLimit) {
        have = kReadLimit;
        result.cut_short = true;
        break;
      }
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      result = FileResultFromErrno(errno);
      break;
    }
  }
  contents.resize(have);
  ::close(fd);
  if (!result.ok()) contents.clear();
  return result;
}

FileResult PosixFileService::Replace(const std::string& given_path, std::string_view contents) {
  // Keep the permissions of the file being replaced; a new file gets the usual 0666 less the
  // umask (mkstemp itself creates 0600).
  std::string path;
  mode_t mode = 0;
  if (FileResult target = SaveTarget(given_path, path, mode); !target.ok()) return target;

  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return FileResultFromErrno(errno);
  int error = 0;
  bool ok = WriteAll(fd, contents);
  if (ok) ok = ::fchmod(fd, mode) == 0;
  if (ok) ok = ::fsync(fd) == 0;
  if (!ok) error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return FileResultFromErrno(error);
  }
  // Make the rename itself durable; a failure here does not undo the save.
  std::string folder, name;
  SplitPath(path, folder, name);
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return FileResult{};
}

FileResult PosixFileService::List(const std::string& folder, std::vector<FolderEntry>& entries) {
  entries.clear();
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) return FileResultFromErrno(ec.value());
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::error_code type_error;
    if (!it->is_regular_file(type_error) || type_error) continue;
    FolderEntry entry;
    entry.name = it->path().filename().string();
    struct stat info {};
    if (::stat(it->path().c_str(), &info) == 0) {
      entry.size = static_cast<uint64_t>(info.st_size);
      entry.modified = static_cast<int64_t>(info.st_mtime);
    }
    entries.push_back(std::move(entry));
  }
  return FileResult{};
}

FileResult PosixFileService::MakeFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0777) == 0) return FileResult{};
  const int error = errno;
  struct stat info {};
  if (error == EEXIST && ::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return FileResult{};
    return Failure(FileError::kOther, "a file of that name is in the way");
  }
  return FileResultFromErrno(error);
}

FileResult PosixFileService::Remove(const std::string& path) {
  if (::unlink(path.c_str()) == 0) return FileResult{};
  return FileResultFromErrno(errno);
}

void SetFileService(FileService* service) {
  current_service = service != nullptr ? service : &posix_files;
}

FileService& CurrentFileService() {
  return *current_service;
}

FileResult ReadFile(const std::string& path, std::string& contents) {
  FileResult result = current_service->Read(path, contents);
  if (result.error == FileError::kNotFound) {
    const std::string folded = FoldedPath(path);
    if (folded != path) result = current_service->Read(folded, contents);
  }
  if (result.cut_short) {
    WriteErrorOutput("zodique: " + path + ": only the first " + std::to_string(kReadLimit >> 20) +
                     " MiB are read");
  }
  return result;
}

FileResult ReplaceFile(const std::string& path, std::string_view contents) {
  return current_service->Replace(FoldedPath(path), contents);
}

FileResult ListFolder(const std::string& folder, std::vector<FolderEntry>& entries) {
  return current_service->List(folder, entries);
}

bool IsSaveTemporaryName(std::string_view name) {
  if (name.size() < 8 || name[name.size() - 7] != '.') return false;
  if (!IsTemporarySuffix(name.substr(name.size() - 6))) return false;
  const std::string_view base = name.substr(0, name.size() - 7);
  if (SameIgnoringCase(base, "setup.zdq")) return true;
  for (const ScreenType& type : kScreenTypes) {
    if (MatchesDosPattern(type.file_mask, base)) return true;
  }
  return false;
}

void RemoveStaleSaveTemporaries(int64_t now) {
  constexpr int64_t kStaleSeconds = 60;
  std::vector<FolderEntry> entries;
  if (!current_service->List(".", entries).ok()) return;
  for (const FolderEntry& entry : entries) {
    if (entry.modified <= 0 || now - entry.modified <= kStaleSeconds) continue;
    if (IsSaveTemporaryName(entry.name)) current_service->Remove(entry.name);
  }
}

bool MatchesDosPattern(std::string_view pattern, std::string_view name) {
  std::string form;
  if (!ShortNameForm(name, form)) return false;
  const std::size_t dot = pattern.find('.');
  const std::string wanted =
      ExpandPatternPart(pattern.substr(0, dot), 8) +
      ExpandPatternPart(
          dot == std::string_view::npos ? std::string_view{} : pattern.substr(dot + 1), 3);
  // '?' matches any character, and a blank.
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (wanted[i] != '?' && wanted[i] != form[i]) return false;
  }
  return true;
}

}  // namespace zq
