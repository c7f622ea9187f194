#include "frontend/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "frontend/host_support.h"
#include "pc/keyboard.h"
#include "pc/video.h"

namespace zq {

namespace {

// Pictures are uploaded at most this often while the program draws without waiting.
constexpr auto kUploadInterval = std::chrono::milliseconds(15);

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

// The 4:3 area of the window: as large as fits, centred.
SDL_Rect AspectArea(int window_width, int window_height) {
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

}  // namespace

SdlHost::~SdlHost() {
  if (CurrentHost() == this) SetHost(nullptr);
  if (scaled_texture_) SDL_DestroyTexture(scaled_texture_);
  if (page_texture_) SDL_DestroyTexture(page_texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (initialised_sdl_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlHost::Open(std::string& error) {
  // SIGINT and SIGTERM stay with the program's own handlers.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // One small picture a second needs no graphics driver: SDL's own renderer into the window's
  // shared-memory image keeps the program at one thread and a few megabytes, where an OpenGL
  // driver (a software one on a server without a graphics card) adds threads and some 80 MB.
  // The environment variables SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION still choose.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  // Without a display server SDL would fall back to drawing nowhere; that is no window. A
  // driver named in SDL_VIDEODRIVER (a console, a test setup) is taken as asked for.
  const char* asked_driver = std::getenv("SDL_VIDEODRIVER");
  const bool asked = asked_driver && *asked_driver;
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  if (!asked && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
    error = "no display for the window (DISPLAY and WAYLAND_DISPLAY are not set)";
    return false;
  }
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
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_StartTextInput();
  has_page_ = false;
  Update(true);
  return true;
}

double SdlHost::SinceStartMs() const {
  return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - start_)
                                 .count());
}

void SdlHost::Present() {
  if (!renderer_) return;
  if (std::chrono::steady_clock::now() - last_upload_ < kUploadInterval) return;
  Update(false);
}

void SdlHost::Update(bool force) {
  if (!renderer_) return;
  const uint64_t generation = DisplayGeneration();
  const bool blink = BlinkVisibleAt(SinceStartMs());
  // A change of blink phase matters only to a page with blinking parts.
  if (!force && has_page_ && generation == shown_generation_ &&
      (blink == shown_blink_ || !shown_page_blinks_))
    return;
  const RenderedPage page = RenderShownPage(blink);
  shown_page_blinks_ = ShownPageBlinks();
  if (!page_texture_ || page.width != page_width_ || page.height != page_height_) {
    if (page_texture_) SDL_DestroyTexture(page_texture_);
    page_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, page.width, page.height);
    if (!page_texture_) return;
    SDL_SetTextureBlendMode(page_texture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(page_texture_, SDL_ScaleModeNearest);
    page_width_ = page.width;
    page_height_ = page.height;
  }
  SDL_UpdateTexture(page_texture_, nullptr, page.rgb.data(), page.width * 4);
  shown_generation_ = generation;
  shown_blink_ = blink;
  has_page_ = true;
  last_upload_ = std::chrono::steady_clock::now();
  Draw();
}

// The page fills the window's 4:3 area. When whole-number scales of the two axes give that
// shape within 5 % and fill at least nine tenths of its width, the page is drawn with them,
// every pixel the same size. Otherwise it is first enlarged by whole numbers (nearest pixel) to
// at least the area's size and then reduced smoothly to it, so the pixels stay sharp and only
// their edges are blended.
void SdlHost::Draw() {
  if (!renderer_ || !page_texture_) return;
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect area = AspectArea(out_w, out_h);
  if (area.w <= 0 || area.h <= 0) {
    SDL_RenderPresent(renderer_);
    return;
  }
  // Whole-number scales.
  int best_sx = 0, best_sy = 0;
  for (int sx = 1; sx * page_width_ <= area.w; ++sx)
    for (int sy = 1; sy * page_height_ <= area.h; ++sy) {
      const double aspect = static_cast<double>(sx * page_width_) / (sy * page_height_);
      if (std::fabs(aspect / (4.0 / 3.0) - 1.0) <= 0.05 && sx * sy > best_sx * best_sy) {
        best_sx = sx;
        best_sy = sy;
      }
    }
  if (best_sx > 0 && best_sx * page_width_ * 10 >= area.w * 9) {
    SDL_Rect r{0, 0, best_sx * page_width_, best_sy * page_height_};
    r.x = (out_w - r.w) / 2;
    r.y = (out_h - r.h) / 2;
    SDL_RenderCopy(renderer_, page_texture_, nullptr, &r);
    SDL_RenderPresent(renderer_);
    return;
  }
  const int ix = std::max(1, (area.w + page_width_ - 1) / page_width_);
  const int iy = std::max(1, (area.h + page_height_ - 1) / page_height_);
  const int sw = ix * page_width_, sh = iy * page_height_;
  if (SDL_RenderTargetSupported(renderer_) && (sw != scaled_width_ || sh != scaled_height_)) {
    if (scaled_texture_) SDL_DestroyTexture(scaled_texture_);
    scaled_texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, sw, sh);
    if (scaled_texture_) {
      SDL_SetTextureBlendMode(scaled_texture_, SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(scaled_texture_, SDL_ScaleModeLinear);
      scaled_width_ = sw;
      scaled_height_ = sh;
    } else {
      scaled_width_ = scaled_height_ = 0;
    }
  }
  if (scaled_texture_ && SDL_SetRenderTarget(renderer_, scaled_texture_) == 0) {
    SDL_RenderCopy(renderer_, page_texture_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, scaled_texture_, nullptr, &area);
  } else {
    SDL_RenderCopy(renderer_, page_texture_, nullptr, &area);
  }
  SDL_RenderPresent(renderer_);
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
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_RESTORED:
          if (renderer_) {
            // The textures may be lost with the window's contents; draw afresh.
            has_page_ = false;
            Update(true);
          }
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      scaled_width_ = scaled_height_ = 0;
      if (scaled_texture_) SDL_DestroyTexture(scaled_texture_);
      scaled_texture_ = nullptr;
      Update(true);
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
  if (!renderer_) return;
  SDL_Event event;
  bool key_arrived = false;
  while (SDL_PollEvent(&event)) HandleEvent(event, key_arrived);
}

void SdlHost::Wait(int max_ms) {
  if (!renderer_) return;
  Update(false);
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(max_ms, 0));
  bool key_arrived = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0 || key_arrived || ShutdownRequested()) break;
    const int timeout =
        static_cast<int>(std::min<int64_t>(left, MillisecondsToBlinkChange(SinceStartMs())));
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, std::max(timeout, 1))) {
      HandleEvent(event, key_arrived);
      while (SDL_PollEvent(&event)) HandleEvent(event, key_arrived);
    }
    Update(false);  // a blink phase change, or a page drawn meanwhile
  }
}

}  // namespace zq
