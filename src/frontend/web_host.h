// SPDX-License-Identifier: GPL-3.0-or-later
// The browser front-end (the WebAssembly build): the shown page on the page's canvas at 4:3,
// keys from the page's keydown events, waits that hand the browser its event loop back.
//
// The page's script (web/zodique-page.js) owns the canvas, the key queue and IndexedDB; this side
// asks it through a handful of calls. The program's blocking main cycle runs as it is: a wait
// suspends the WebAssembly code (ASYNCIFY) until a key arrives or the time is up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/clock.h"
#include "pc/files.h"
#include "pc/host.h"

namespace zq {

class WebHost : public Host {
 public:
  // With a fixed clock (--clock) the virtual PC's fake clock moves on by the real time that
  // passes in each wait, so the charts follow from the given instant.
  explicit WebHost(bool fixed_clock);

  // Draws the shown page on the canvas when it changed or its blinking parts switched phase.
  void Present() override;
  // Takes the keys that the page queued since the last call.
  void Pump() override;
  // Shows the page, then lets the browser run until a key arrives or `max_ms` pass.
  void Wait(int max_ms) override;
  // A key wakes the page's waits at once.
  bool WaitEndsAtInput() const override { return true; }

 private:
  void Update(bool force);
  // Fills rgba_ from a picture of `width` x `height` pixels, `colour` giving each one's word.
  template <typename Pixel, typename Colour>
  void MapPicture(const Pixel* pixels, int width, int height, Colour colour);
  bool TakeKeys();
  // The page's clock since the host started, in milliseconds.
  double SinceStartMs() const;

  bool fixed_clock_;
  double start_ms_;  // the page's clock when the host started
  bool has_page_ = false;
  uint64_t shown_generation_ = 0;
  bool shown_blink_ = true;
  bool shown_page_blinks_ = false;
  // The picture as the canvas takes it: 640 x 480, a pixel as R, G, B, 255 in memory order.
  std::vector<uint32_t> rgba_;
  // For each column and row of rgba_, the column and row of the shown page it shows.
  std::vector<int> source_columns_;
  std::vector<int> source_rows_;
  int mapped_width_ = 0;
  int mapped_height_ = 0;
};

// The browser's clock: universal time (the PC clock adds the setup's zone), the page's
// monotonic clock for holds and timeouts.
class WebClock : public Clock {
 public:
  int64_t UniversalMilliseconds() override;
  int64_t SteadyMilliseconds() override;
  // Lets the browser run for the time given (keys wait in the page's queue meanwhile).
  void Sleep(int64_t milliseconds) override;
};

// Files of the page: the setups live in the browser's IndexedDB, one record per file, and are
// read, listed and written there at every use, so two tabs of the page see each other's saves
// and neither loses the other's files. A name without a folder (the program's own folder) is a
// setup; any other path is in the memory file system, where the page put the catalogues. Each
// save is one IndexedDB transaction, complete once the browser has the file on disc (closing
// the tab never reaches QUIT): the old file stays whole until then and when the browser refuses
// (storage full, or none allowed), which fails the save as a full disc does.
class WebFileService : public PosixFileService {
 public:
  FileResult Read(const std::string& path, std::string& contents) override;
  FileResult Replace(const std::string& path, std::string_view contents) override;
  FileResult List(const std::string& folder, std::vector<FolderEntry>& entries) override;
};

// Tells the page that the program has ended with `code`.
void ReportExitStatus(int code);

}  // namespace zq
