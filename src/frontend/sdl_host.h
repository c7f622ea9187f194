// SPDX-License-Identifier: GPL-3.0-or-later
// The window front-end: the shown page in an SDL2 window at 4:3, keys from the keyboard.
//
// Window keys: Alt+Enter or F11 switch between window and full screen; closing the window asks
// the program to end. Every other key goes to the program with its PC character and scan code.
//
// The picture goes in one pass from the shown page into the window's own framebuffer (SDL's
// window surface: the shared-memory image of an X11 window, or a streaming texture where
// SDL_FRAMEBUFFER_ACCELERATION asks for one), by a plan made once per window and page size
// (PlanWindowPicture), and only the window rows whose page rows changed are drawn and sent.
// This host is built as a module of its own (zodique-window.so) that the program loads only
// when it opens the window; StartWindowHost (window_module.h) is its entry.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/host_support.h"
#include "pc/host.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace zq {

class SdlHost : public Host {
 public:
  SdlHost() = default;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;
  ~SdlHost() override;

  // Opens the window. False with a one-line cause (no display, no window) in `error`.
  bool Open(std::string& error);

  // Shows the shown page when it changed or its blinking parts switched phase. The first
  // picture waits for the first wait, so that a key typed before the window opened skips it.
  void Present() override;
  // Takes the waiting window events and keys.
  void Pump() override;
  // Waits for a key or the window's close for up to `max_ms`, keeping the window drawn; it
  // wakes early only for a blink phase change of a page that blinks.
  void Wait(int max_ms) override;

 private:
  void HandleEvent(const SDL_Event& event, bool& key_arrived);
  void Update(bool force);
  // Draws the window rows of the page rows that differ from the picture shown (all of them
  // when `all`) and sends them to the display. `changed_rows` names those rows, and with
  // `changed_columns` (the runs of each row's changed columns) `page` is the page shown,
  // already brought up to date.
  void Draw(const RenderedPage& page, bool all, const std::vector<char>* changed_rows = nullptr,
            const std::vector<std::vector<ColumnSpan>>* changed_columns = nullptr);
  // Sends the window's picture again (its contents were lost, not changed).
  void Redraw();
  // The steady clock since the host started, in whole milliseconds.
  double SinceStartMs() const;
  void ToggleFullScreen();

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the window's framebuffer the picture was drawn into
  WindowPicturePlan plan_;
  RenderedPage shown_;  // the page as the window shows it
  RenderedPage spare_;  // the memory of the page shown before, for the next one
  // The stored pixel values and colours of the graphics page shown, and the rows of the page
  // being drawn that changed with the runs of their changed columns.
  std::vector<uint8_t> shown_values_;
  std::array<uint32_t, 256> shown_colours_{};
  std::vector<char> changed_rows_;
  std::vector<std::vector<ColumnSpan>> changed_columns_;
  std::vector<uint32_t> scratch_;  // rows for a framebuffer of another pixel format
  std::vector<char> drawn_rows_;   // per window row: it holds the picture of shown_
  bool has_page_ = false;
  uint64_t shown_generation_ = 0;
  bool shown_blink_ = true;
  bool shown_page_blinks_ = true;  // the page last drawn has blinking parts
  bool shows_black_ = false;       // the window shows only its black background
  bool whole_ = false;             // every row of the framebuffer holds the picture shown
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point last_upload_{};
  std::chrono::steady_clock::time_point last_pump_{};
  bool initialised_sdl_ = false;
};

}  // namespace zq
