// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/almanac_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>
#include <vector>

#include "astro/calendar.h"
#include "core/program_state.h"
#include "menu/menu_bars.h"
#include "pc/host.h"
#include "pc/keyboard.h"

namespace zq {

namespace {

// Turns an almanac of two consecutive local days into three text rows and shows them over the
// chart until ESC. The key handler takes the local date from the chart's instant, has that day and
// the next computed, formats them and writes the rows. The second day is needed because the night
// runs past midnight into the next morning. The row builder works from its arguments alone, while
// place, date and key handling read the shared program state.
constexpr uint8_t kEscape = 27;
constexpr int16_t kSun = 1, kMoon = 10;

bool almanac_key_enabled = true;

const BodyDay* Find(const AlmanacDay& day, int16_t body) {
  for (const BodyDay& b : day.bodies)
    if (b.body == body) return &b;
  return nullptr;
}

std::string Clock(const std::vector<double>& list, const AlmanacDay& day) {
  // Just the first event of the list is shown, and dashes stand for a day without one.
  return list.empty() ? "--:--" : AlmanacClock(list[0], day);
}

// Whether a body is above its horizon at t, from the crossings of two days (and the first
// day's all-day state when it crosses in neither).
bool UpAt(const BodyDay& first, const BodyDay& second, double t) {
  std::vector<std::pair<double, bool>> crossings;  // time, rising
  for (const BodyDay* b : {&first, &second}) {
    for (double r : b->rises) crossings.push_back({r, true});
    for (double s : b->sets) crossings.push_back({s, false});
  }
  std::sort(crossings.begin(), crossings.end());
  // Crossings at exactly t count as past, because true sorts after false in the pair. The last
  // crossing up to t then gives the state, and before the first one the state is the opposite of
  // what that crossing brings. With a rise at 0.3 and a set at 0.8, t = 0.5 follows the rise, so
  // up; t = 0.1 precedes it, so down.
  const auto after = std::upper_bound(crossings.begin(), crossings.end(), std::pair{t, true});
  if (after != crossings.begin()) return std::prev(after)->second;
  if (after != crossings.end()) return !after->second;
  return first.all_day == AllDay::kUp;
}

std::string Padded(std::string text, int width) {
  // Resizing also cuts text that is too long, so a row never runs past the screen width.
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

}  // namespace

std::array<std::string, 3> AlmanacRowTexts(const Almanac& almanac, int zone_minutes, int width) {
  std::array<std::string, 3> rows;
  // With fewer than two days the rows come back empty and without padding.
  if (almanac.days.size() < 2) return rows;
  const AlmanacDay& today = almanac.days[0];
  const AlmanacDay& tomorrow = almanac.days[1];
  const bool wide = width >= 80;
  char text[128];

  // The Sun and the Moon.
  auto rise_set = [&](const BodyDay* b, bool with_transit) {
    if (b == nullptr) return std::string("--");
    // A body that stays up or down all day is settled first, since it has no rise or set to print;
    // its transit is added just on the wide screen.
    if (b->all_day != AllDay::kNo) {
      std::string s = b->all_day == AllDay::kUp ? "up all day" : "down all day";
      if (with_transit && wide && !b->transits.empty())
        s += ", transit " + Clock(b->transits, today);
      return s;
    }
    if (!wide) return Clock(b->rises, today) + "-" + Clock(b->sets, today);
    std::string s = "rise " + Clock(b->rises, today);
    if (with_transit) s += " transit " + Clock(b->transits, today);
    return s + " set " + Clock(b->sets, today);
  };
  const BodyDay* sun = Find(today, kSun);
  const BodyDay* moon = Find(today, kMoon);
  const double lit = moon != nullptr ? moon->illuminated : 0;
  if (wide) {
    std::snprintf(text, sizeof text, "Sun %s   Moon %s lit %.2f", rise_set(sun, true).c_str(),
                  rise_set(moon, false).c_str(), lit);
  } else {
    // The narrow row gives the lit part as a whole percentage: 0.456 becomes 46%.
    std::snprintf(text, sizeof text, "Sun %s Moon %s %d%%", rise_set(sun, false).c_str(),
                  rise_set(moon, false).c_str(), static_cast<int>(std::lround(lit * 100)));
  }
  rows[0] = text;

  // Twilight.
  auto twilight = [&](const Twilight& t) { return AlmanacTwilightText(t, today); };
  if (wide) {
    rows[1] = "Twilight  civil " + twilight(today.civil) + "  nautical " +
              twilight(today.nautical) + "  astronomical " + twilight(today.astronomical);
  } else {
    rows[1] = "Civil " + twilight(today.civil) + " Astro " + twilight(today.astronomical);
  }

  // The planets up at some time of the night.
  const BodyDay* sun_tomorrow = Find(tomorrow, kSun);
  std::string planets;
  if (sun != nullptr && sun_tomorrow != nullptr && sun->all_day == AllDay::kUp) {
    planets = wide ? "No night: the Sun stays up" : "No night";
  } else if (sun != nullptr && sun_tomorrow != nullptr) {
    // The night from the end of civil twilight (or sunset) to its beginning next morning.
    const double dusk = today.civil.end      ? *today.civil.end
                        : !sun->sets.empty() ? sun->sets[0]
                                             : today.start;
    const double dawn = tomorrow.civil.begin           ? *tomorrow.civil.begin
                        : !sun_tomorrow->rises.empty() ? sun_tomorrow->rises[0]
                                                       : tomorrow.start + 1;
    planets = wide ? "Up tonight:" : "Up:";
    for (int16_t body = 2; body <= 8; ++body) {
      const BodyDay* a = Find(today, body);
      const BodyDay* b = Find(tomorrow, body);
      if (a == nullptr || b == nullptr) continue;
      // Being up at dusk or rising before dawn covers every case, as a body down at dusk can only
      // appear by rising.
      bool up = UpAt(*a, *b, dusk);
      for (const auto* list : {&a->rises, &b->rises})
        for (double t : *list) up = up || (t > dusk && t < dawn);
      if (!up) continue;
      const std::string name = AlmanacBodyName(body);
      planets += " " + (wide ? name : name.substr(0, 3));
    }
  }
  if (wide) {
    const std::string date_zone = std::to_string(today.year) + "-" + (today.month < 10 ? "0" : "") +
                                  std::to_string(today.month) + "-" + (today.day < 10 ? "0" : "") +
                                  std::to_string(today.day) + " " + AlmanacZoneName(zone_minutes) +
                                  "  ESC";
    // The date and zone are pushed to the right edge: 40 and 25 characters on 80 columns leave a
    // gap of 15. At least one blank stays, and an overlong row loses its end when it is cut to the
    // width.
    const int gap = width - static_cast<int>(planets.size() + date_zone.size());
    planets += std::string(static_cast<std::size_t>(std::max(gap, 1)), ' ') + date_zone;
  }
  rows[2] = planets;
  for (std::string& row : rows) row = Padded(row, width);
  return rows;
}

ZoneOffsetAt ZoneOffsetsOf(const TimeZone& zone) {
  // The zone is captured by value because the returned function outlives the reference passed in.
  return [zone](double ut_jd) {
    constexpr double kUnixEpochJd = 2440587.5;
    return ZoneOffsetMinutes(zone, std::llround((ut_jd - kUnixEpochJd) * 86400));
  };
}

AlmanacPlace ChartAlmanacPlace() {
  return {latitude * 180 / std::numbers::pi, -longitude * 180 / std::numbers::pi};
}

double ChartLocalDate(int& year, int& month, int& day) {
  const int zone = ZoneTotalMinutes();
  const double local = instant_ut_jd + zone / 1440.0;
  // Julian days begin at noon, so the half-day shift finds the midnight before: local 2451545.53
  // gives 2451545.5.
  const double date_jd = std::floor(local + 0.5) - 0.5;
  double y = 0, m = 0, d = 0;
  CalendarDate(date_jd, y, m, d);
  year = static_cast<int>(y);
  month = static_cast<int>(m);
  // The small addition keeps a day that comes out a hair under a whole number from dropping to the
  // day before.
  day = static_cast<int>(std::floor(d + 1e-9));
  return date_jd - zone / 1440.0;
}

double ChartLocalDayStart() {
  int y = 0, m = 0, d = 0;
  return ChartLocalDate(y, m, d);
}

void EnableAlmanacKey(bool enabled) {
  almanac_key_enabled = enabled;
}

bool TakeAlmanacKey() {
  if (!almanac_key_enabled) return false;
  // The key is only peeked at until it proves to be A, so other keys stay waiting for their own
  // handlers.
  const KeyStroke key = PeekKey();
  if (key.character != 'A' && key.character != 'a') return false;
  ReadKey();
  const int zone = ZoneTotalMinutes();
  int y = 0, m = 0, d = 0;
  ChartLocalDate(y, m, d);
  const Almanac almanac =
      ComputeAlmanac(ChartAlmanacPlace(), y, m, d, 2, ZoneOffsetsOf({zone, zone_name}));
  const int width = MenuLastColumn() + 1;
  const auto rows = AlmanacRowTexts(almanac, zone, width);
  for (int i = 0; i < 3; ++i) MenuWriteAt(22 + i, 0, rows[static_cast<std::size_t>(i)]);
  // Keys other than ESC are read and dropped here; the shutdown test lets the program end without
  // ESC.
  while (ReadKey().character != kEscape && !ShutdownRequested()) {
  }
  return true;
}

}  // namespace zq
