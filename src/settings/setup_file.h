// The setup file: keyword lines holding the settings between runs.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "pc/files.h"

namespace zq {

constexpr const char* kSetupFileName = "setup.zdq";

void SetDefaultSetup();
// Reads setup text (the bytes of a whole file) into setup_values (and the few working values
// the keywords set directly).
void ReadSetup(std::string_view text);
// Writes the working settings as setup lines.
void WriteSetup(std::ostream& out);
// The same lines as one text: the bytes of a setup file.
std::string SetupText();
// Defaults, setup.zdq if it opens, ApplySetupValues.
void LoadSetupFile();
// Writes setup.zdq from the working settings with ReplaceFile, so the old file is never lost.
// Returns false, with a one-line message on the error output, when it could not be written.
bool SaveSetupFile();
// The same safe write for any name (FILE SAVE).
FileResult WriteSetupFileSafely(const std::string& path);

}  // namespace zq
