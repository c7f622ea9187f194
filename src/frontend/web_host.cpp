#include "frontend/web_host.h"

#include <emscripten.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/host_support.h"
#include "pc/clock.h"
#include "pc/keyboard.h"
#include "pc/video.h"

namespace zq {

namespace {

// Blinking text and the blinking grey of the monochrome mode change phase about twice a second,
// as in the window.
constexpr int kBlinkPhaseMs = 267;

// The page's side (web/zodique.js keeps these in Module.zodiqueHost).
// clang-format off
EM_JS(void, WebShowPicture, (const uint8_t* rgba, int width, int height, const char* text), {
  Module.zodiqueHost.show(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height,
                          UTF8ToString(text));
});
EM_ASYNC_JS(int, WebWaitForKey, (int max_ms), {
  return await Module.zodiqueHost.wait(max_ms);
});
EM_JS(int, WebTakeKey, (), {
  return Module.zodiqueHost.takeKey();
});
EM_ASYNC_JS(int, WebFlushStorage, (), {
  return await Module.zodiqueHost.flush();
});
EM_JS(void, WebReportExitStatus, (int code), {
  Module.zodiqueHost.ended(code);
});
EM_JS(double, WebLocalMilliseconds, (), {
  const now = Date.now();
  return now - new Date(now).getTimezoneOffset() * 60000;
});
// clang-format on

bool BlinkVisible() {
  return static_cast<int64_t>(emscripten_get_now() / kBlinkPhaseMs) % 2 == 0;
}

int MillisecondsToBlinkChange() {
  const double now = emscripten_get_now();
  return std::max(1, static_cast<int>(kBlinkPhaseMs - std::fmod(now, kBlinkPhaseMs)));
}

}  // namespace

void WebHost::Present() {
  Update(false);
}

void WebHost::Update(bool force) {
  const uint64_t generation = DisplayGeneration();
  const bool blink = BlinkVisible();
  if (!force && has_page_ && generation == shown_generation_ &&
      (blink == shown_blink_ || !shown_page_blinks_))
    return;
  const RenderedPage picture = ScaleTo4By3(RenderShownPage(blink));
  shown_page_blinks_ = ShownPageBlinks();
  rgba_.resize(picture.rgb.size() * 4);
  for (size_t i = 0; i < picture.rgb.size(); ++i) {
    rgba_[4 * i] = static_cast<uint8_t>(picture.rgb[i] >> 16);
    rgba_[4 * i + 1] = static_cast<uint8_t>(picture.rgb[i] >> 8);
    rgba_[4 * i + 2] = static_cast<uint8_t>(picture.rgb[i]);
    rgba_[4 * i + 3] = 255;
  }
  const std::string text = ShownPageText();
  WebShowPicture(rgba_.data(), picture.width, picture.height, text.c_str());
  shown_generation_ = generation;
  shown_blink_ = blink;
  has_page_ = true;
}

bool WebHost::TakeKeys() {
  bool any = false;
  for (int packed = WebTakeKey(); packed >= 0; packed = WebTakeKey()) {
    const auto character = static_cast<uint8_t>(packed & 0xFF);
    const auto scan = static_cast<uint8_t>((packed >> 8) & 0xFF);
    // A key without a character (arrows, F1 ...) comes with its scan code.
    PushKey(scan != 0 ? KeyStroke{character, scan} : KeyForCharacter(character));
    any = true;
  }
  return any;
}

void WebHost::Pump() {
  TakeKeys();
}

void WebHost::Wait(int max_ms) {
  Update(false);
  const double start = emscripten_get_now();
  const double deadline = start + std::max(max_ms, 0);
  for (;;) {
    const double left = deadline - emscripten_get_now();
    if (left <= 0 || ShutdownRequested()) break;
    int timeout = static_cast<int>(std::ceil(left));
    if (shown_page_blinks_) timeout = std::min(timeout, MillisecondsToBlinkChange());
    WebWaitForKey(timeout);
    const bool key_arrived = TakeKeys();
    Update(false);  // a blink phase change
    if (key_arrived) break;
  }
  if (fixed_clock_) {
    const auto elapsed = static_cast<int64_t>(emscripten_get_now() - start);
    AdvanceFakeClock(std::max<int64_t>(elapsed, max_ms > 0 ? 1 : 0));
  }
}

void ReportExitStatus(int code) {
  WebReportExitStatus(code);
}

bool FlushStorage() {
  return WebFlushStorage() != 0;
}

int64_t WebClock::LocalMilliseconds() {
  return static_cast<int64_t>(std::floor(WebLocalMilliseconds()));
}

int64_t WebClock::SteadyMilliseconds() {
  return static_cast<int64_t>(emscripten_get_now());
}

void WebClock::Sleep(int64_t milliseconds) {
  if (milliseconds > 0) WebWaitForKey(static_cast<int>(std::min<int64_t>(milliseconds, 1 << 30)));
}

FileResult WebFileService::Replace(const std::string& path, std::string_view contents) {
  std::string old_contents;
  const bool had_old = PosixFileService::Read(path, old_contents).ok();
  FileResult result = PosixFileService::Replace(path, contents);
  if (!result.ok()) return result;
  if (FlushStorage()) return result;
  if (had_old) {
    PosixFileService::Replace(path, old_contents);
  } else {
    ::unlink(path.c_str());
  }
  return FileResult{FileError::kFull, "the browser's storage refused the file"};
}

}  // namespace zq
