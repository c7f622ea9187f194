// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/projection.h"

#include <cmath>
#include <numbers>

#include "astro/angles.h"
#include "chart/chart_rounding.h"
#include "core/program_state.h"
#include "pc/screen_types.h"

namespace zq {

namespace {

// Turns equatorial places into chart pixels. SetScreenGeometry must run first, and again after a
// change of screen mode, scale shade or latitude, because ProjectObject reads what it stores in
// the program state. Each projection leaves its angles there as well, for BrightLimbAngle to use
// before the next one overwrites them.
constexpr double kPi = std::numbers::pi;

}  // namespace

void SetScreenGeometry() {
  if (const ScreenType* type = FindScreenType(screen_mode)) {
    screen_width = type->width;
    screen_height = type->height;
    chart_centre_x = type->chart_centre_x;
    chart_centre_y = type->chart_centre_y;
    chart_radius = type->chart_radius;
    disc_radius = type->disc_radius;
    pixel_aspect = type->pixel_aspect;
    colour_map = type->colour_map;
  }
  // Comes after colour_map is set, since it reads from it; any other shade keeps the previous
  // scale_colour.
  if (scale_shade == 2) {
    scale_colour = colour_map[7];
  } else if (scale_shade == 1) {
    scale_colour = colour_map[8];
  }
  sin_latitude = std::sin(latitude);
  cos_latitude = std::cos(latitude);
}

bool ProjectObject(int16_t& x, int16_t& y) {
  // Sidereal time is in hours, 12 of them making pi radians.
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
  // At the zenith the radius vanishes, so any azimuth serves and the division by the sine is
  // avoided.
  if (std::fabs(sin_zenith_distance) < 1e-15) {
    azimuth = 0;
  } else if (std::fabs(cos_latitude) < 1e-15) {
    // At a pole the general formula would divide by zero; the azimuth follows from the hour angle
    // alone.
    azimuth = sin_latitude > 0 ? hour_angle : kPi - hour_angle;
  } else {
    const double q =
        (sin_object_dec - sin_latitude * cos_zenith_distance) / sin_zenith_distance / cos_latitude;
    azimuth = kPi - ArcCos(q);
    // The arccosine cannot tell east from west; a negative hour angle sine means east, where
    // azimuths are negative.
    if (sin_hour_angle < 0) azimuth = -azimuth;
  }
  object_azimuth = azimuth;

  // Radius grows linearly with zenith distance: 45 degrees lies halfway to the horizon circle.
  const double r = chart_radius * (2 * zenith_distance / kPi) * magnification;
  const double o = chart_radius * (2 * centre_altitude / kPi - 1) * magnification;
  const double turn = azimuth - centre_azimuth;
  int16_t dx = 0, dy = 0;
  if (!NearestInt16(r * std::sin(turn), dx)) return false;
  if (!NearestInt16OfProduct(pixel_aspect, r * std::cos(turn) + o, dy)) return false;
  // Summed in 32 bits so that 30000 + 5000 is refused instead of wrapping; x and y change only on
  // success.
  const int32_t px = chart_centre_x + int32_t{dx};
  const int32_t py = chart_centre_y - int32_t{dy};
  if (px < -32768 || px > 32767 || py < -32768 || py > 32767) return false;
  x = static_cast<int16_t>(px);
  y = static_cast<int16_t>(py);
  return true;
}

}  // namespace zq
