// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "frontend/command_line.h"
#include "frontend/commands.h"
#include "frontend/setup_folder.h"

#ifndef ZODIQUE_VERSION
// Used only when the build does not define the version itself.
#define ZODIQUE_VERSION "0.1.0"
#endif

// Parses the command line, sets the two mode globals from the classic option and hands over to the
// chosen command, whose return value becomes the exit status. The globals and the setup folder are
// in place before a command runs. A command line that does not parse ends with its message on
// stderr and status 2.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  zq::Options options;
  std::string error;
  if (!zq::ParseCommandLine(args, options, error)) {
    std::fprintf(stderr, "zodique: %s\n", error.c_str());
    return 2;
  }
  zq::precise_sky = options.classic ? 0 : 1;
  zq::classic_program = options.classic ? 1 : 0;
  // Help and version only print a text, so they do not touch the setup folder.
  if (options.command != zq::Command::Help && options.command != zq::Command::Version)
    zq::UseSetupFolder();
  switch (options.command) {
    case zq::Command::Help:
      std::fputs(zq::UsageText().c_str(), stdout);
      return 0;
    case zq::Command::Version:
      std::printf("zodique %s\n", ZODIQUE_VERSION);
      return 0;
    case zq::Command::Ephemeris:
      return zq::RunEphemerisCommand(options);
    case zq::Command::Snapshot:
      return zq::RunSnapshotCommand(options);
    case zq::Command::Almanac:
      return zq::RunAlmanacCommand(options);
    case zq::Command::Interactive:
      break;
  }
  return zq::RunInteractiveCommand(options);
}
