// The window front-end: the shown page in an SDL2 window at 4:3, keys from the keyboard.
//
// Window keys: Alt+Enter or F11 switch between window and full screen; closing the window asks
// the program to end. Every other key goes to the program with its PC character and scan code.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "pc/host.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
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

  // Shows the shown page when it changed or its blinking parts switched phase.
  void Present() override;
  // Takes the waiting window events and keys.
  void Pump() override;
  // Waits for a key or the window's close for up to `max_ms`, keeping the window drawn.
  void Wait(int max_ms) override;

 private:
  void HandleEvent(const SDL_Event& event, bool& key_arrived);
  void Update(bool force);
  void Draw();
  // The steady clock since the host started, in whole milliseconds.
  double SinceStartMs() const;
  void ToggleFullScreen();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* page_texture_ = nullptr;    // the page at its own pixels
  SDL_Texture* scaled_texture_ = nullptr;  // the page enlarged by whole numbers
  int page_width_ = 0, page_height_ = 0;
  int scaled_width_ = 0, scaled_height_ = 0;
  // Where the page was last drawn, in the renderer's output pixels (for clicks).
  int shown_x_ = 0, shown_y_ = 0, shown_w_ = 0, shown_h_ = 0;
  bool has_page_ = false;
  uint64_t shown_generation_ = 0;
  bool shown_blink_ = true;
  bool shown_page_blinks_ = true;  // the page last drawn has blinking parts
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point last_upload_{};
  bool initialised_sdl_ = false;
};

}  // namespace zq
