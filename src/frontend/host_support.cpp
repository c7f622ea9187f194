#include "frontend/host_support.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "core/numeric.h"
#include "core/program_state.h"
#include "pc/clock.h"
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
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    SetFakeClock(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                 local.tm_sec);
    return;
  }
  SetFakeClock(clock->date.year, clock->date.month, clock->date.day, clock->time.hour,
               clock->time.minute, clock->time.second);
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
  if (options.scales)
    lines += setup_values.scale_shade == 2 ? "scales=on light\n" : "scales=on dark\n";
  return lines + ChartExtrasSetupLines(options);
}

std::string ChartExtrasSetupLines(const Options& options) {
  std::string lines;
  if (options.constellations) lines += "constellations=on\n";
  if (options.constellation_names) lines += "names=on\n";
  if (options.boundaries) lines += "boundaries=on\n";
  if (options.labels) {
    char text[40];
    std::snprintf(text, sizeof text, "labels= %.6g\n", *options.labels);
    lines += text;
  }
  if (options.compass) lines += "compass=on\n";
  return lines;
}

void ApplyChartOptionsToSetup(const Options& options) {
  const std::string lines = ChartOptionSetupLines(options);
  if (lines.empty()) return;
  ReadSetup(lines);
  ApplySetupValues();
}

}  // namespace zq
