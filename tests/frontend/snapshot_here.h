// SPDX-License-Identifier: GPL-3.0-or-later
// A --snapshot run inside the test's own process, so that the chart it leaves on the virtual
// screen can be looked at.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "frontend/command_line.h"
#include "frontend/commands.h"
#include "pc/video.h"

namespace zq {

// Parses `arguments`, starts from a fresh program state and runs the snapshot command in
// `folder`, as main does; its exit status.
inline int RunSnapshotHere(const std::filesystem::path& folder,
                           const std::vector<std::string>& arguments) {
  Options options;
  std::string error;
  EXPECT_TRUE(ParseCommandLine(arguments, options, error)) << error;
  ResetProgramState();
  ResetVideo();
  if (options.classic) precise_sky = 0;  // as main does for every command
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  const int code = RunSnapshotCommand(options);
  std::filesystem::current_path(previous);
  return code;
}

}  // namespace zq
