// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "frontend/chart_moment.h"
#include "frontend/commands.h"
#include "frontend/find_option.h"
#include "frontend/headless_host.h"
#include "frontend/host_support.h"
#include "pc/host.h"
#include "pc/video.h"
#include "program/identify.h"
#include "program/identify_almanac.h"
#include "program/startup.h"

#ifdef ZODIQUE_WINDOW
#include "frontend/window_module.h"

namespace {
// How long the window shows the title screen at least.
constexpr int kTitleMs = 1500;
}  // namespace
#endif

namespace zq {

namespace {

int Fail(const std::string& cause) {
  std::fprintf(stderr, "zodique: %s\n", cause.c_str());
  return 1;
}

// The program driven by a key script on the fake clock. When the keys run out the program
// takes the QUIT path.
int RunHeadless(const Options& options) {
  HeadlessHost host;
  std::string error;
  if (!host.SetScript(options.keys.value_or(""), error)) return Fail(error);
  if (!options.record_dir.empty() && !host.SetRecordDirectory(options.record_dir, error))
    return Fail(error);
  StartHeadlessClock(options.clock);

  InstallSignalHandlers();
  SetHost(&host);
  bool dumped = true;
  std::string dump_error;
  CommandLineMoment moment(options);
  int code = RunProgram(
      [&] {
        if (!options.dump_text_file.empty())
          dumped = WriteShownPageText(options.dump_text_file, dump_error);
        moment.KeepSetupStartUnlessSetInMenu();
      },
      0,
      [&] {
        if (options.first_start) ApplyFirstStart(options);
        ApplyChartOptionsToSetup(options);
        moment.Apply();
      });
  SetHost(nullptr);
  if (!host.RecordError().empty()) code = Fail(host.RecordError());
  if (!dumped) code = Fail(dump_error);
  return code;
}

int RunWindowed(const Options& options) {
#ifdef ZODIQUE_WINDOW
  std::string error;
  const std::unique_ptr<Host> host =
      StartWindowHost(error, [](const std::string& cause) { std::exit(Fail(cause)); });
  if (!host) return Fail(error);
  InstallSignalHandlers();
  SetHost(host.get());
  CommandLineMoment moment(options);
  const int code = RunProgram([&] { moment.KeepSetupStartUnlessSetInMenu(); }, kTitleMs,
                              [&] {
                                ApplyFirstStart(options);
                                ApplyChartOptionsToSetup(options);
                                moment.Apply();
                              });
  SetHost(nullptr);
  return code;
#else
  (void)options;
  return Fail("this build has no window; run with --headless");
#endif
}

}  // namespace

int RunInteractiveCommand(const Options& options) {
  ApplyDataDirectoryOption(options);
  if (!PrepareFindOption(options)) return kUnknownNameExit;
  if (options.mono_adapter) SetMonochromeAdapter(true);
  // The identify line tells the object's rise, transit and set (the page, without the precise
  // sky, leaves them out).
  SetIdentifyFactsHook(IdentifyAlmanacFacts);
  return options.headless ? RunHeadless(options) : RunWindowed(options);
}

}  // namespace zq
