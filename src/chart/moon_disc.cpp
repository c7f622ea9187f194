// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/moon_disc.h"

#include <cmath>
#include <numbers>

#include "astro/moon.h"
#include "astro/precise_sky.h"
#include "chart/chart_rounding.h"
#include "chart/drawn_objects.h"
#include "chart/primitives.h"
#include "chart/projection.h"
#include "core/program_state.h"
#include "pc/screen_types.h"

namespace zq {

namespace {

constexpr double kPi = std::numbers::pi;

// Brings a rotation that does not fit 16 bits back into one turn.
int16_t Rotation(int value) {
  if (value < -32768 || value > 32767) value %= 360;
  return static_cast<int16_t>(value);
}

// One half ellipse of the disc: semi-axes R and |j|, bulging towards the Sun for j > 0.
void DrawDiscArc(int32_t x, int32_t y, int16_t r, int j, int16_t angle, int value) {
  if (j >= 0) {
    DrawEllipseArc(draw_page, x, y, r, static_cast<int16_t>(j), Rotation(-int{angle}), 0, 180,
                   value);
  } else {
    DrawEllipseArc(draw_page, x, y, r, static_cast<int16_t>(-j), Rotation(180 - int{angle}), 0, 180,
                   value);
  }
}

// The direction from the Moon towards the Sun on the chart, in radians clockwise from up,
// from the projection results that ProjectObject left for the Moon.
double BrightLimbDirection() {
  const double delta_ra = object_ra - sun_ra;
  const double u = -std::sin(delta_ra) * std::cos(sun_dec) / cos_object_dec;
  const double v =
      std::sin(sun_dec) * cos_object_dec - std::cos(sun_dec) * sin_object_dec * std::cos(delta_ra);
  // At the zenith every direction on the chart is as good as another: the step is taken as
  // pointing straight along the radius.
  if (std::fabs(sin_zenith_distance) < 1e-15) return kPi - object_azimuth + centre_azimuth;
  const double w =
      ((cos_latitude * sin_object_dec * cos_hour_angle - sin_latitude * cos_object_dec) * v -
       cos_latitude * cos_object_dec * sin_hour_angle * u) /
      std::sin(zenith_distance);
  const double t =
      -(cos_hour_angle * cos_object_dec * u + sin_hour_angle * sin_object_dec * v +
        sin_hour_angle * cos_object_dec * cos_zenith_distance / sin_zenith_distance * w) /
      sin_zenith_distance / std::cos(object_azimuth);
  const double across = zenith_distance * t;
  double turn;
  if (w == 0) {
    // The limit of the arctangent as w goes to 0 from above.
    turn = across > 0 ? kPi / 2 : (across < 0 ? -kPi / 2 : 0);
  } else {
    const double ratio = across / w;
    turn = std::isnan(ratio) ? 0 : std::atan(ratio);
  }
  if (w >= 0 || std::isnan(w)) return (kPi - object_azimuth + centre_azimuth) - turn;
  return (centre_azimuth - object_azimuth) - turn;
}

}  // namespace

void DrawMoonDisc(int16_t x, int16_t y, int16_t bright_limb_angle, double phase) {
  const int16_t r = disc_radius;
  if (r < 1) return;
  int16_t n = 0;
  if (!NearestInt16(2 * r * (0.5 - std::fabs(phase)), n)) n = phase == phase ? -r : r;
  if (n < -r) n = -r;
  const bool ega = IsEgaScreen(screen_mode);
  if (ega) {
    for (int j = -r; j <= r; ++j) DrawDiscArc(x, y, r, j, bright_limb_angle, colour_map[8]);
  }
  if (!ega || std::fabs(phase) > 0.01) {
    for (int j = n; j <= r; ++j) DrawDiscArc(x, y, r, j, bright_limb_angle, colour_map[15]);
  }
}

int16_t BrightLimbAngle() {
  double p = BrightLimbDirection();
  if (!std::isfinite(p)) p = 0;
  int16_t angle = 0;
  NearestInt16(p * 180 / kPi, angle);
  return angle;
}

void DrawMoon() {
  PlaceMoon();
  if (!object_valid) return;
  int16_t x = 0, y = 0;
  if (!ProjectObject(x, y)) return;
  NoteDrawnObject(DrawnKind::kMoon, 0, 0, x, y);
  DrawMoonDisc(x, y, BrightLimbAngle(), moon_phase);
}

}  // namespace zq
