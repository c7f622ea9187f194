// SPDX-License-Identifier: GPL-3.0-or-later
// The files a user names on the command line (--snapshot, --record, --dump-text): written
// through the virtual PC's file service like every file of the program, so each one is
// replaced whole or left as it was, and a path that is not a regular file is refused.
//
// A relative path is taken from the current folder (not the setup folder), and no DOS name
// folding applies: the file is the one named.
#pragma once

#include <string>
#include <string_view>

namespace zq {

// Writes `bytes` as the file `path`. False with one line in `error` ("cannot write PATH:
// cause") when it cannot; whatever was at the path is then unchanged.
bool WriteOutputFile(const std::string& path, std::string_view bytes, std::string& error);

// Makes the folder `path` unless it is one already; its parent must exist, no other folder is
// made. False with one line in `error` when it cannot.
bool MakeOutputFolder(const std::string& path, std::string& error);

}  // namespace zq
