// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual PC's files: every read, save and folder listing of the program goes through here.
//
// In short, for the code above the virtual PC:
//   ReadFile(path, contents)     the file into memory, up to its first NUL or kReadLimit
//   ReplaceFile(path, contents)  a new file, or the old one replaced whole; never half written
//   ListFolder(folder, entries)  the ordinary files of a folder (DOS matching: MatchesDosPattern)
//   FileResult                   .error is a FileError kind to map to a message, .cause a
//                                one-line description of the failure for a diagnostic
// Names follow DOS: a name that is not in its folder as written, but matches exactly one file
// of the folder when letter case is ignored, stands for that file (READ of a.cgm opens A.CGM;
// saving night.cgm beside NIGHT.CGM replaces NIGHT.CGM). Paths use '/'; a name without one is
// in the current folder.
// A host with files of its own (a browser's storage) implements FileService and installs it
// with SetFileService; the default is PosixFileService.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zq {

enum class FileError {
  kNone,
  kNotFound,  // no such file or folder; also a special file (FIFO, device), never opened
  kFull,      // the disc, a quota, the file size limit or the open-file table is full
  kOther,     // anything else: no permission, a folder in the way, a bad path
};

struct FileResult {
  FileError error = FileError::kNone;
  std::string cause;       // empty on success
  bool cut_short = false;  // a read that stopped at kReadLimit (see Read)
  bool ok() const { return error == FileError::kNone; }
};

struct FolderEntry {
  std::string name;  // as the host spells it
  uint64_t size = 0;
  int64_t modified = 0;  // last change, seconds since 1970; 0 when the host does not say
};

// The most of a file a read keeps: far beyond any catalogue or setup, so that a huge file (a
// sparse one of gigabytes) costs no more memory or time than this.
constexpr std::size_t kReadLimit = std::size_t{64} << 20;

// The host's files, looked up by the exact path given (no case folding here).
class FileService {
 public:
  virtual ~FileService() = default;
  // The content of a regular file up to and including its first NUL byte, and at most
  // kReadLimit bytes (then .cut_short is set). What follows a NUL is never looked at, and the
  // NUL itself stays, so a number that runs into it cannot be read.
  virtual FileResult Read(const std::string& path, std::string& contents) = 0;
  // Writes `contents` as the file at `path` atomically: the old file stays whole until the new
  // one is complete and durable, and stays as it was on any failure. A path that names
  // something other than a regular file or nothing (a folder, device, FIFO, socket, a link
  // to nothing) is refused before anything is written.
  virtual FileResult Replace(const std::string& path, std::string_view contents) = 0;
  // The regular files of a folder ("." for the current one), in the host's order.
  virtual FileResult List(const std::string& folder, std::vector<FolderEntry>& entries) = 0;
  // Makes the folder `path` (its parent must exist); a folder already there is success. A host
  // without folders refuses.
  virtual FileResult MakeFolder(const std::string& path);
  // Removes the regular file `path`. A host that cannot refuses.
  virtual FileResult Remove(const std::string& path);
};

// The POSIX files of the machine. Replace writes a temporary file (the path and ".XXXXXX") in
// the same folder, fsyncs it, renames it over the old file and fsyncs the folder; the file
// keeps its permissions, a new one gets 0666 less the umask. A symbolic link to a regular file
// stays a link: the file it leads to is replaced, through a temporary in that file's folder.
// Reads open without blocking, so a FIFO counts as missing.
class PosixFileService : public FileService {
 public:
  FileResult Read(const std::string& path, std::string& contents) override;
  FileResult Replace(const std::string& path, std::string_view contents) override;
  FileResult List(const std::string& folder, std::vector<FolderEntry>& entries) override;
  FileResult MakeFolder(const std::string& path) override;
  FileResult Remove(const std::string& path) override;
};

// The service in use; nullptr puts the POSIX one back.
void SetFileService(FileService* service);
FileService& CurrentFileService();

// The service's operations with DOS name semantics (see above). `contents` is empty on failure.
// A file cut short at kReadLimit is read as far as that, with a line on stderr saying so.
FileResult ReadFile(const std::string& path, std::string& contents);
FileResult ReplaceFile(const std::string& path, std::string_view contents);
FileResult ListFolder(const std::string& folder, std::vector<FolderEntry>& entries);

// DOS matching of a host name against a pattern ("*" and "?", 8.3 names, letter case ignored);
// names that are not valid 8.3 names never match.
bool MatchesDosPattern(std::string_view pattern, std::string_view name);

// A save that was killed leaves its temporary behind. This removes, from the folder the
// program keeps its files in ("."), the temporaries older than a minute that a save of
// setup.zdq or of a named setup makes: the file's name, a dot and six letters or digits.
// `now` is in seconds since 1970. Nothing else is touched.
void RemoveStaleSaveTemporaries(int64_t now);
// Whether `name` is a temporary a save of the program's own files makes (see above).
bool IsSaveTemporaryName(std::string_view name);

// The kind of a POSIX errno value, and its one-line description ("write failed" for 0).
FileResult FileResultFromErrno(int error_number);

}  // namespace zq
