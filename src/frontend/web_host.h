// The browser front-end (the WebAssembly build): the shown page on the page's canvas at 4:3,
// keys from the page's keydown events, waits that hand the browser its event loop back.
//
// The page's script (web/zodique.js) owns the canvas, the key queue and IndexedDB; this side
// asks it through a handful of calls. The program's blocking main cycle runs as it is: a wait
// suspends the WebAssembly code (ASYNCIFY) until a key arrives or the time is up.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/clock.h"
#include "pc/files.h"
#include "pc/host.h"

namespace zq {

class WebHost : public Host {
 public:
  // With a fixed clock (--clock) the virtual PC's fake clock moves on by the real time that
  // passes in each wait, so the charts follow from the given instant.
  explicit WebHost(bool fixed_clock) : fixed_clock_(fixed_clock) {}

  // Draws the shown page on the canvas when it changed or its blinking parts switched phase.
  void Present() override;
  // Takes the keys that the page queued since the last call.
  void Pump() override;
  // Shows the page, then lets the browser run until a key arrives or `max_ms` pass.
  void Wait(int max_ms) override;

 private:
  void Update(bool force);
  bool TakeKeys();

  bool fixed_clock_;
  bool has_page_ = false;
  uint64_t shown_generation_ = 0;
  bool shown_blink_ = true;
  bool shown_page_blinks_ = false;
  std::vector<uint8_t> rgba_;
};

// The browser's clock: local time as the browser's time zone gives it, the page's monotonic
// clock for holds and timeouts.
class WebClock : public Clock {
 public:
  int64_t LocalMilliseconds() override;
  int64_t SteadyMilliseconds() override;
  // Lets the browser run for the time given (keys wait in the page's queue meanwhile).
  void Sleep(int64_t milliseconds) override;
};

// Files in the browser's memory file system, whose setup folder is kept in IndexedDB. Every
// replaced file is written through to IndexedDB at once, since closing the tab never reaches
// QUIT; when the browser refuses (storage full, or none allowed), the old content is put back,
// so the folder stays as IndexedDB holds it, and the save fails as on a full disc.
class WebFileService : public PosixFileService {
 public:
  FileResult Replace(const std::string& path, std::string_view contents) override;
};

// Writes the files of the setup folder through to the browser's storage; false when the
// storage refused them.
bool FlushStorage();

// Tells the page that the program has ended with `code`.
void ReportExitStatus(int code);

}  // namespace zq
