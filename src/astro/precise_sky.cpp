// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/precise_sky.h"

#include <erfa.h>
#include <libnova/earth.h>
#include <libnova/jupiter.h>
#include <libnova/lunar.h>
#include <libnova/mars.h>
#include <libnova/mercury.h>
#include <libnova/neptune.h>
#include <libnova/pluto.h>
#include <libnova/saturn.h>
#include <libnova/uranus.h>
#include <libnova/venus.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <numbers>
#include <vector>

#include "astro/angles.h"
#include "astro/asteroids.h"
#include "astro/calendar.h"
#include "astro/moon.h"
#include "astro/node_grid.h"
#include "astro/planets.h"
#include "astro/sun.h"
#include "astro/time_scales.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "pc/clock.h"
#include "pc/parallel.h"

namespace zq {

namespace {

constexpr double kPi = std::numbers::pi;
// What PlaceSeenFromEarth found last: the geocentric distance, AU.
double placed_distance = 0;
// Light time for one au, 499.004783836 s (the IAU 2012 au of 149597870.7 km over c).
constexpr double kLightDaysPerAu = 0.005775518331436995;  // 499.004783836 s / 86400
constexpr double kAuPerLightDay = 1 / kLightDaysPerAu;
constexpr double kKmPerAu = 149597870.7;
constexpr double kObliquityJ2000 = 84381.406 / 3600 * kPi / 180;  // IAU 2006
// Pluto's theory: 1885 January 1 to 2099 December 31, a day more at either end (TT), so that
// every instant of those years in UT is covered whatever delta T.
constexpr double kPlutoFirst = 2409542.5 - 1;  // 1884 December 31
constexpr double kPlutoLast = 2488069.5 + 1;   // 2100 January 2
// The terms of ELP 2000-82B below 1e-8 rad (1e-8 km in distance) are left out: a tenth of the
// cost, at most 0.09" from the full series over 1700-2300.
constexpr double kLunarTruncation = 1e-8;
constexpr int16_t kEarth = 0;
constexpr int16_t kPluto = 9;
constexpr int16_t kMoon = 10;  // index of the Moon's theory in the node caches

double Dot(const Vector3& a, const Vector3& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
double Length(const Vector3& a) {
  return std::sqrt(Dot(a, a));
}
Vector3 Minus(const Vector3& a, const Vector3& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

// Longitude l, latitude b (radians) and distance r to rectangular coordinates.
Vector3 Rectangular(double l, double b, double r) {
  return {r * std::cos(b) * std::cos(l), r * std::cos(b) * std::sin(l), r * std::sin(b)};
}

using HelioTheory = void (*)(double, struct ln_helio_posn*);
constexpr HelioTheory kHelioTheories[] = {
    ln_get_earth_helio_coords,   nullptr,
    ln_get_mercury_helio_coords, ln_get_venus_helio_coords,
    ln_get_mars_helio_coords,    ln_get_jupiter_helio_coords,
    ln_get_saturn_helio_coords,  ln_get_uranus_helio_coords,
    ln_get_neptune_helio_coords, ln_get_pluto_helio_coords,
};

// The theory itself: heliocentric AU (the Moon geocentric), rectangular, referred to the J2000
// ecliptic and equinox (libnova gives every one of them so). Each theory's node grid calls it.
NodeValues EvaluateTheory(int theory, double tt) {
  if (theory == kMoon) {
    struct ln_rect_posn moon {};
    ln_get_lunar_geo_posn(tt, &moon, kLunarTruncation);
    return {moon.X / kKmPerAu, moon.Y / kKmPerAu, moon.Z / kKmPerAu};
  }
  struct ln_helio_posn p {};
  kHelioTheories[theory](tt, &p);
  return Rectangular(Radians(p.L), Radians(p.B), p.R);
}

// Each theory's interpolation grid; node spacing in days.
NodeGrid MakeGrid(int theory, double spacing) {
  NodeGrid grid;
  grid.spacing = spacing;
  grid.evaluate = EvaluateTheory;
  grid.which = theory;
  return grid;
}
NodeGrid theory_grids[] = {MakeGrid(0, 1), MakeGrid(1, 1),  MakeGrid(2, 1),   MakeGrid(3, 2),
                           MakeGrid(4, 2), MakeGrid(5, 8),  MakeGrid(6, 8),   MakeGrid(7, 8),
                           MakeGrid(8, 8), MakeGrid(9, 16), MakeGrid(10, 0.5)};

TheorySource theory_source = nullptr;

Vector3 Interpolate(int16_t theory, double tt, Vector3* rate) {
  if (theory_source != nullptr) return theory_source(theory, tt, rate);
  return InterpolateGrid(theory_grids[theory], tt, rate);
}

bool HasTheory(int16_t theory, double tt) {
  if (!std::isfinite(tt) || std::fabs(tt) > 1e8) return false;
  if (theory == kEarth || (theory >= 2 && theory <= 8) || theory == kMoon) return true;
  return theory == kPluto && tt >= kPlutoFirst && tt <= kPlutoLast;
}

}  // namespace

// The chart at `tt` reads every theory's nodes about it (the bodies' light times rarely reach
// past them). Those the grids do not hold yet are evaluated before, each theory's on one thread
// and the theories side by side: libnova keeps each theory's last result in its own place, so
// theories apart share nothing. The values are those evaluated one by one.
void PrepareTheoryNodes(double tt) {
  if (theory_source != nullptr) return;
  std::vector<std::function<void()>> tasks;
  for (int theory = 0; theory < static_cast<int>(std::size(theory_grids)); ++theory) {
    NodeGrid& grid = theory_grids[theory];
    if (HasTheory(static_cast<int16_t>(theory), tt) && !GridHolds(grid, tt))
      tasks.emplace_back([&grid, tt] { FillGrid(grid, tt); });
  }
  if (!tasks.empty()) RunTogether(tasks);
}

namespace {

// eraLtecm, the ICRS equator to the mean ecliptic of a Julian epoch (Vondrak et al. 2011
// long-term precession, valid far beyond the program's dates), kept for the epoch last asked:
// the chart's date serves the Earth and every asteroid, each asteroid's own epoch every chart.
struct KeptEcliptic {
  double epoch = NAN;
  double matrix[3][3] = {};
};
KeptEcliptic date_ecliptic;
KeptEcliptic asteroid_ecliptics[kAsteroidCount + 1];

const KeptEcliptic& EclipticOf(KeptEcliptic& kept, double epoch) {
  if (!(kept.epoch == epoch)) {
    eraLtecm(epoch, kept.matrix);
    kept.epoch = epoch;
  }
  return kept;
}

// The rotation from the J2000 ecliptic to the mean ecliptic of date.
std::array<std::array<double, 3>, 3> EclipticRotation(double tt) {
  // The ICRS equator to the ecliptic of date.
  const auto& to_date = EclipticOf(date_ecliptic, eraEpj(tt, 0)).matrix;
  const double c = std::cos(kObliquityJ2000), s = std::sin(kObliquityJ2000);
  std::array<std::array<double, 3>, 3> m{};
  for (int i = 0; i < 3; ++i) {
    // J2000 ecliptic to the J2000 equator is a turn by -obliquity about x.
    m[i][0] = to_date[i][0];
    m[i][1] = to_date[i][1] * c + to_date[i][2] * s;
    m[i][2] = -to_date[i][1] * s + to_date[i][2] * c;
  }
  return m;
}

// The chart's theory place at tt, a light time before the instant whose theory it is:
// interpolated, turned with the chart's rotation (that of its instant: over the light time the
// rotation changes by far less than 0.01").
Vector3 ChartTheoryPosition(int16_t theory, double tt) {
  return Rotate(ecliptic_j2000_to_date, Interpolate(theory, tt, nullptr));
}

// The rotation from the mean ecliptic of one date to that of another, from their eraLtecm.
std::array<std::array<double, 3>, 3> EclipticToEcliptic(const double (&from)[3][3],
                                                        const double (&to)[3][3]) {
  std::array<std::array<double, 3>, 3> m{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) m[i][j] += to[i][k] * from[j][k];
  return m;
}

// Pluto outside its theory: the elements of planets.elm at tt as the classic path reads them
// (mean ecliptic and equinox of date), Kepler's equation solved in closed form as there.
bool PlutoFromElements(double tt, Vector3& position) {
  const PlanetRecord& pluto = planet_table[kPluto];
  const double t = (tt - 2415020) / 36525;
  const double e = ElementAt(pluto.eccentricity, t);
  const double a = pluto.semi_major_axis;
  if (!EccentricityGivesOrbit(e) || !(a > 0) || !std::isfinite(a)) return false;
  const double node = ElementAt(pluto.node_longitude, t);
  const double perihelion = ElementAt(pluto.perihelion_longitude, t);
  SolveKepler(ElementAt(pluto.mean_longitude, t), perihelion, e);
  double l = 0, psi = 0, r = 0;
  OrbitToEcliptic(node, ElementAt(pluto.inclination, t), perihelion, a, e, l, psi, r);
  position = Rectangular(l, psi, r);
  return std::isfinite(position[0]) && std::isfinite(position[1]) && std::isfinite(position[2]);
}

// Apparent ecliptic longitude and latitude of date of a geocentric direction (aberration
// already applied), to the equator: object_ra, object_dec, object_valid.
void PlaceFromDirection(const Vector3& g) {
  const double lambda = std::atan2(g[1], g[0]) + nutation_longitude;
  const double beta = std::atan2(g[2], std::hypot(g[0], g[1]));
  const double eps = true_obliquity;
  const double ra = std::atan2(std::sin(lambda) * std::cos(eps) - std::tan(beta) * std::sin(eps),
                               std::cos(lambda));
  const double dec = std::asin(
      std::fmax(-1.0, std::fmin(1.0, std::sin(beta) * std::cos(eps) +
                                         std::cos(beta) * std::sin(eps) * std::sin(lambda))));
  if (!std::isfinite(ra) || !std::isfinite(dec)) {
    object_valid = 0;
    return;
  }
  object_ra = NormalizeAngle(ra);
  object_dec = dec;
  object_valid = 1;
}

// Annual aberration to first order in v/c: the unit direction u turned towards the Earth's
// velocity.
Vector3 Aberrated(const Vector3& g) {
  const double d = Length(g);
  Vector3 u{g[0] / d, g[1] / d, g[2] / d};
  Vector3 beta{earth_velocity[0] / kAuPerLightDay, earth_velocity[1] / kAuPerLightDay,
               earth_velocity[2] / kAuPerLightDay};
  const double ub = Dot(u, beta);
  for (int c = 0; c < 3; ++c) u[c] = u[c] + beta[c] - ub * u[c];
  return u;
}

// A heliocentric body seen from the Earth at the instant: light time by iteration from the
// body's own motion, then aberration and nutation.
template <typename Position>
void PlaceSeenFromEarth(Position position_at) {
  const double tt = instant_tt_jd;
  double tau = 0;
  Vector3 g{};
  placed_distance = 0;
  for (int i = 0; i < 3; ++i) {
    Vector3 p{};
    if (!position_at(tt - tau, p)) {
      object_valid = 0;
      return;
    }
    g = Minus(p, earth_position);
    tau = Length(g) * kLightDaysPerAu;
  }
  if (!(Length(g) > 0)) {
    object_valid = 0;
    return;
  }
  placed_distance = Length(g);
  PlaceFromDirection(Aberrated(g));
}

// Kepler's equation E - e sin E = M by Newton's method, to machine precision.
double EccentricAnomaly(double m, double e) {
  m = std::remainder(m, 2 * kPi);
  double big_e = e < 0.8 ? m : (m < 0 ? -kPi : kPi);
  for (int i = 0; i < 50; ++i) {
    const double step = (big_e - e * std::sin(big_e) - m) / (1 - e * std::cos(big_e));
    big_e -= step;
    if (std::fabs(step) < 1e-14) break;
  }
  return big_e;
}

}  // namespace

const char* PreciseTheoryName(int16_t body, double tt_jd) {
  if (body >= 1 && body <= 8) return "VSOP87";
  if (body == kPluto) return HasTheory(body, tt_jd) ? "Meeus-Chapront Pluto" : "mean elements";
  if (body == kMoon) return "ELP 2000-82B";
  return "osculating elements";
}

bool TheoryPosition(int16_t theory, double tt_jd, bool interpolated, Vector3& position) {
  if (!HasTheory(theory, tt_jd)) return false;
  const Vector3 p =
      interpolated ? Interpolate(theory, tt_jd, nullptr) : EvaluateTheory(theory, tt_jd);
  position = Rotate(EclipticRotation(tt_jd), p);
  return true;
}

TheorySource UseTheorySource(TheorySource source) {
  const TheorySource before = theory_source;
  theory_source = source;
  return before;
}

Vector3 TheorySeries(int16_t theory, double tt_jd) {
  if (theory < kEarth || theory == 1 || theory > kMoon) return {NAN, NAN, NAN};
  return EvaluateTheory(theory, tt_jd);
}

double ClockChartTT() {
  const double ut_jd =
      static_cast<double>(CurrentClock().UniversalMilliseconds()) / 86400000.0 + 2440587.5;
  return ut_jd + DeltaT(DecimalYear(ut_jd)) / 86400.0;
}

std::function<void()> ClockChartNodesTask() {
  if (!precise_sky || !clock_mode) return {};
  return [tt = ClockChartTT()] { PrepareTheoryNodes(tt); };
}

void ComputePreciseEarth() {
  const double tt = instant_tt_jd;
  PrepareTheoryNodes(tt);
  if (!HasTheory(kEarth, tt)) {
    earth_position = {NAN, NAN, NAN};
    earth_velocity = {0, 0, 0};
    return;
  }
  ecliptic_j2000_to_date = EclipticRotation(tt);
  Vector3 v{};
  earth_position = Rotate(ecliptic_j2000_to_date, Interpolate(kEarth, tt, &v));
  earth_velocity = Rotate(ecliptic_j2000_to_date, v);
}

void PrecisePlanetPosition(int16_t body) {
  if (body == 1) {
    // The Sun: the geometric direction to the Sun's centre and aberration.
    const Vector3 g{-earth_position[0], -earth_position[1], -earth_position[2]};
    if (!(Length(g) > 0)) {
      object_valid = 0;
      return;
    }
    PlaceFromDirection(Aberrated(g));
    return;
  }
  if (body < 2 || body > kBodyCount) {
    object_valid = 0;
    return;
  }
  // The model is that of the chart's instant for every step of the light time, so that near
  // the ends of Pluto's theory the place comes from the model that --ephemeris names (its
  // series stays good for the hours of the light time beyond its range).
  if (HasTheory(body, instant_tt_jd)) {
    PlaceSeenFromEarth([body](double tt, Vector3& p) {
      if (!std::isfinite(tt)) return false;
      p = ChartTheoryPosition(body, tt);
      return true;
    });
  } else if (body == kPluto) {
    PlaceSeenFromEarth(PlutoFromElements);
  } else {
    object_valid = 0;
  }
}

double PlacedBodyDistance() {
  return placed_distance;
}

void PreciseAsteroidPosition(int16_t k) {
  if (k < 1 || k > kAsteroidCount) {
    object_valid = 0;
    return;
  }
  const AsteroidRecord& rec = asteroid_table[static_cast<std::size_t>(k)];
  const double e = rec.eccentricity;
  const double a = rec.semi_major_axis;
  const double epoch = JulianDay(rec.epoch_year, rec.epoch_month, rec.epoch_day);
  if (!EccentricityGivesOrbit(e) || !(a > 0) || !std::isfinite(a) || !std::isfinite(epoch) ||
      !std::isfinite(rec.mean_anomaly + rec.daily_motion + rec.inclination + rec.node_longitude +
                     rec.perihelion_argument)) {
    object_valid = 0;
    return;
  }
  // The elements are referred to the ecliptic and equinox of their epoch.
  const auto to_date =
      EclipticToEcliptic(EclipticOf(asteroid_ecliptics[k], eraEpj(epoch, 0)).matrix,
                         EclipticOf(date_ecliptic, eraEpj(instant_tt_jd, 0)).matrix);
  const double ci = std::cos(rec.inclination), si = std::sin(rec.inclination);
  const double cn = std::cos(rec.node_longitude), sn = std::sin(rec.node_longitude);
  PlaceSeenFromEarth([&](double tt, Vector3& p) {
    const double big_e = EccentricAnomaly(rec.mean_anomaly + (tt - epoch) * rec.daily_motion, e);
    const double xv = a * (std::cos(big_e) - e);
    const double yv = a * std::sqrt(1 - e * e) * std::sin(big_e);
    const double v = std::atan2(yv, xv);
    const double r = std::hypot(xv, yv);
    const double u = v + rec.perihelion_argument;
    const double cu = std::cos(u), su = std::sin(u);
    const Vector3 orbit{r * (cn * cu - sn * su * ci), r * (sn * cu + cn * su * ci), r * su * si};
    p = Rotate(to_date, orbit);
    return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
  });
}

PreciseMoonPlace PreciseGeocentricMoon() {
  PreciseMoonPlace place;
  const double tt = instant_tt_jd;
  if (!HasTheory(kMoon, tt) || !std::isfinite(earth_position[0])) return place;
  // Light time (about 1.3 s) from the Moon's own motion; the aberration of the Earth's motion
  // and the displacement of the Earth during the light time cancel for a geocentric body.
  Vector3 m = Interpolate(kMoon, tt, nullptr);
  m = Rotate(ecliptic_j2000_to_date, Interpolate(kMoon, tt - Length(m) * kLightDaysPerAu, nullptr));
  PlaceFromDirection(m);
  if (!object_valid) return place;
  place.ra = object_ra;
  place.dec = object_dec;
  place.distance = Length(m) * kKmPerAu;
  place.parallax = std::asin(kEarthRadiusKm / place.distance);
  // The phase from the angle Sun - Moon - Earth, both apparent in direction.
  const Vector3 sun = Aberrated({-earth_position[0], -earth_position[1], -earth_position[2]});
  const double sun_distance_au = Length(earth_position);
  const Vector3 s{sun[0] * sun_distance_au, sun[1] * sun_distance_au, sun[2] * sun_distance_au};
  const Vector3 moon_to_sun = Minus(s, m);
  const Vector3 moon_to_earth{-m[0], -m[1], -m[2]};
  const double cos_i = Dot(moon_to_sun, moon_to_earth) / (Length(moon_to_sun) * Length(m));
  const double k = (1 + cos_i) / 2;
  const double elongation = std::atan2(m[1], m[0]) - std::atan2(s[1], s[0]);
  place.phase = NormalizeAngle(elongation) < kPi ? k : -k;
  place.valid = std::isfinite(place.parallax) && std::isfinite(place.phase);
  return place;
}

void PreciseMoonPosition() {
  const PreciseMoonPlace place = PreciseGeocentricMoon();
  if (!place.valid || !std::isfinite(latitude) || !std::isfinite(local_sidereal_time)) {
    object_valid = 0;
    return;
  }
  moon_phase = place.phase;
  TopocentricMoon(place.ra, place.dec, place.parallax);
}

void PrepareEarth() {
  if (precise_sky) {
    ComputePreciseEarth();
  } else {
    ComputeSolarElements();
  }
}

void PlaceBody(int16_t body) {
  if (precise_sky) {
    PrecisePlanetPosition(body);
  } else {
    PlanetPosition(body);
  }
}

void PlaceAsteroid(int16_t k) {
  if (precise_sky) {
    PreciseAsteroidPosition(k);
  } else {
    AsteroidPosition(k);
  }
}

void PlaceMoon() {
  if (precise_sky) {
    PreciseMoonPosition();
  } else {
    MoonPosition(ut_hours);
  }
}

}  // namespace zq
