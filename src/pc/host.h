// SPDX-License-Identifier: GPL-3.0-or-later
// The front-end behind the virtual PC: it shows the shown page, delivers keys and waits.
#pragma once

#include <string_view>

namespace zq {

class Host {
 public:
  virtual ~Host() = default;
  // Shows the page being shown.
  virtual void Present() = 0;
  // Takes pending input without waiting; keys go to PushKey.
  virtual void Pump() = 0;
  // Waits until input arrives or `max_ms` milliseconds pass (a headless host with the fake
  // clock advances the clock instead of sleeping), then takes the input.
  virtual void Wait(int max_ms) = 0;
  // True when Wait ends as soon as input arrives (the browser page's host), so that a wait
  // need not be cut short to look at the input.
  virtual bool WaitEndsAtInput() const { return false; }
};

// The host in use; nullptr (the default) means no front-end: nothing is presented, Wait lets
// the time pass on the clock in use (pc/clock.h).
void SetHost(Host* host);
Host* CurrentHost();

void PresentDisplay();
void WaitForInput(int max_ms);
// How often a wait looks at the input of a host whose waits do not end at it.
constexpr int kInputPollMs = 100;
// The wait of up to `max_ms` that a caller may make and still see the input in time: `max_ms`
// when the host's waits end at its input, else at most kInputPollMs.
int InputWaitMs(int max_ms);
// One frame of a 60 Hz display, rounded up: the shortest wait between two charts.
constexpr int kDisplayFrameMs = 17;

// A request to end the program (window closed, SIGINT or SIGTERM, scripted keys used up).
void RequestShutdown();
bool ShutdownRequested();
void ClearShutdownRequest();

}  // namespace zq

namespace zq {

// One line on the standard error stream of the program (a line end is added).
void WriteErrorOutput(std::string_view line);

// SIGINT and SIGTERM become a shutdown request.
void InstallSignalHandlers();

}  // namespace zq
