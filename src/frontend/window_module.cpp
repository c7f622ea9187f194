// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/window_module.h"

#include <dlfcn.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <utility>

#include "frontend/commands.h"
#include "pc/video.h"

namespace zq {

namespace {

constexpr char kModuleName[] = "zodique-window.so";

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// The libraries below SDL's video start do two costly things this program does not need.
// - The X input method of a UTF-8 locale reads the locale's whole table of compose sequences
//   (half a megabyte, some 12 ms) for the dead keys and the compose key. The program takes only
//   printable ASCII characters, and every sequence that gives one is also in the Latin-1 table
//   (a fortieth of the size), so that table is read instead, unless XCOMPOSEFILE or the user's
//   ~/.XCompose names one. Characters of the layout, AltGr ones included, come from the key
//   map and are not touched.
// - Without a session bus address, the bus library would try to start a bus through the X
//   display (autolaunch), which fails on a display without one after some milliseconds; when
//   no session bus is known, the address is set to one that refuses at once.
// Set here, before the opening thread starts, as the environment is not changed while other
// threads read it.
void PrepareVideoStart() {
  const char* home = std::getenv("HOME");
  constexpr const char* kLatin1Compose = "/usr/share/X11/locale/iso8859-1/Compose";
  if (!IsSet("XCOMPOSEFILE") && !(home && FileExists(std::string(home) + "/.XCompose")) &&
      !IsSet("XLOCALEDIR") && FileExists(kLatin1Compose))
    ::setenv("XCOMPOSEFILE", kLatin1Compose, 0);
  if (!IsSet("DBUS_SESSION_BUS_ADDRESS")) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!(runtime && *runtime && FileExists(std::string(runtime) + "/bus")))
      ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  }
}

// The module's path beside the program in its build tree or in LIBDIR/zodique; empty when
// neither holds it.
std::string ModulePath() {
  const std::string exe_dir = ExecutableDirectory();
  if (exe_dir.empty()) return "";
  for (const std::string& candidate :
       {exe_dir + "/" + kModuleName, exe_dir + "/" + ZODIQUE_WINDOW_FROM_BIN + "/" + kModuleName})
    if (::access(candidate.c_str(), R_OK) == 0) return candidate;
  return "";
}

// Loads the module and opens the window (on the opening thread); `loaded` is set once the
// module and its libraries are in.
Host* LoadAndOpen(const std::string& path, std::string& error, std::atomic<bool>& loaded) {
  // Kept loaded to the end: the host's code lives there. The functions of the module and of
  // its fifty libraries are bound as they are first called, not all of them before the window
  // can open (binding them all takes a third of the loading).
  void* module = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  loaded.store(true, std::memory_order_release);
  loaded.notify_all();
  if (!module) {
    const char* cause = ::dlerror();
    error = std::string("cannot load the window: ") + (cause ? cause : path);
    return nullptr;
  }
  const auto open = reinterpret_cast<OpenWindowEntry>(::dlsym(module, kOpenWindowEntryName));
  if (!open) {
    error = "cannot load the window: " + path + " has no " + kOpenWindowEntryName;
    return nullptr;
  }
  return open(error);
}

// The host while the window opens on its own thread, and the window's host after.
class OpeningWindowHost : public Host {
 public:
  OpeningWindowHost(const std::string& path, std::function<void(const std::string&)> failed)
      : failed_(std::move(failed)) {
    // SDL's keyboard start sets the process's locale for a moment; the program's own thread
    // keeps the "C" locale it always runs in meanwhile, so no number it reads or writes changes.
    c_locale_ = ::newlocale(LC_ALL_MASK, "C", nullptr);
    if (c_locale_) ::uselocale(c_locale_);
    opener_ = std::thread([this, path] {
      host_.reset(LoadAndOpen(path, error_, loaded_));
      done_.store(true, std::memory_order_release);
      done_.notify_all();
    });
    // Mapping the module's fifty libraries and the program's first work get in each other's
    // way (each mapping waits for the other thread's page faults), so the program waits for
    // the libraries and then starts while SDL's video starts, which waits mostly for the X
    // server.
    loaded_.wait(false, std::memory_order_acquire);
  }
  OpeningWindowHost(const OpeningWindowHost&) = delete;
  OpeningWindowHost& operator=(const OpeningWindowHost&) = delete;
  ~OpeningWindowHost() override {
    if (opener_.joinable()) opener_.join();
    host_.reset();
    RestoreLocale();
  }

  // Nothing is shown before the window is open.
  void Present() override {
    if (!open_ && done_.load(std::memory_order_acquire)) Finish();
    if (open_) host_->Present();
  }
  void Pump() override {
    Finish();
    host_->Pump();
  }
  void Wait(int max_ms) override {
    Finish();
    host_->Wait(max_ms);
  }

 private:
  // Waits for the window; on failure calls `failed_`. The page the window is to show first is
  // rendered meanwhile (the window's first picture then needs only to be drawn), and the wait
  // ends as the window is open, not when its thread has ended.
  void Finish() {
    if (open_) return;
    if (!done_.load(std::memory_order_acquire)) RenderShownPageAhead(true);
    done_.wait(false, std::memory_order_acquire);
    RestoreLocale();
    if (!host_) {
      failed_(error_);
      std::abort();  // `failed_` does not return
    }
    open_ = true;
  }
  void RestoreLocale() {
    if (!c_locale_) return;
    ::uselocale(LC_GLOBAL_LOCALE);
    ::freelocale(c_locale_);
    c_locale_ = nullptr;
  }

  std::function<void(const std::string&)> failed_;
  std::unique_ptr<Host> host_;
  std::string error_;
  std::atomic<bool> loaded_{false};
  std::atomic<bool> done_{false};
  bool open_ = false;
  locale_t c_locale_ = nullptr;
  std::thread opener_;
};

}  // namespace

std::unique_ptr<Host> StartWindowHost(std::string& error,
                                      std::function<void(const std::string&)> failed) {
  // Without a display server SDL would fall back to drawing nowhere; that is no window. A
  // driver named in SDL_VIDEODRIVER (a console, a test setup) is taken as asked for.
  if (!IsSet("SDL_VIDEODRIVER") && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
    error = "no display for the window (DISPLAY and WAYLAND_DISPLAY are not set)";
    return nullptr;
  }
  const std::string path = ModulePath();
  if (path.empty()) {
    error = std::string("this installation has no window (") + kModuleName + " is missing)";
    return nullptr;
  }
  PrepareVideoStart();
  return std::make_unique<OpeningWindowHost>(path, std::move(failed));
}

}  // namespace zq
