// SPDX-License-Identifier: GPL-3.0-or-later
// The browser page's program: the window's command line from the page address, the catalogues
// the page fetched, the setups in the browser's storage.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/catalogues.h"
#include "core/program_state.h"
#include "frontend/chart_moment.h"
#include "frontend/command_line.h"
#include "frontend/find_option.h"
#include "frontend/host_support.h"
#include "frontend/web_host.h"
#include "pc/host.h"
#include "pc/video.h"
#include "program/almanac_rows.h"
#include "program/identify.h"
#include "program/identify_almanac.h"
#include "program/startup.h"

namespace {

// Where the page puts the catalogues it fetched.
constexpr const char* kCatalogueFolder = "/catalogues";
// How long the title screen stays at least on the real clock, as in the window.
constexpr int kTitleMs = 1500;
constexpr const char* kPageOptions =
    "the page takes the window's options (--date, --time, --lat, --lon, --zone, --screen, "
    "--centre, --find, --magnification, --scales, --mono-adapter, --constellations, "
    "--constellation-names, --boundaries, --labels, --compass, --classic) and --clock";

int Fail(int code, const std::string& cause) {
  std::fprintf(stderr, "zodique: %s\n", cause.c_str());
  return code;
}

// Why the page does not take an option of its command line (looked at before it is parsed);
// empty when it takes them all. An option the window would ignore (--record, --json ...) is
// refused rather than ignored, so that nobody takes the page's chart for what it was asked.
std::string RefusedOption(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    // "--name=VALUE" carries its value; "--name VALUE" has it in the next word.
    const std::size_t equals = args[i].starts_with("--") ? args[i].find('=') : std::string::npos;
    const zq::OptionRow* row = zq::FindOption(args[i].substr(0, equals));
    if (row == nullptr) continue;
    if (!row->argument.empty() && equals == std::string::npos && !zq::OptionValueIsOptional(*row))
      ++i;
    if (row->name == "--data") return "--data: the page reads the catalogues that come with it";
    if (row->name == "--clock") continue;
    if (row->command != zq::Command::Interactive || !(row->modes & zq::kWindowMode))
      return std::string(row->name) + " is not for the page: " + kPageOptions;
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  // The browser's file system starts with a umask that would give every file it creates
  // mode 0.
  ::umask(022);
  const std::vector<std::string> args(argv + 1, argv + argc);
  zq::Options options;
  std::string error;
  if (const std::string refused = RefusedOption(args); !refused.empty()) return Fail(2, refused);
  // What is left are the window's options and --clock, which the page takes as --headless does:
  // they are read in that mode.
  std::vector<std::string> page_args = {"--headless"};
  page_args.insert(page_args.end(), args.begin(), args.end());
  if (!zq::ParseCommandLine(page_args, options, error)) return Fail(2, error);

  zq::SetCatalogueDirectory(kCatalogueFolder);
  if (!zq::PrepareFindOption(options)) return zq::kUnknownNameExit;
  if (options.mono_adapter) zq::SetMonochromeAdapter(true);
  const bool fixed_clock = options.clock.has_value();
  if (fixed_clock) zq::StartHeadlessClock(options.clock);
    // The precise sky, as in the window, unless --classic or a page built without it (make web
    // WEB_SKY=classic, see docs/fidelity.md).
#ifdef ZODIQUE_WEB_PRECISE
  zq::precise_sky = options.classic ? 0 : 1;
  zq::EnableAlmanacKey(true);
  zq::SetIdentifyFactsHook(zq::IdentifyAlmanacFacts);  // today's rise, transit and set
#else
  zq::precise_sky = 0;
  zq::EnableAlmanacKey(false);  // the almanac is computed on the precise sky
#endif
  zq::classic_program = options.classic ? 1 : 0;

  zq::WebClock clock;
  if (!fixed_clock) zq::SetClock(&clock);
  zq::WebFileService files;
  zq::SetFileService(&files);
  zq::WebHost host(fixed_clock);
  zq::SetHost(&host);
  zq::CommandLineMoment moment(options);
  int code =
      zq::RunProgram([&] { moment.KeepSetupStartUnlessSetInMenu(); }, fixed_clock ? 0 : kTitleMs,
                     [&] {
                       zq::ApplyFirstStart(options);
                       zq::ApplyChartOptionsToSetup(options);
                       moment.Apply();
                     });
  zq::SetHost(nullptr);
  // A main that waited returns to no one (ASYNCIFY); the exit status reaches the page this way.
  zq::ReportExitStatus(code);
  return code;
}
