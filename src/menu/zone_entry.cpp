// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/zone_entry.h"

#include <cmath>
#include <cstdio>

#include "core/program_state.h"
#include "menu/menu_bars.h"
#include "pc/time_zone.h"

namespace zq {

namespace {

constexpr int kZoneItem = 4;
constexpr int kZoneRow = 24;
// The whole-hour field keeps the classic width; the text and the local time follow it.
constexpr int kClassicWidth = 3;
constexpr int kTextWidth = 20;

int FieldColumn() {
  return MenuWideForm() ? 23 : 12;
}

// Writes `text` from `column` on the zone row, cut at the bar's last column.
void WriteZoneText(int column, const std::string& text) {
  const int room = MenuLastColumn() + 1 - column;
  if (room <= 0) return;
  MenuWriteAt(kZoneRow, column, text.substr(0, static_cast<std::size_t>(room)));
}

bool TextKey(uint8_t c) {
  return c == '.' || c == ':' || c == '/' || c == '+' || c == '_' || (c >= 'A' && c <= 'Z') ||
         (c >= 'a' && c <= 'z');
}

// The chart's time of day in the zone of the settings block, "HH:MM".
std::string LocalTimeText(int offset_minutes) {
  const double ut_minutes = (obs_hour * 60 + obs_minute) + obs_second / 60;
  if (!std::isfinite(ut_minutes)) return "";
  double local = std::fmod(std::floor(ut_minutes) + offset_minutes, 1440.0);
  if (local < 0) local += 1440;
  const int whole = static_cast<int>(local);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
  return text;
}

}  // namespace

bool ZoneFieldSelected() {
  return menu_bar == kTimeBar && sub_item == kZoneItem;
}

bool ZoneTextActive() {
  return ZoneFieldSelected() && !entry_name.empty();
}

bool ZoneKey(uint8_t character) {
  if (!ZoneFieldSelected()) return false;
  if (!ZoneTextActive()) {
    if (!TextKey(character)) return false;
    // The digits typed so far (and a minus sign before them) begin the text.
    if (entry_made == 1) {
      entry_name =
          (entry_value == 0 && entry_positive == 0 ? "-" : "") + std::to_string(entry_value);
    } else if (entry_positive == 0) {
      entry_name = "-";
    }
  }
  if (character == 8) {
    if (!entry_name.empty()) entry_name.pop_back();
  } else if (character > 32 && character < 127 && entry_name.size() < kZoneTextLength) {
    entry_name += static_cast<char>(character);
  }
  entry_made = entry_name.empty() ? 0 : 1;
  if (entry_name.empty()) {
    entry_value = 0;
    entry_positive = 1;
  }
  ShowZoneField(entry_name.empty() ? std::string(kClassicWidth, ' ') : entry_name);
  return true;
}

bool ApplyZoneText() {
  if (!ZoneTextActive()) return false;
  TimeZone zone;
  std::string why;
  if (ParseTimeZone(entry_name, ChartInstantSeconds(), zone, why)) {
    setup_values.zone_name = zone.name;
    SplitZoneMinutes(zone.offset_minutes, setup_values.time_zone, setup_values.zone_minutes);
  }
  return true;
}

void ShowZoneField(const std::string& typed) {
  if (setup_values.start_now == 0) return;
  const SetupValues& v = setup_values;
  int offset = v.time_zone * 60 + v.zone_minutes;
  if (!v.zone_name.empty())
    offset = ZoneOffsetMinutes(TimeZone{offset, v.zone_name}, ChartInstantSeconds());
  std::string field = typed;
  if (field.empty()) {
    field = v.zone_minutes == 0 && v.zone_name.empty()
                ? FormatFieldValue(v.time_zone, kClassicWidth)
                : ZoneOffsetText(offset);
  }
  std::string info;
  // The classic program's field shows the whole hours only.
  if (typed.empty() && classic_program == 0) {
    info = "local " + LocalTimeText(offset);
    if (!v.zone_name.empty()) info += " " + std::string(v.zone_name);
  }
  field.resize(std::max<std::size_t>(field.size(), kClassicWidth) + 1, ' ');
  WriteZoneText(FieldColumn(), field + info + std::string(kTextWidth + 12, ' '));
}

}  // namespace zq
