#include "frontend/host_support.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "core/numeric.h"
#include "core/program_state.h"
#include "pc/clock.h"
#include "pc/screen_types.h"
#include "pc/time_zone.h"
#include "settings/first_start.h"
#include "settings/setup_file.h"

namespace zq {

RenderedPage ScaleTo4By3(const RenderedPage& page) {
  RenderedPage out;
  out.width = kAspectWidth;
  out.height = kAspectHeight;
  out.rgb.assign(static_cast<size_t>(out.width) * out.height, 0);
  if (page.width <= 0 || page.height <= 0) return out;
  for (int y = 0; y < out.height; ++y) {
    const int sy = static_cast<int>(static_cast<int64_t>(y) * page.height / out.height);
    for (int x = 0; x < out.width; ++x) {
      const int sx = static_cast<int>(static_cast<int64_t>(x) * page.width / out.width);
      out.rgb[static_cast<size_t>(y) * out.width + x] =
          page.rgb[static_cast<size_t>(sy) * page.width + sx];
    }
  }
  return out;
}

bool BlinkVisibleAt(double ms) {
  return static_cast<int64_t>(ms / kBlinkPhaseMs) % 2 == 0;
}

int MillisecondsToBlinkChange(double ms) {
  return std::max(1, static_cast<int>(std::ceil(kBlinkPhaseMs - std::fmod(ms, kBlinkPhaseMs))));
}

void StartHeadlessClock(const std::optional<CivilDateTime>& clock) {
  if (!clock) {
    SetFakeClockMilliseconds(SystemClock().UniversalMilliseconds());
    return;
  }
  // The computer's local time: its universal time by the offset of the computer's zone then
  // (looked up twice, so that a time just after a change of offset finds the right one).
  std::tm local{};
  local.tm_year = clock->date.year - 1900;
  local.tm_mon = clock->date.month - 1;
  local.tm_mday = clock->date.day;
  local.tm_hour = clock->time.hour;
  local.tm_min = clock->time.minute;
  local.tm_sec = clock->time.second;
  const int64_t as_universal = timegm(&local);
  int64_t seconds = as_universal - SystemZoneOffsetMinutes(as_universal) * 60;
  seconds = as_universal - SystemZoneOffsetMinutes(seconds) * 60;
  SetFakeClockMilliseconds(seconds * 1000);
}

std::string ShownPageText() {
  std::string text;
  const int page = ShownPage();
  for (int row = 0; row < TextRows(); ++row) {
    std::string line;
    for (int col = 0; col < TextColumns(); ++col) {
      const uint8_t c = ReadTextCell(page, row, col).character;
      if (c >= 32 && c <= 126)
        line += static_cast<char>(c);
      else if ((c >= 176 && c <= 178) || (c >= 219 && c <= 223))
        line += '#';
      else
        line += '?';
    }
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += '\n';
  }
  return text;
}

namespace {

std::string AngleLine(const char* keyword, double degrees) {
  int16_t whole = 0, minutes = 0, seconds = 0;
  SplitDegrees(degrees, whole, minutes, seconds);
  return std::string(keyword) + " " + std::to_string(whole) + " " + std::to_string(minutes) + " " +
         std::to_string(seconds) + "\n";
}

}  // namespace

int16_t ScalesShade(const Options& options, int16_t screen_mode, int16_t shade) {
  if (options.scale_shade) return *options.scale_shade;
  const ScreenType* type = FindScreenType(screen_mode);
  if (shade != 2 && type != nullptr && type->colour_map[8] == type->colour_map[0]) return 2;
  return shade;
}

std::string ChartOptionSetupLines(const Options& options) {
  std::string lines;
  if (options.latitude_north_degrees)
    lines += AngleLine("latitude=", *options.latitude_north_degrees);
  // The settings count longitude positive towards the west.
  if (options.longitude_east_degrees)
    lines += AngleLine("longitude=", -*options.longitude_east_degrees);
  if (options.screen_mode) lines += std::string(ScreenTypeKeyword(*options.screen_mode)) + "\n";
  if (options.centre_altitude_degrees || options.centre_azimuth_degrees) {
    const double altitude = options.centre_altitude_degrees.value_or(setup_values.centre_altitude);
    const double azimuth = options.centre_azimuth_degrees.value_or(setup_values.centre_azimuth);
    lines += "centre= " + std::to_string(RoundClamp(altitude, 0, 90)) + " " +
             std::to_string(RoundClamp(azimuth, -180, 180)) + "\n";
  }
  if (options.magnification) {
    char text[40];
    std::snprintf(text, sizeof text, "magnification= %.6g\n", *options.magnification);
    lines += text;
  }
  if (options.scales) {
    const int16_t screen = options.screen_mode.value_or(setup_values.screen_type);
    lines += ScalesShade(options, screen, setup_values.scale_shade) == 2 ? "scales=on light\n"
                                                                         : "scales=on dark\n";
  }
  return lines;
}

bool ApplyFirstStart(const Options& options) {
  if (LastSetupLoad() != SetupLoad::kAbsent || (classic_program == 1 && !options.first_start) ||
      options.latitude_north_degrees || options.longitude_east_degrees || options.screen_mode)
    return false;
  ApplyFirstStartSetup(options.zone ? options.zone->name : "");
  return true;
}

void ApplyZoneOption(const Options& options) {
  if (!options.zone) return;
  setup_values.zone_name = options.zone->name;
  SplitZoneMinutes(options.zone->offset_minutes, setup_values.time_zone, setup_values.zone_minutes);
}

void ApplyChartOptionsToSetup(const Options& options) {
  const std::string lines = ChartOptionSetupLines(options);
  if (lines.empty() && !options.zone) return;
  ReadSetup(lines);
  ApplyZoneOption(options);
  ApplySetupValues();
}

}  // namespace zq
