// SPDX-License-Identifier: GPL-3.0-or-later
// The setup file: keyword lines holding the settings between runs.
#pragma once

#include <string>
#include <string_view>

#include "pc/files.h"

namespace zq {

constexpr const char* kSetupFileName = "setup.zdq";
constexpr const char* kSetupBackupName = "setup.zdq.bak";

void SetDefaultSetup();

// Where the reading of a setup text stopped when a value could not be read: the line (from 1)
// and its text. `complete` when the text was read to its end.
struct SetupReadResult {
  bool complete = true;
  int line = 0;
  std::string text;
};
// Reads setup text (the bytes of a whole file) into setup_values (and the few working values
// the keywords set directly).
SetupReadResult ReadSetup(std::string_view text);
// The working settings as setup lines: the bytes of a setup file.
std::string SetupText();
// What LoadSetupFile found.
enum class SetupLoad {
  kRead,        // setup.zdq, read to its end
  kReadShort,   // setup.zdq, whose reading ended at a value that could not be read
  kAbsent,      // no setup.zdq: the setup is made afresh
  kUnreadable,  // setup.zdq is there but could not be read
};
// Defaults, setup.zdq if it opens, ApplySetupValues. A setup made afresh takes the computer's
// present UTC offset as its zone (not for the classic program). A file read short is named on
// the error output with the line where the reading ended, and kept as setup.zdq.bak unless a
// setup.zdq.bak is there already, so the save at the end does not lose what was not read.
SetupLoad LoadSetupFile();
// What the last LoadSetupFile found (kRead before any).
SetupLoad LastSetupLoad();
// Writes setup.zdq from the working settings with ReplaceFile, so the old file is never lost.
// Returns false, with a one-line message on the error output, when it could not be written.
bool SaveSetupFile();
// The same safe write for any name (FILE SAVE).
FileResult WriteSetupFileSafely(const std::string& path);

}  // namespace zq
