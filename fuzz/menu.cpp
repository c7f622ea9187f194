// SPDX-License-Identifier: GPL-3.0-or-later
// Any sequence of keys into the command menu, from any starting state and working settings.
//
// The first bytes choose the working settings and the bar and item to start from (reached by
// the keys a user would press); every later byte is one keystroke. After every key the menu
// state must be one the menu can be in, and every field of setup_values must hold a value its
// entry accepts or one taken from the working settings when the menu was opened. FILE SAVE
// writes only into a scratch directory, emptied for each input.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <set>
#include <vector>

#include "chart/projection.h"
#include "core/program_state.h"
#include "fuzz_support.h"
#include "menu/key_input.h"
#include "menu/zone_entry.h"
#include "pc/clock.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/video.h"
#include "settings/setup_file.h"

namespace {

using namespace zq;

constexpr double kDegree = std::numbers::pi / 180;

// Items of each sub-bar (menu_bar 2..9) and the main item that opens it.
constexpr int kSubItems[10] = {0, 0, 8, 4, 3, 1, 6, 2, 2, 2};
constexpr int kMainItemOf[10] = {0, 0, 1, 2, 4, 5, 7, 8, 9, 10};

// The keys that matter most come from the low bytes (the editing keys 8, 9 and 13 as
// themselves); every other byte is its own character.
KeyStroke KeyOfByte(uint8_t b) {
  static const uint8_t kLow[15] = {27, 13, 9, 9, 32, 8, '-', '.', 8, 9, '0', '5', '9', 13, 'a'};
  if (b >= 16) return KeyForCharacter(b);
  if (b == 15) return KeyStroke{0, 0x48};  // an arrow key: no character
  return KeyForCharacter(kLow[b]);
}

// The values each field held when the menu was opened (any opening of this input): taken from
// the working settings, they count as accepted whatever they are.
struct Captured {
  std::vector<SetupValues> openings;
  template <typename F>
  bool Any(F same) const {
    for (const SetupValues& v : openings)
      if (same(v)) return true;
    return false;
  }
};

bool InRange(int value, int low, int high) {
  return value >= low && value <= high;
}

void CheckMenuState() {
  ZQ_FUZZ_CHECK(menu_bar <= 9);
  ZQ_FUZZ_CHECK(main_item <= 10);
  ZQ_FUZZ_CHECK(menu_closed == (menu_bar == 0 ? 1 : 0));
  if (menu_bar >= 2) {
    ZQ_FUZZ_CHECK(sub_item < kSubItems[menu_bar]);
    ZQ_FUZZ_CHECK(main_item == kMainItemOf[menu_bar]);
  }
  ZQ_FUZZ_CHECK(file_read_mode <= 1);
  // A file name has at most 12 characters; a zone typed as text kZoneTextLength.
  ZQ_FUZZ_CHECK(entry_name.size() <= (ZoneFieldSelected() ? kZoneTextLength : 12));
  ZQ_FUZZ_CHECK(entry_made <= 1 && entry_point <= 1 && entry_positive <= 1);
  ZQ_FUZZ_CHECK(name_count >= 0 && name_count <= kMaxNames);
}

void CheckSetupValues(const Captured& c) {
  const SetupValues& v = setup_values;
#define ZQ_FIELD_OK(field, low, high)          \
  ZQ_FUZZ_CHECK(InRange(v.field, low, high) || \
                c.Any([&](const SetupValues& o) { return o.field == v.field; }))
  ZQ_FIELD_OK(interval, 0, 999);
  ZQ_FIELD_OK(year, -9999, 9999);
  ZQ_FIELD_OK(month, 0, 12);
  ZQ_FIELD_OK(day, 0, 31);
  ZQ_FIELD_OK(time_zone, -12, 14);  // beyond 12 as text: +14, +12:45
  ZQ_FIELD_OK(zone_minutes, -59, 59);
  ZQ_FIELD_OK(hour, 0, 23);
  ZQ_FIELD_OK(minute, 0, 59);
  ZQ_FIELD_OK(second, 0, 59);
  ZQ_FIELD_OK(step_days, -999, 9999);
  ZQ_FIELD_OK(step_hours, -23, 23);
  ZQ_FIELD_OK(step_minutes, -59, 59);
  ZQ_FIELD_OK(centre_altitude, -90, 90);
  ZQ_FIELD_OK(centre_azimuth, -359, 359);
  ZQ_FIELD_OK(latitude_degrees, -90, 90);
  ZQ_FIELD_OK(latitude_minutes, -59, 59);
  ZQ_FIELD_OK(latitude_seconds, -59, 59);
  ZQ_FIELD_OK(longitude_degrees, -180, 180);
  ZQ_FIELD_OK(longitude_minutes, -59, 59);
  ZQ_FIELD_OK(longitude_seconds, -59, 59);
  ZQ_FIELD_OK(ega_memory_k, 0, 256);
  // The star limits hang on each other: the brightest lies below the dimmest.
  int highest_dimmest = 8, lowest_brightest = -5;
  for (const SetupValues& o : c.openings) {
    highest_dimmest = std::max<int>(highest_dimmest, o.dimmest);
    lowest_brightest = std::min<int>(lowest_brightest, o.brightest);
  }
  ZQ_FIELD_OK(brightest, -5, highest_dimmest - 1);
  ZQ_FIELD_OK(dimmest, lowest_brightest + 1, 8);
#undef ZQ_FIELD_OK
  // A typed magnification has at most one decimal and lies in 0.1..100.
  const double tenths = v.magnification * 10;
  ZQ_FUZZ_CHECK((v.magnification >= 0.1 - 1e-12 && v.magnification <= 100 &&
                 std::fabs(tenths - std::nearbyint(tenths)) < 1e-9) ||
                c.Any([&](const SetupValues& o) { return o.magnification == v.magnification; }));
  // Toggles hold only their own values.
  ZQ_FUZZ_CHECK(v.start_now <= 1 && v.autorepeat <= 1 && v.scales <= 1);
  ZQ_FUZZ_CHECK(v.scale_shade == 1 || v.scale_shade == 2);
  ZQ_FUZZ_CHECK(v.screen_type == 4 || v.screen_type == 6 || v.screen_type == 14 ||
                v.screen_type == 15 || v.screen_type == 16);
}

// Hands the menu one key each time it has none, checking the state the previous key left;
// when the keys are used up it asks the program to end, as a scripted run does.
class KeyFeeder : public Host {
 public:
  KeyFeeder(const uint8_t* keys, size_t count) : keys_(keys), count_(count) {}
  void Present() override {}
  void Pump() override {
    Check();
    if (next_ < count_) {
      PushKey(KeyOfByte(keys_[next_++]));
    } else {
      RequestShutdown();
    }
  }
  void Wait(int) override { Pump(); }
  bool Done() const { return next_ >= count_; }
  void Check() {
    if (previous_bar_ == 0 && menu_bar == 1) captured_.openings.push_back(setup_values);
    previous_bar_ = menu_bar;
    CheckMenuState();
    if (menu_bar != 0) CheckSetupValues(captured_);
  }

 private:
  const uint8_t* keys_;
  size_t count_;
  size_t next_ = 0;
  uint8_t previous_bar_ = 0;
  Captured captured_;
};

// The keys that open `bar` (2..9) from the closed menu and select `item` in it.
std::vector<uint8_t> KeysToReach(int bar, int item) {
  std::vector<uint8_t> keys = {0};  // ESC
  if (bar <= 0) return {};
  if (bar == 1) {
    for (int i = 0; i < item % 11; ++i) keys.push_back(2);  // TAB
    return keys;
  }
  for (int i = 0; i < kMainItemOf[bar]; ++i) keys.push_back(2);
  keys.push_back(1);  // CR
  for (int i = 0; i < item; ++i) keys.push_back(2);
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::ScratchDirectory scratch("menu");
  const fuzz::InDirectory inside(scratch.path());
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(scratch.path(), ignored)) {
    std::filesystem::remove_all(entry.path(), ignored);
  }

  fuzz::Choices in(data, size);
  ResetProgramState();
  ClearKeys();
  ClearShutdownRequest();
  SetFakeClock(2003, 4, 5, 6, 7, 8);
  SetDefaultSetup();
  ApplySetupValues();

  // Working settings as a chart may run with them.
  static constexpr int16_t kModes[] = {4, 6, 14, 15, 16};
  const uint8_t flags = in.Byte();
  clock_mode = flags & 1;
  autorepeat = (flags >> 1) & 1;
  scales_on = (flags >> 2) & 1;
  scale_shade = (flags & 8) ? 2 : 1;
  screen_mode = kModes[in.Byte() % 5];
  if (flags & 16) {
    latitude = in.Real(-90, 90) * kDegree;
    longitude = in.Real(-180, 180) * kDegree;
    centre_altitude = in.Real(0, 90) * kDegree;
    centre_azimuth = in.Real(-180, 180) * kDegree;
    magnification = in.Real(0.1, 100);
    obs_year = in.Integer(-4000, 4000);
    time_zone = static_cast<int16_t>(in.Integer(-12, 12));
    redraw_interval = static_cast<int16_t>(in.Integer(0, 999));
  }
  SetScreenGeometry();
  SetVideoMode(screen_mode);
  const int bar = in.Byte() % 10;
  const int item = in.Byte() % 11;
  InitMenu();

  std::vector<uint8_t> keys = KeysToReach(bar, bar >= 2 ? item % kSubItems[bar] : item);
  keys.insert(keys.end(), in.Rest(), in.Rest() + in.Remaining());

  KeyFeeder feeder(keys.data(), keys.size());
  SetHost(&feeder);
  // The menu returns each time it is closed; the next key opens it again (or is ignored).
  do {
    MenuKeyLoop();
  } while (!feeder.Done() && !ShutdownRequested());
  feeder.Check();
  SetHost(nullptr);
  ClearShutdownRequest();
  return 0;
}
