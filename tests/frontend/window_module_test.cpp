// SPDX-License-Identifier: GPL-3.0-or-later
// The window lives in a module of its own: the commands without a window never load SDL, and
// the window loads its module and runs (here on SDL's display-less driver) until it is told to
// end. The dynamic loader's own record (LD_DEBUG=files) tells which libraries a run loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "run_zodique.h"
#include "test_files.h"

namespace {

#ifdef ZODIQUE_WINDOW

TEST(WindowModule, CommandsWithoutAWindowNeverLoadSdl) {
  for (const char* arguments : {"--snapshot sky.png", "--ephemeris", "--headless --keys ESC"}) {
    SCOPED_TRACE(arguments);
    test_files::TempFolder dir;
    std::ofstream(dir.path() / "setup.zdq") << "start=now\n";
    EXPECT_EQ(test_run::RunZodiqueIn(dir.path(), "LD_DEBUG=files timeout 20",
                                     std::string(arguments) + " >out.txt 2>err.txt"),
              0);
    const std::string loaded = test_files::FileContents(dir.path() / "err.txt");
    EXPECT_NE(loaded.find("libstdc++"), std::string::npos) << "no record of the loader";
    EXPECT_EQ(loaded.find("libSDL2"), std::string::npos);
    EXPECT_EQ(loaded.find("zodique-window"), std::string::npos);
  }
}

TEST(WindowModule, TheWindowLoadsItsModuleAndEndsOnSigterm) {
  test_files::TempFolder dir;
  std::ofstream(dir.path() / "setup.zdq") << "start=now\n";
  EXPECT_EQ(test_run::RunZodiqueIn(dir.path(),
                                   "SDL_VIDEODRIVER=dummy LD_DEBUG=files timeout "
                                   "--preserve-status -s TERM 2",
                                   ">out.txt 2>err.txt"),
            0);
  const std::string loaded = test_files::FileContents(dir.path() / "err.txt");
  EXPECT_NE(loaded.find("zodique-window.so"), std::string::npos);
  EXPECT_NE(loaded.find("libSDL2"), std::string::npos);
  // The QUIT path ran: the setup was saved as the program's own.
  EXPECT_NE(test_files::FileContents(dir.path() / "setup.zdq"), "start=now\n");
}

// The window opens while the program starts. When it cannot open after all (a display named
// that does not answer), the program ends there with the one-line cause and status 1, before it
// saved anything.
TEST(WindowModule, AWindowThatCannotOpenEndsTheProgramBeforeItSaves) {
  test_files::TempFolder dir;
  std::ofstream(dir.path() / "setup.zdq") << "start=now\n";
  EXPECT_EQ(test_run::RunZodiqueIn(dir.path(),
                                   "SDL_VIDEODRIVER=x11 DISPLAY=:4093 WAYLAND_DISPLAY= timeout 20",
                                   ">out.txt 2>err.txt"),
            1);
  const std::string error = test_files::FileContents(dir.path() / "err.txt");
  EXPECT_EQ(error.rfind("zodique: no display for the window", 0), 0u) << error;
  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
  EXPECT_EQ(test_files::FileContents(dir.path() / "setup.zdq"), "start=now\n");
}

#endif

}  // namespace
