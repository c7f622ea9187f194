// SPDX-License-Identifier: GPL-3.0-or-later
// The program itself, started through the shell by the tests of whole runs.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace test_run {

// Runs the program in `folder` with `arguments` (redirections included), after `prefix` (variable
// assignments, env or timeout; may be empty). Its exit status, or -1 when it did not exit.
inline int RunZodiqueIn(const std::filesystem::path& folder, const std::string& prefix,
                        const std::string& arguments) {
  const std::string command =
      "cd '" + folder.string() + "' && " + prefix + " '" ZODIQUE_BINARY "' " + arguments;
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace test_run
