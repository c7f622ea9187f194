// The setup file: keyword lines holding the settings between runs.
#pragma once

#include <iosfwd>
#include <string>

namespace zq {

constexpr const char* kSetupFileName = "setup.zdq";

void SetDefaultSetup();
// Reads an open text file to its end into setup_values (and the few working values the
// keywords set directly).
void ReadSetup(std::istream& in);
// Writes the working settings as setup lines.
void WriteSetup(std::ostream& out);
// Defaults, setup.zdq if it opens, ApplySetupValues.
void LoadSetupFile();
// Writes setup.zdq from the working settings without ever losing the old file: the text goes
// to a temporary file in the same directory, which is flushed and renamed over the old one.
// Returns false (with a one-line message on stderr) when the file could not be written.
bool SaveSetupFile();
// The same safe write for any path (FILE SAVE). On failure returns false and sets `error` to
// the cause (errno value, 0 if unknown).
bool WriteSetupFileSafely(const std::string& path, int& error);

}  // namespace zq
