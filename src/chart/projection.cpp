#include "chart/projection.h"

#include <cmath>
#include <numbers>

#include "astro/angles.h"
#include "chart/chart_rounding.h"
#include "core/program_state.h"

namespace zq {

namespace {

constexpr double kPi = std::numbers::pi;

struct ScreenGeometry {
  int16_t mode;
  int16_t width, height;
  int16_t centre_x, centre_y;
  int16_t radius;
  int16_t disc;
  long double aspect;
  std::array<int16_t, 16> colours;
};

// Pixel aspects as held in a 40-bit mantissa: 0.92 and 0.46 come out a little large.
constexpr long double kAspect092 = 0.9200000000000728L;
constexpr long double kAspect046 = 0.4600000000000364L;

constexpr ScreenGeometry kGeometries[] = {
    {4, 320, 200, 160, 100, 100, 6, kAspect092, {0, 1, 3, 1, 2, 2, 2, 1, 2, 1, 3, 1, 2, 1, 3, 3}},
    {6, 640, 200, 320, 100, 200, 8, kAspect046, {0, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1}},
    {14,
     640,
     200,
     320,
     100,
     200,
     8,
     kAspect046,
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    {15, 640, 350, 320, 175, 230, 8, 0.75L, {0, 5, 5, 5, 5, 5, 5, 5, 1, 5, 5, 5, 5, 5, 5, 5}},
    {16, 640, 350, 320, 175, 230, 8, 0.75L, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
};

}  // namespace

void SetScreenGeometry() {
  for (const ScreenGeometry& g : kGeometries) {
    if (g.mode != screen_mode) continue;
    screen_width = g.width;
    screen_height = g.height;
    chart_centre_x = g.centre_x;
    chart_centre_y = g.centre_y;
    chart_radius = g.radius;
    disc_radius = g.disc;
    pixel_aspect = g.aspect;
    colour_map = g.colours;
  }
  if (scale_shade == 2) {
    scale_colour = colour_map[7];
  } else if (scale_shade == 1) {
    scale_colour = colour_map[8];
  }
  sin_latitude = std::sin(latitude);
  cos_latitude = std::cos(latitude);
}

bool ProjectObject(int16_t& x, int16_t& y) {
  const double hour_angle = kPi * local_sidereal_time / 12 - object_ra;
  sin_object_dec = std::sin(object_dec);
  cos_object_dec = std::cos(object_dec);
  sin_hour_angle = std::sin(hour_angle);
  cos_hour_angle = std::cos(hour_angle);
  cos_zenith_distance =
      sin_latitude * sin_object_dec + cos_latitude * cos_object_dec * cos_hour_angle;
  zenith_distance = ArcCos(cos_zenith_distance);
  sin_zenith_distance = std::sin(zenith_distance);

  double azimuth;
  if (std::fabs(sin_zenith_distance) < 1e-15) {
    azimuth = 0;
  } else if (std::fabs(cos_latitude) < 1e-15) {
    azimuth = sin_latitude > 0 ? hour_angle : kPi - hour_angle;
  } else {
    const double q =
        (sin_object_dec - sin_latitude * cos_zenith_distance) / sin_zenith_distance / cos_latitude;
    azimuth = kPi - ArcCos(q);
    if (sin_hour_angle < 0) azimuth = -azimuth;
  }
  object_azimuth = azimuth;

  const double r = chart_radius * (2 * zenith_distance / kPi) * magnification;
  const double o = chart_radius * (2 * centre_altitude / kPi - 1) * magnification;
  const double turn = azimuth - centre_azimuth;
  int16_t dx = 0, dy = 0;
  if (!NearestInt16(r * std::sin(turn), dx)) return false;
  if (!NearestInt16(pixel_aspect * (r * std::cos(turn) + o), dy)) return false;
  const int32_t px = chart_centre_x + int32_t{dx};
  const int32_t py = chart_centre_y - int32_t{dy};
  if (px < -32768 || px > 32767 || py < -32768 || py > 32767) return false;
  x = static_cast<int16_t>(px);
  y = static_cast<int16_t>(py);
  return true;
}

}  // namespace zq
