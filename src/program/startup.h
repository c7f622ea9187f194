// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and shutdown of the interactive program.
#pragma once

#include <functional>

namespace zq {

// The adapter question on a monochrome-only PC, then the title screen in colour text mode.
// Returns false when the user declined to go on at the adapter question (nothing has been
// changed on the display then).
bool CheckAdapterAndShowTitle();
// The whole program: start-up, main cycle, shutdown. Returns the exit code: 0, or 1 when the
// setup file could not be written at the end. `at_end`, when given, is called once the program
// is about to end, while the last screen is still shown (before the settings are saved and the
// display is put back as it was found). The title screen stays for at least `title_ms`
// milliseconds of the virtual PC's clock once the catalogues are read, unless a key comes first, so
// that a window shows it although reading takes no time worth speaking of. `after_setup`, when
// given, is called once setup.zdq is read and applied, before the screen geometry is set (the
// command line's chart options go over the settings there).
int RunProgram(const std::function<void()>& at_end = {}, int title_ms = 0,
               const std::function<void()>& after_setup = {});

}  // namespace zq
