// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "frontend/host_support.h"
#include "pc/clock.h"
#include "pc/keyboard.h"
#include "pc/video.h"

namespace zq {

namespace {

// The page's side (web/zodique-page.js keeps these in Module.zodiqueHost).
// clang-format off
// The picture is handed over as its place in the program's memory, which the page shows
// without a copy of its own (the canvas takes the one copy).
EM_JS(void, WebShowPicture, (const uint32_t* rgba, int width, int height, const char* text), {
  Module.zodiqueHost.show(HEAPU8.buffer, rgba, width, height, UTF8ToString(text));
});
EM_ASYNC_JS(int, WebWaitForKey, (int max_ms), {
  return await Module.zodiqueHost.wait(max_ms);
});
EM_JS(int, WebTakeKey, (), {
  return Module.zodiqueHost.takeKey();
});
// The setups in IndexedDB. A read or a listing leaves its bytes with the page, and
// WebTakeData copies them here; the counts are -1 for no such file, -2 for a storage that
// failed. A write gives 0 when it is on disc, 1 when the storage is full, 2 when refused.
EM_ASYNC_JS(int, WebReadSetup, (const char* name), {
  return await Module.zodiqueHost.readSetup(UTF8ToString(name));
});
EM_ASYNC_JS(int, WebListSetups, (), {
  return await Module.zodiqueHost.listSetups();
});
EM_JS(void, WebTakeData, (uint8_t* destination), {
  HEAPU8.set(Module.zodiqueHost.takeData(), destination);
});
EM_ASYNC_JS(int, WebWriteSetup, (const char* name, const uint8_t* data, int size), {
  // The bytes are copied before the first wait, while the memory is as given.
  return await Module.zodiqueHost.writeSetup(UTF8ToString(name), HEAPU8.slice(data, data + size));
});
EM_JS(void, WebReportExitStatus, (int code), {
  Module.zodiqueHost.ended(code);
});
EM_JS(double, WebUniversalMilliseconds, (), {
  return Date.now();
});
// clang-format on

// 0xRRGGBB as the canvas's bytes R, G, B, 255 (a little-endian word).
inline uint32_t Rgba(uint32_t rgb) {
  return 0xFF000000u | ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

}  // namespace

WebHost::WebHost(bool fixed_clock) : fixed_clock_(fixed_clock), start_ms_(emscripten_get_now()) {}

double WebHost::SinceStartMs() const {
  return emscripten_get_now() - start_ms_;
}

void WebHost::Present() {
  Update(false);
}

void WebHost::Update(bool force) {
  const uint64_t generation = DisplayGeneration();
  const bool blink = BlinkVisibleAt(SinceStartMs());
  if (!force && has_page_ && generation == shown_generation_ &&
      (blink == shown_blink_ || !shown_page_blinks_))
    return;
  shown_page_blinks_ = ShownPageBlinks();
  // A graphics page is coloured by a table of its values; a text page is drawn first.
  IndexedPage indexed;
  if (ShownIndexedPage(blink, indexed)) {
    std::array<uint32_t, 256> rgba;
    for (size_t value = 0; value < rgba.size(); ++value) rgba[value] = Rgba(indexed.colours[value]);
    MapPicture(indexed.pixels, indexed.width, indexed.height,
               [&rgba](uint8_t value) { return rgba[value]; });
  } else {
    const RenderedPage page = RenderShownPage(blink);
    MapPicture(page.rgb.data(), page.width, page.height, Rgba);
  }
  const std::string text = ShownPageText();
  WebShowPicture(rgba_.data(), kAspectWidth, kAspectHeight, text.c_str());
  shown_generation_ = generation;
  shown_blink_ = blink;
  has_page_ = true;
}

template <typename Pixel, typename Colour>
void WebHost::MapPicture(const Pixel* pixels, int width, int height, Colour colour) {
  // Scaled to 4:3 as ScaleTo4By3 does and coloured in one pass, a row shown twice copied.
  if (width != mapped_width_ || height != mapped_height_) {
    source_columns_.resize(kAspectWidth);
    source_rows_.resize(kAspectHeight);
    for (int x = 0; x < kAspectWidth; ++x)
      source_columns_[x] = NearestSource(x, width, kAspectWidth);
    for (int y = 0; y < kAspectHeight; ++y)
      source_rows_[y] = NearestSource(y, height, kAspectHeight);
    mapped_width_ = width;
    mapped_height_ = height;
  }
  rgba_.resize(static_cast<size_t>(kAspectWidth) * kAspectHeight);
  for (int y = 0; y < kAspectHeight; ++y) {
    uint32_t* line = rgba_.data() + static_cast<size_t>(y) * kAspectWidth;
    if (y > 0 && source_rows_[y] == source_rows_[y - 1]) {
      std::memcpy(line, line - kAspectWidth, kAspectWidth * sizeof(uint32_t));
      continue;
    }
    const Pixel* row = pixels + static_cast<size_t>(source_rows_[y]) * width;
    if (width == kAspectWidth) {
      for (int x = 0; x < kAspectWidth; ++x) line[x] = colour(row[x]);
    } else {
      for (int x = 0; x < kAspectWidth; ++x) line[x] = colour(row[source_columns_[x]]);
    }
  }
}

bool WebHost::TakeKeys() {
  bool any = false;
  for (int packed = WebTakeKey(); packed >= 0; packed = WebTakeKey()) {
    if (packed >= 0x10000) {
      // A click on the canvas's 4:3 picture (x * 1024 + y), as the pixel it shows.
      const int x = (packed - 0x10000) / 1024, y = (packed - 0x10000) % 1024;
      const VideoModeInfo* mode = FindVideoMode(CurrentVideoMode());
      if (!mode) continue;
      KeyStroke click;
      click.scan = kClickScan;
      click.x = static_cast<int16_t>(x * mode->width / kAspectWidth);
      click.y = static_cast<int16_t>(y * mode->height / kAspectHeight);
      PushKey(click);
      any = true;
      continue;
    }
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
    if (shown_page_blinks_) timeout = std::min(timeout, MillisecondsToBlinkChange(SinceStartMs()));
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

int64_t WebClock::UniversalMilliseconds() {
  return static_cast<int64_t>(std::floor(WebUniversalMilliseconds()));
}

int64_t WebClock::SteadyMilliseconds() {
  return static_cast<int64_t>(emscripten_get_now());
}

void WebClock::Sleep(int64_t milliseconds) {
  if (milliseconds > 0) WebWaitForKey(static_cast<int>(std::min<int64_t>(milliseconds, 1 << 30)));
}

namespace {

// The setup's name when `path` is one of the program's own folder ("night.ega", also written
// "./night.ega"); empty for a path elsewhere.
std::string SetupName(const std::string& path) {
  std::string_view name = path;
  if (name.starts_with("./")) name.remove_prefix(2);
  if (name.empty() || name.find('/') != std::string_view::npos) return {};
  return std::string(name);
}

bool IsOwnFolder(const std::string& folder) {
  return folder == "." || folder == "./";
}

}  // namespace

FileResult WebFileService::Read(const std::string& path, std::string& contents) {
  const std::string name = SetupName(path);
  if (name.empty()) return PosixFileService::Read(path, contents);
  contents.clear();
  const int size = WebReadSetup(name.c_str());
  if (size == -1) return FileResultFromErrno(ENOENT);
  if (size < 0) return FileResult{FileError::kOther, "the browser's storage could not be read"};
  contents.resize(static_cast<size_t>(size));
  WebTakeData(reinterpret_cast<uint8_t*>(contents.data()));
  return FileResult{};
}

FileResult WebFileService::Replace(const std::string& path, std::string_view contents) {
  const std::string name = SetupName(path);
  if (name.empty()) return PosixFileService::Replace(path, contents);
  switch (WebWriteSetup(name.c_str(), reinterpret_cast<const uint8_t*>(contents.data()),
                        static_cast<int>(contents.size()))) {
    case 0:
      return FileResult{};
    case 1:
      return FileResult{FileError::kFull, "the browser's storage for the page is full"};
    default:
      return FileResult{FileError::kFull, "the browser refused to store the file"};
  }
}

FileResult WebFileService::List(const std::string& folder, std::vector<FolderEntry>& entries) {
  if (!IsOwnFolder(folder)) return PosixFileService::List(folder, entries);
  entries.clear();
  const int size = WebListSetups();
  if (size < 0) return FileResult{FileError::kOther, "the browser's storage could not be read"};
  std::string text(static_cast<size_t>(size), '\0');
  WebTakeData(reinterpret_cast<uint8_t*>(text.data()));
  // One line a file: its name, a tab, its size.
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    const size_t tab = line.find('\t');
    if (tab != std::string_view::npos) {
      FolderEntry entry;
      entry.name = std::string(line.substr(0, tab));
      entry.size = std::strtoull(std::string(line.substr(tab + 1)).c_str(), nullptr, 10);
      entries.push_back(std::move(entry));
    }
    start = end + 1;
  }
  return FileResult{};
}

}  // namespace zq
