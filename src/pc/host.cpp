// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/host.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>

#include "pc/clock.h"

namespace zq {

namespace {

// Connects the program to the front-end in use and carries the request to end. Display and wait
// calls go to the host set by SetHost, which is not owned here and must outlive its use. Signals
// and ordinary callers set the same flag, which stays set until ClearShutdownRequest.
Host* current_host = nullptr;
// Lock-free so the signal handler may set it.
std::atomic<bool> shutdown_requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void HandleShutdownSignal(int) {
  shutdown_requested.store(true);
}

}  // namespace

void SetHost(Host* host) {
  current_host = host;
}

Host* CurrentHost() {
  return current_host;
}

void PresentDisplay() {
  if (current_host) current_host->Present();
}

void WaitForInput(int max_ms) {
  if (max_ms < 0) max_ms = 0;
  if (current_host) {
    current_host->Wait(max_ms);
  } else {
    CurrentClock().Sleep(max_ms);
  }
}

// With a host that must be polled, a wait of 60000 ms becomes 100 and one of 40 stays 40.
int InputWaitMs(int max_ms) {
  if (current_host && current_host->WaitEndsAtInput()) return max_ms;
  return max_ms < kInputPollMs ? max_ms : kInputPollMs;
}

void RequestShutdown() {
  shutdown_requested.store(true);
}

bool ShutdownRequested() {
  return shutdown_requested.load();
}

void ClearShutdownRequest() {
  shutdown_requested.store(false);
}

void WriteErrorOutput(std::string_view line) {
  std::string text(line);
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), stderr);
}

void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = HandleShutdownSignal;
  sigemptyset(&action.sa_mask);
  // Without SA_RESTART a signal can interrupt a blocking system call, so a waiting program gets to
  // look at the flag sooner.
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

}  // namespace zq
