// The browser page's program: the window's command line from the page address, the catalogues
// the page fetched, the setups in the browser's storage.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/catalogues.h"
#include "core/program_state.h"
#include "frontend/command_line.h"
#include "frontend/host_support.h"
#include "frontend/web_host.h"
#include "pc/host.h"
#include "pc/video.h"
#include "program/startup.h"

namespace {

// Where the page puts the catalogues it fetched (the working folder holds the setups).
constexpr const char* kCatalogueFolder = "/catalogues";
// How long the title screen stays at least on the real clock, as in the window.
constexpr int kTitleMs = 1500;

int Fail(int code, const std::string& cause) {
  std::fprintf(stderr, "zodique: %s\n", cause.c_str());
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  // The browser's file system starts with a umask that would save every file with mode 0,
  // unreadable on the next visit.
  ::umask(022);
  const std::vector<std::string> args(argv + 1, argv + argc);
  zq::Options options;
  std::string error;
  if (!zq::ParseCommandLine(args, options, error)) return Fail(2, error);
  if (options.command != zq::Command::Interactive || options.headless)
    return Fail(2, "the page runs the chart only (no --headless, --snapshot or --ephemeris)");

  zq::SetCatalogueDirectory(kCatalogueFolder);
  if (options.mono_adapter) zq::SetMonochromeAdapter(true);
  const bool fixed_clock = options.clock.has_value();
  if (fixed_clock) zq::StartHeadlessClock(options.clock);
  // The page has the classic computations only (see docs/fidelity.md).
  zq::precise_sky = 0;

  zq::WebClock clock;
  if (!fixed_clock) zq::SetClock(&clock);
  zq::WebFileService files;
  zq::SetFileService(&files);
  zq::WebHost host(fixed_clock);
  zq::SetHost(&host);
  int code = zq::RunProgram({}, fixed_clock ? 0 : kTitleMs,
                            [&] { zq::ApplyChartOptionsToSetup(options); });
  zq::SetHost(nullptr);
  // A main that waited returns to no one (ASYNCIFY); the exit status reaches the page this way.
  zq::ReportExitStatus(code);
  return code;
}
