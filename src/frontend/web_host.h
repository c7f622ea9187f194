// The browser front-end (the WebAssembly build): the shown page on the page's canvas at 4:3,
// keys from the page's keydown events, waits that hand the browser its event loop back.
//
// The page's script (web/zodique.js) owns the canvas, the key queue and IndexedDB; this side
// asks it through a handful of calls. The program's blocking main cycle runs as it is: a wait
// suspends the WebAssembly code (ASYNCIFY) until a key arrives or the time is up.
#pragma once

#include <cstdint>
#include <vector>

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

// Writes the files of the setup folder through to the browser's storage; false when the
// storage refused them.
bool FlushStorage();

}  // namespace zq
