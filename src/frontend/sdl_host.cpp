// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/sdl_host.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "frontend/host_support.h"
#include "frontend/window_module.h"
#include "pc/keyboard.h"
#include "pc/video.h"

namespace zq {

namespace {

// Pictures are uploaded at most this often while the program draws without waiting.
constexpr auto kUploadInterval = std::chrono::milliseconds(15);
// The program asks whether a key is waiting many times while it draws a chart; the window's
// events are taken from the display at most this often (a key is seen no later for it).
constexpr auto kPumpInterval = std::chrono::milliseconds(2);
// Changed rows at most this far apart are sent to the display in one piece.
constexpr int kRowsSentTogether = 32;

// A key without a character of its own: its PC scan code, or 0.
uint8_t ExtendedScan(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP:
      return 0x48;
    case SDLK_DOWN:
      return 0x50;
    case SDLK_LEFT:
      return 0x4B;
    case SDLK_RIGHT:
      return 0x4D;
    case SDLK_HOME:
      return 0x47;
    case SDLK_END:
      return 0x4F;
    case SDLK_PAGEUP:
      return 0x49;
    case SDLK_PAGEDOWN:
      return 0x51;
    case SDLK_INSERT:
      return 0x52;
    case SDLK_DELETE:
      return 0x53;
    case SDLK_F1:
      return 0x3B;
    case SDLK_F2:
      return 0x3C;
    case SDLK_F3:
      return 0x3D;
    case SDLK_F4:
      return 0x3E;
    case SDLK_F5:
      return 0x3F;
    case SDLK_F6:
      return 0x40;
    case SDLK_F7:
      return 0x41;
    case SDLK_F8:
      return 0x42;
    case SDLK_F9:
      return 0x43;
    case SDLK_F10:
      return 0x44;
    default:
      return 0;
  }
}

// The 4:3 area of the window: as large as fits, centred (where PlanWindowPicture puts the
// picture).
[[maybe_unused]] SDL_Rect AspectArea(int window_width, int window_height) {
  SDL_Rect r;
  r.w = window_width;
  r.h = window_width * 3 / 4;
  if (r.h > window_height) {
    r.h = window_height;
    r.w = window_height * 4 / 3;
  }
  r.x = (window_width - r.w) / 2;
  r.y = (window_height - r.h) / 2;
  return r;
}

// SDL's X11 window is black when it is mapped (its background pixel is black); drawn from SDL's
// own framebuffer (the shared-memory image), its first picture then needs to send only the rows
// that are not black. The background is also set black here, so that the X server clears the
// window black whenever it shows parts not yet drawn. False for other drivers and framebuffers,
// whose first picture is sent whole.
bool KeepBackgroundBlack(SDL_Window* window) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0 ||
      SDL_GetHintBoolean(SDL_HINT_FRAMEBUFFER_ACCELERATION, SDL_FALSE))
    return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  XSetWindowBackground(display, info.info.x11.window, BlackPixel(display, DefaultScreen(display)));
  return true;
}

// SDL's window surfaces whose pixels are 0xRRGGBB in 32 bits take the picture directly.
bool TakesPictureDirectly(const SDL_Surface* surface) {
  return surface->format->BytesPerPixel == 4 && surface->format->Rmask == 0xFF0000 &&
         surface->format->Gmask == 0x00FF00 && surface->format->Bmask == 0x0000FF;
}

}  // namespace

SdlHost::~SdlHost() {
  if (CurrentHost() == this) SetHost(nullptr);
  if (window_) SDL_DestroyWindow(window_);
  if (initialised_sdl_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlHost::Open(std::string& error) {
  // SIGINT and SIGTERM stay with the program's own handlers.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // One small picture a second needs no graphics driver: the window's shared-memory image
  // keeps the program at one thread and a few megabytes, where an OpenGL driver (a software one
  // on a server without a graphics card) adds threads and some 80 MB. The environment variables
  // SDL_FRAMEBUFFER_ACCELERATION and SDL_RENDER_DRIVER still choose.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  // A display was named (StartWindowHost checked); should SDL still fall back to drawing
  // nowhere, that is no window, unless SDL_VIDEODRIVER asked for that driver.
  const bool asked = IsSet("SDL_VIDEODRIVER");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display for the window: ") + SDL_GetError();
    return false;
  }
  initialised_sdl_ = true;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!asked && (driver == "offscreen" || driver == "dummy" || driver == "evdev")) {
    error = "no display for the window (no X11 or Wayland display could be opened)";
    return false;
  }
  // The largest of 640 x 480, 960 x 720 and 1280 x 960 that fits the desktop comfortably.
  int width = 640, height = 480;
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
    for (int scale : {3, 4}) {
      if (320 * scale <= desktop.w * 9 / 10 && 240 * scale <= desktop.h * 9 / 10) {
        width = 320 * scale;
        height = 240 * scale;
      }
    }
  }
  window_ = SDL_CreateWindow("ZODIQUE", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 240);
  if (!SDL_GetWindowSurface(window_)) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  shows_black_ = KeepBackgroundBlack(window_);
  SDL_StartTextInput();
  // Nothing is drawn until the program shows its first page.
  has_page_ = false;
  return true;
}

double SdlHost::SinceStartMs() const {
  return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - start_)
                                 .count());
}

void SdlHost::Present() {
  if (!window_) return;
  // The first picture is drawn by the first wait, after the keys typed meanwhile are taken.
  if (!has_page_) return;
  if (std::chrono::steady_clock::now() - last_upload_ < kUploadInterval) return;
  Update(false);
}

void SdlHost::Update(bool force) {
  if (!window_) return;
  const uint64_t generation = DisplayGeneration();
  const bool blink = BlinkVisibleAt(SinceStartMs());
  // A change of blink phase matters only to a page with blinking parts.
  if (!force && has_page_ && generation == shown_generation_ &&
      (blink == shown_blink_ || !shown_page_blinks_))
    return;
  const bool all = force || !has_page_;
  // A graphics page in the same colours as the one shown needs only its changed pixels
  // coloured in the picture of the page shown, and only the window pixels they reach drawn.
  IndexedPage indexed;
  const size_t pixels = static_cast<size_t>(shown_.width) * static_cast<size_t>(shown_.height);
  if (!all && ShownIndexedPage(blink, indexed) && indexed.width == shown_.width &&
      indexed.height == shown_.height && indexed.colours == shown_colours_ &&
      shown_values_.size() == pixels && shown_.rgb.size() == pixels) {
    const auto width = static_cast<size_t>(indexed.width);
    changed_rows_.assign(static_cast<size_t>(indexed.height), 0);
    changed_columns_.resize(static_cast<size_t>(indexed.height));
    for (size_t y = 0; y < changed_rows_.size(); ++y) {
      const size_t at = y * width;
      changed_columns_[y].clear();
      if (std::memcmp(indexed.pixels + at, &shown_values_[at], width) == 0) continue;
      changed_rows_[y] = 1;
      ColourChangedPixels(indexed.pixels + at, &shown_values_[at], width, indexed.colours,
                          &shown_.rgb[at], &changed_columns_[y]);
    }
    shown_page_blinks_ = ShownPageBlinks();
    Draw(shown_, false, &changed_rows_, &changed_columns_);
  } else {
    RenderShownPageInto(blink, spare_);
    shown_page_blinks_ = ShownPageBlinks();
    Draw(spare_, all);
    if (ShownIndexedPage(blink, indexed)) {
      shown_values_.assign(indexed.pixels,
                           indexed.pixels + static_cast<size_t>(indexed.width) *
                                                static_cast<size_t>(indexed.height));
      shown_colours_ = indexed.colours;
    } else {
      shown_values_.clear();
    }
    // The page drawn is the one shown now; the memory of the one before is used again.
    std::swap(shown_, spare_);
  }
  shown_generation_ = generation;
  shown_blink_ = blink;
  has_page_ = true;
  last_upload_ = std::chrono::steady_clock::now();
}

void SdlHost::Draw(const RenderedPage& page, bool all, const std::vector<char>* changed_rows,
                   const std::vector<std::vector<ColumnSpan>>* changed_columns) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || page.width <= 0 || page.height <= 0) return;
  if (surface != surface_ || surface->w != plan_.window_width ||
      surface->h != plan_.window_height || page.width != plan_.page_width ||
      page.height != plan_.page_height) {
    plan_ = PlanWindowPicture(surface->w, surface->h, page.width, page.height);
    surface_ = surface;
    all = true;
  }
  if (shown_.width != page.width || shown_.height != page.height) all = true;
  if (all) drawn_rows_.assign(static_cast<size_t>(plan_.window_height), 0);
  bool against_black = false;
  if (all && shows_black_) {
    against_black = true;
    // The window shows its black background: only the rows that are not black are drawn and
    // sent; the others are drawn when the whole picture is needed again.
    all = false;
    whole_ = false;
  }
  shows_black_ = false;
  // The page rows that changed, and from them the window rows to draw.
  std::vector<char> changed(static_cast<size_t>(page.height), all ? 1 : 0);
  const auto row_bytes = static_cast<size_t>(page.width) * sizeof(uint32_t);
  if (against_black) {
    // Against the black window, the rows that are not black.
    for (int y = 0; y < page.height; ++y) {
      const uint32_t* row = &page.rgb[static_cast<size_t>(y) * static_cast<size_t>(page.width)];
      changed[static_cast<size_t>(y)] =
          std::any_of(row, row + page.width, [](uint32_t colour) { return colour != 0; }) ? 1 : 0;
    }
  } else if (!all && changed_rows && changed_rows->size() == static_cast<size_t>(page.height)) {
    changed = *changed_rows;
  } else if (!all) {
    for (int y = 0; y < page.height; ++y) {
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(page.width);
      changed[static_cast<size_t>(y)] =
          std::memcmp(&page.rgb[at], &shown_.rgb[at], row_bytes) != 0 ? 1 : 0;
    }
  }
  std::vector<SDL_Rect> rects;
  const bool direct = TakesPictureDirectly(surface);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  for (int y = 0; y < plan_.window_height;) {
    auto dirty = [&](int row) {
      const ScaleTap& tap = plan_.rows[static_cast<size_t>(row)];
      return all || (tap.first >= 0 && (changed[static_cast<size_t>(tap.first)] ||
                                        changed[static_cast<size_t>(tap.second)]));
    };
    if (!dirty(y)) {
      ++y;
      continue;
    }
    // A run of rows drawn before, or not: rows drawn before take only the pixels the page's
    // changes reach.
    const char drawn = drawn_rows_[static_cast<size_t>(y)];
    int end = y + 1;
    while (end < plan_.window_height && dirty(end) &&
           drawn_rows_[static_cast<size_t>(end)] == drawn)
      ++end;
    std::fill(drawn_rows_.begin() + y, drawn_rows_.begin() + end, 1);
    // Rows drawn before take the changes given, or those from the page shown.
    auto draw_rows = [&](uint32_t* out, size_t pitch) {
      if (drawn && changed_columns)
        DrawWindowRows(plan_, page.rgb.data(), y, end, out, pitch, *changed_columns);
      else
        DrawWindowRows(plan_, page.rgb.data(), y, end, out, pitch,
                       drawn ? shown_.rgb.data() : nullptr);
    };
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    if (direct) {
      draw_rows(reinterpret_cast<uint32_t*>(pixels), static_cast<size_t>(surface->pitch / 4));
    } else {
      // Another pixel format: the rows are drawn aside and converted.
      const auto width = static_cast<size_t>(plan_.window_width);
      scratch_.resize(width * static_cast<size_t>(plan_.window_height));
      draw_rows(scratch_.data(), width);
      SDL_ConvertPixels(plan_.window_width, end - y, SDL_PIXELFORMAT_RGB888,
                        scratch_.data() + width * static_cast<size_t>(y),
                        static_cast<int>(width * 4), surface->format->format,
                        pixels + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch),
                        surface->pitch);
    }
    // Runs of rows a few rows apart go to the display as one: fewer, larger requests.
    if (!rects.empty() && y - (rects.back().y + rects.back().h) <= kRowsSentTogether)
      rects.back().h = end - rects.back().y;
    else
      rects.push_back(SDL_Rect{0, y, plan_.window_width, end - y});
    y = end;
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (all) whole_ = true;
  if (rects.empty()) return;
  if (all)
    SDL_UpdateWindowSurface(window_);
  else
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

void SdlHost::Redraw() {
  if (!has_page_) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (whole_ && surface == surface_ && surface && surface->w == plan_.window_width &&
      surface->h == plan_.window_height) {
    SDL_UpdateWindowSurface(window_);
    return;
  }
  Update(true);
}

void SdlHost::ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlHost::HandleEvent(const SDL_Event& event, bool& key_arrived) {
  switch (event.type) {
    case SDL_QUIT:
      RequestShutdown();
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          RequestShutdown();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
          // The window's contents were lost: the picture is sent again (or drawn afresh when
          // the framebuffer went with them).
          Redraw();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          if (has_page_) Update(true);
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      if (has_page_) Update(true);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // A left click on the picture: the page pixel it shows, as a click keystroke.
      if (event.button.button == SDL_BUTTON_LEFT && has_page_) {
        int win_w = 0, win_h = 0;
        SDL_GetWindowSize(window_, &win_w, &win_h);
        if (win_w <= 0 || win_h <= 0) break;
        // The framebuffer may have more pixels than the window has points.
        const long x = static_cast<long>(event.button.x) * plan_.window_width / win_w;
        const long y = static_cast<long>(event.button.y) * plan_.window_height / win_h;
        int column = 0, row = 0;
        if (!PagePixelAt(plan_, static_cast<int>(x), static_cast<int>(y), column, row)) break;
        KeyStroke click;
        click.scan = kClickScan;
        click.x = static_cast<int16_t>(column);
        click.y = static_cast<int16_t>(row);
        PushKey(click);
        key_arrived = true;
      }
      break;
    case SDL_TEXTINPUT:
      // Printable ASCII characters as the keyboard layout gives them.
      for (const char* p = event.text.text; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 32 && c <= 126) {
          PushKey(KeyForCharacter(c));
          key_arrived = true;
        }
      }
      break;
    case SDL_KEYDOWN: {
      const SDL_Keycode key = event.key.keysym.sym;
      const Uint16 mod = event.key.keysym.mod;
      if (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (mod & KMOD_ALT))) {
        if (!event.key.repeat) ToggleFullScreen();
        break;
      }
      switch (key) {
        case SDLK_ESCAPE:
          PushKey(KeyForCharacter(27));
          key_arrived = true;
          return;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          PushKey(KeyForCharacter(13));
          key_arrived = true;
          return;
        case SDLK_TAB:
          // Shift+TAB has no character on a PC, only its scan code.
          PushKey((mod & KMOD_SHIFT) ? KeyStroke{0, 0x0F} : KeyForCharacter(9));
          key_arrived = true;
          return;
        case SDLK_BACKSPACE:
          PushKey(KeyForCharacter(8));
          key_arrived = true;
          return;
        default:
          break;
      }
      if (const uint8_t scan = ExtendedScan(key)) {
        PushKey(KeyStroke{0, scan});
        key_arrived = true;
        return;
      }
      // Ctrl with a letter gives the control character, as on a PC.
      if ((mod & KMOD_CTRL) && !(mod & KMOD_ALT) && key >= SDLK_a && key <= SDLK_z) {
        KeyStroke stroke = KeyForCharacter(static_cast<uint8_t>('a' + (key - SDLK_a)));
        stroke.character = static_cast<uint8_t>(key - SDLK_a + 1);
        PushKey(stroke);
        key_arrived = true;
      }
      break;
    }
    default:
      break;
  }
}

void SdlHost::Pump() {
  if (!window_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - last_pump_ < kPumpInterval) return;
  last_pump_ = now;
  SDL_Event event;
  bool key_arrived = false;
  while (SDL_PollEvent(&event)) HandleEvent(event, key_arrived);
}

void SdlHost::Wait(int max_ms) {
  if (!window_) return;
  bool key_arrived = false;
  if (!has_page_) {
    // Before the first picture: a key typed meanwhile skips it.
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event, key_arrived);
    if (key_arrived || ShutdownRequested()) return;
  }
  Update(false);
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(max_ms, 0));
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0 || key_arrived || ShutdownRequested()) break;
    // Whole milliseconds, one more than the wait's rest, so that the wait does not end a
    // fraction early and need a second wake to reach its end.
    int64_t timeout = left / 1000 + 1;
    if (shown_page_blinks_)
      timeout = std::min<int64_t>(timeout, MillisecondsToBlinkChange(SinceStartMs()));
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::max<int64_t>(timeout, 1)))) {
      HandleEvent(event, key_arrived);
      while (SDL_PollEvent(&event)) HandleEvent(event, key_arrived);
    }
    Update(false);  // a blink phase change, or a page drawn meanwhile
  }
}

}  // namespace zq

// The module's entry (window_module.h).
extern "C" __attribute__((visibility("default"))) zq::Host* zodique_open_window(
    std::string& error) {
  auto host = std::make_unique<zq::SdlHost>();
  // The opening thread ends after this: SDL's storage for that thread (its error text) is
  // freed here, as SDL does not know the thread.
  if (!host->Open(error)) {
    host.reset();
    SDL_TLSCleanup();
    return nullptr;
  }
  SDL_TLSCleanup();
  return host.release();
}
