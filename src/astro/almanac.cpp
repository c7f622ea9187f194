// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/almanac.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/moon.h"
#include "astro/precise_sky.h"
#include "astro/time_scales.h"
#include "core/numeric.h"
#include "core/program_state.h"

namespace zq {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * kPi;
constexpr double kStep = 0.5;        // days between the nodes of the places
constexpr double kNodeMargin = 1.5;  // days of nodes before and after what is searched
// Before and after the span, the transits searched so that a culmination lies beyond either
// end (half the longest day of a body, the Moon's, is under 0.55 days).
constexpr double kCulminationMargin = 0.7;
// The true extreme of altitude is sought this far about each culmination, days.
constexpr double kExtremeWindow = 0.06;
constexpr double kTimeTolerance = 0.05 / 86400;  // days
constexpr double kMoonRadiusInEarthRadii = 0.2725076;
constexpr double kSunHorizon = -50.0 / 60;  // degrees, the centre at rise and set
constexpr double kHorizon = -34.0 / 60;     // degrees, refraction at the horizon
constexpr int16_t kFixedPoint = 0;  // a point of fixed place (a star), in the slot before the Sun
constexpr int16_t kSun = 1;
constexpr int16_t kPluto = 9;
constexpr int16_t kMoon = 10;
constexpr int kSlots = 11;  // body numbers 1..10
// The places of the search: the fixed point (0), the bodies (1..10) and an asteroid (11).
constexpr int16_t kAsteroidSlot = 11;
constexpr int kPlaceSlots = 12;

// The program state the precise sky's routines read and write, put back at the end.
class KeptState {
 public:
  KeptState()
      : latitude_(latitude),
        longitude_(longitude),
        julian_day_(julian_day),
        ut_hours_(ut_hours),
        sidereal_time_(sidereal_time),
        local_sidereal_time_(local_sidereal_time),
        instant_ut_jd_(instant_ut_jd),
        delta_t_(delta_t),
        instant_tt_jd_(instant_tt_jd),
        nutation_longitude_(nutation_longitude),
        nutation_obliquity_(nutation_obliquity),
        mean_obliquity_of_date_(mean_obliquity_of_date),
        true_obliquity_(true_obliquity),
        earth_position_(earth_position),
        earth_velocity_(earth_velocity),
        ecliptic_j2000_to_date_(ecliptic_j2000_to_date),
        object_ra_(object_ra),
        object_dec_(object_dec),
        object_valid_(object_valid),
        moon_phase_(moon_phase),
        precise_sky_(precise_sky) {}
  KeptState(const KeptState&) = delete;
  KeptState& operator=(const KeptState&) = delete;
  ~KeptState() {
    latitude = latitude_;
    longitude = longitude_;
    julian_day = julian_day_;
    ut_hours = ut_hours_;
    sidereal_time = sidereal_time_;
    local_sidereal_time = local_sidereal_time_;
    instant_ut_jd = instant_ut_jd_;
    delta_t = delta_t_;
    instant_tt_jd = instant_tt_jd_;
    nutation_longitude = nutation_longitude_;
    nutation_obliquity = nutation_obliquity_;
    mean_obliquity_of_date = mean_obliquity_of_date_;
    true_obliquity = true_obliquity_;
    earth_position = earth_position_;
    earth_velocity = earth_velocity_;
    ecliptic_j2000_to_date = ecliptic_j2000_to_date_;
    object_ra = object_ra_;
    object_dec = object_dec_;
    object_valid = object_valid_;
    moon_phase = moon_phase_;
    precise_sky = precise_sky_;
  }

 private:
  double latitude_, longitude_, julian_day_, ut_hours_, sidereal_time_, local_sidereal_time_;
  double instant_ut_jd_, delta_t_, instant_tt_jd_, nutation_longitude_, nutation_obliquity_;
  double mean_obliquity_of_date_, true_obliquity_;
  std::array<double, 3> earth_position_, earth_velocity_;
  std::array<std::array<double, 3>, 3> ecliptic_j2000_to_date_;
  double object_ra_, object_dec_;
  uint8_t object_valid_;
  double moon_phase_;
  uint8_t precise_sky_;
};

// The series of the precise sky and the nutation, sampled for the span searched and
// interpolated by the polynomial through the samples about the instant. Spacing and number of
// samples by theory, with the largest error of a year of them: the Earth 4 days and 8 (0.03"
// at 1 AU), Mercury 3 and 10 (0.08"), Venus and Mars 8 and 8 (0.002"), Jupiter to Neptune 32
// and 8 (0.04"), the Moon 1.5 days and 10 (0.5" as seen from the Earth: under 0.1 s of a rise,
// about 1 s of a quarter), the nutation 2 days and 8 (0.001"); Pluto's series is cheap and
// taken as it is. Over a long span this costs a fifth of the chart's node grids, which are
// left as they were.
class SeriesTables {
 public:
  SeriesTables(double from, double to) {
    for (std::size_t slot = 0; slot < kTableSlots; ++slot) {
      Table& table = tables_[slot];
      table.spacing = kLayout[slot].spacing;
      table.points = kLayout[slot].points;
      if (table.spacing == 0) continue;
      table.first = std::floor(from / table.spacing) - table.points / 2 - 1;
      const auto count = static_cast<std::size_t>(std::ceil(to / table.spacing) + table.points / 2 +
                                                  2 - table.first);
      table.values.resize(count);
      table.filled.assign(count, false);
    }
  }

  Vector3 At(int16_t theory, double tt, Vector3* rate) {
    if (rate != nullptr) {
      const double h = 1e-3;
      const Vector3 a = At(theory, tt - h, nullptr), b = At(theory, tt + h, nullptr);
      for (int c = 0; c < 3; ++c) (*rate)[static_cast<std::size_t>(c)] = (b[c] - a[c]) / (2 * h);
    }
    if (theory < 0 || theory >= kSlots || tables_[static_cast<std::size_t>(theory)].spacing == 0)
      return TheorySeries(theory, tt);
    return Interpolated(static_cast<std::size_t>(theory), tt);
  }

  NutationPair Nutation(double tt) {
    const Vector3 n = Interpolated(kNutationSlot, tt);
    return {n[0], n[1]};
  }

 private:
  static constexpr std::size_t kNutationSlot = kSlots;
  static constexpr std::size_t kTableSlots = kSlots + 1;
  struct Layout {
    double spacing;  // days; 0: no table
    int points;
  };
  static constexpr Layout kLayout[kTableSlots] = {{4, 8},  {0, 0},  {3, 10},   {8, 8},
                                                  {8, 8},  {32, 8}, {32, 8},   {32, 8},
                                                  {32, 8}, {0, 0},  {1.5, 10}, {2, 8}};
  struct Table {
    double spacing = 0, first = 0;  // days; the first sample's index (its time over spacing)
    int points = 0;
    std::vector<Vector3> values;
    std::vector<bool> filled;
  };

  Vector3 Interpolated(std::size_t slot, double tt) {
    Table& table = tables_[slot];
    const double x = tt / table.spacing - table.first;
    const double k = std::floor(x);
    const int low = 1 - table.points / 2, high = table.points / 2;
    if (!(k + low >= 0 && k + high < static_cast<double>(table.values.size()))) {
      if (slot == kNutationSlot) {
        const NutationOfDate n = NutationAt(tt, 0);
        return {n.dpsi, n.deps, 0};
      }
      return TheorySeries(static_cast<int16_t>(slot), tt);
    }
    const double u = x - k;
    Vector3 p{};
    for (int j = low; j <= high; ++j) {
      double w = 1;
      for (int m = low; m <= high; ++m) {
        if (m != j) w *= (u - m) / (j - m);
      }
      const Vector3& v = Sample(slot, static_cast<std::size_t>(k + j));
      for (std::size_t c = 0; c < 3; ++c) p[c] += w * v[c];
    }
    return p;
  }

  const Vector3& Sample(std::size_t slot, std::size_t i) {
    Table& table = tables_[slot];
    if (!table.filled[i]) {
      const double t = (table.first + static_cast<double>(i)) * table.spacing;
      if (slot == kNutationSlot) {
        const NutationOfDate n = NutationAt(t, 0);
        table.values[i] = {n.dpsi, n.deps, 0};
      } else {
        table.values[i] = TheorySeries(static_cast<int16_t>(slot), t);
      }
      table.filled[i] = true;
    }
    return table.values[i];
  }

  Table tables_[kTableSlots];
};

SeriesTables* series_tables = nullptr;

Vector3 FromSeriesTables(int16_t theory, double tt, Vector3* rate) {
  return series_tables->At(theory, tt, rate);
}
NutationPair NutationFromSeriesTables(double tt) {
  return series_tables->Nutation(tt);
}

// The precise sky takes its series and the nutation from the tables for the time of a search.
class SeriesScope {
 public:
  SeriesScope(double from, double to) : tables_(from - 1, to + 1) {
    series_tables = &tables_;
    before_ = UseTheorySource(FromSeriesTables);
    nutation_before_ = UseNutationSource(NutationFromSeriesTables);
  }
  SeriesScope(const SeriesScope&) = delete;
  SeriesScope& operator=(const SeriesScope&) = delete;
  ~SeriesScope() {
    UseTheorySource(before_);
    UseNutationSource(nutation_before_);
    series_tables = nullptr;
  }

 private:
  SeriesTables tables_;
  TheorySource before_ = nullptr;
  NutationSource nutation_before_ = nullptr;
};

// The Earth rotation angle (IAU 2000), radians, not reduced to one turn: continuous in time.
double RotationAngle(double ut_jd) {
  return kTwoPi * (0.7790572732640 + 1.00273781191135448 * (ut_jd - 2451545.0));
}

// `angle` plus whole turns, to lie within half a turn of `near`.
double Unwrapped(double angle, double near) {
  return angle + kTwoPi * std::round((near - angle) / kTwoPi);
}

// Apparent ecliptic longitude of date of an apparent right ascension and declination.
double EclipticLongitude(double ra, double dec, double obliquity) {
  return std::atan2(std::sin(ra) * std::cos(obliquity) + std::tan(dec) * std::sin(obliquity),
                    std::cos(ra));
}

// The places of every body at nodes kStep days apart in UT, and what is read from them.
class Sky {
 public:
  // With `only` a body's number, that body alone is placed (kAsteroidSlot: asteroid `asteroid`
  // alone); with `fixed`, only a point of fixed apparent right ascension and declination
  // (radians), as body kFixedPoint, and none of the bodies.
  Sky(const AlmanacPlace& place, double from, double to, int16_t only = 0,
      const double (*fixed)[2] = nullptr, int16_t asteroid = 0)
      : series_(from - kNodeMargin, to + kNodeMargin),
        only_(only),
        asteroid_(asteroid),
        latitude_(Radians(place.latitude_degrees)),
        longitude_(Radians(place.longitude_east_degrees)),
        first_(std::floor((from - kNodeMargin) / kStep) * kStep) {
    const auto count = static_cast<std::size_t>(std::ceil((to + kNodeMargin - first_) / kStep)) + 1;
    nodes_.resize(count);
    precise_sky = 1;
    for (std::size_t i = 0; i < count; ++i) {
      Node& node = nodes_[i];
      const double t = first_ + static_cast<double>(i) * kStep;
      if (fixed == nullptr) {
        Fill(node, t, i == 0 ? nullptr : &nodes_[i - 1]);
        continue;
      }
      SetInstant(node, t, i == 0 ? nullptr : &nodes_[i - 1]);
      node.has[kFixedPoint] = true;
      node.ra[kFixedPoint] = (*fixed)[0];
      node.dec[kFixedPoint] = (*fixed)[1];
    }
    latitude = latitude_;
  }

  // Whether the body has a place at every node from a to b.
  bool Has(int16_t body, double a, double b) const {
    for (std::size_t i = Index(a) - 1; i <= Index(b) + 2 && i < nodes_.size(); ++i) {
      if (!nodes_[i].has[body]) return false;
    }
    return true;
  }

  // Hour angle, radians, continuous in time (topocentric for the Moon).
  double HourAngle(int16_t body, double t) {
    double ra = 0, dec = 0;
    const double local = Place(body, t, ra, dec);
    return local - ra;
  }

  // Geometric altitude of the centre, radians (topocentric for the Moon).
  double Altitude(int16_t body, double t) {
    double ra = 0, dec = 0;
    const double h = Place(body, t, ra, dec) - ra;
    return std::asin(std::clamp(
        std::sin(latitude_) * std::sin(dec) + std::cos(latitude_) * std::cos(dec) * std::cos(h),
        -1.0, 1.0));
  }

  double MoonSemidiameter(double t) const {
    return std::asin(kMoonRadiusInEarthRadii * std::sin(Value(&Node::moon_parallax, t)));
  }
  double MoonLit(double t) const { return std::clamp(Value(&Node::moon_lit, t), 0.0, 1.0); }
  // The Moon's apparent geocentric longitude less the Sun's, and the Sun's; continuous.
  double Elongation(double t) const {
    return Value(&Node::moon_longitude, t) - Value(&Node::sun_longitude, t);
  }
  double SunLongitude(double t) const { return Value(&Node::sun_longitude, t); }

 private:
  struct Node {
    std::array<double, kPlaceSlots> ra{}, dec{};  // apparent geocentric; ra continuous
    std::array<bool, kPlaceSlots> has{};
    double moon_parallax = 0, moon_lit = 0;
    double sun_longitude = 0, moon_longitude = 0;  // continuous
    double sidereal_offset = 0;  // apparent sidereal time less the rotation angle; continuous
  };

  // The instant t as the chart's, and its sidereal time into the node.
  void SetInstant(Node& node, double t, const Node* before) {
    julian_day = std::floor(t + 0.5) - 0.5;
    ut_hours = (t - julian_day) * 24;
    longitude = -longitude_;
    ComputeChartInstant();
    node.sidereal_offset = sidereal_time * kPi / 12 - RotationAngle(t);
    if (before != nullptr)
      node.sidereal_offset = Unwrapped(node.sidereal_offset, before->sidereal_offset);
  }

  void Fill(Node& node, double t, const Node* before) {
    SetInstant(node, t, before);
    ComputePreciseEarth();
    for (int16_t body = 1; body <= kPluto; ++body) {
      if (only_ != 0 && body != only_) continue;
      Vector3 unused{};
      if (body == kPluto && !TheoryPosition(kPluto, instant_tt_jd, true, unused)) continue;
      PrecisePlanetPosition(body);
      if (!object_valid) continue;
      node.has[body] = true;
      node.ra[body] = object_ra;
      node.dec[body] = object_dec;
    }
    if (only_ == kAsteroidSlot) {
      PreciseAsteroidPosition(asteroid_);
      node.has[kAsteroidSlot] = object_valid != 0;
      node.ra[kAsteroidSlot] = object_ra;
      node.dec[kAsteroidSlot] = object_dec;
    }
    const PreciseMoonPlace moon =
        only_ == 0 || only_ == kMoon ? PreciseGeocentricMoon() : PreciseMoonPlace{};
    if (moon.valid) {
      node.has[kMoon] = true;
      node.ra[kMoon] = moon.ra;
      node.dec[kMoon] = moon.dec;
      node.moon_parallax = moon.parallax;
      node.moon_lit = std::fabs(moon.phase);
    }
    node.sun_longitude = EclipticLongitude(node.ra[kSun], node.dec[kSun], true_obliquity);
    node.moon_longitude = EclipticLongitude(node.ra[kMoon], node.dec[kMoon], true_obliquity);
    if (before == nullptr) return;
    node.sun_longitude = Unwrapped(node.sun_longitude, before->sun_longitude);
    node.moon_longitude = Unwrapped(node.moon_longitude, before->moon_longitude);
    for (int body = 1; body < kPlaceSlots; ++body)
      node.ra[body] = Unwrapped(node.ra[body], before->ra[body]);
  }

  // The node at or before t, kept one node from either end.
  std::size_t Index(double t) const {
    const double u = std::floor((t - first_) / kStep);
    return static_cast<std::size_t>(std::clamp(u, 1.0, static_cast<double>(nodes_.size()) - 3));
  }

  // The cubic through the four nodes about t of one value.
  template <typename Field>
  double Value(Field field, double t) const {
    const std::size_t i = Index(t);
    const double u = (t - first_) / kStep - static_cast<double>(i);
    const double w0 = -u * (u - 1) * (u - 2) / 6, w1 = (u + 1) * (u - 1) * (u - 2) / 2;
    const double w2 = -(u + 1) * u * (u - 2) / 2, w3 = (u + 1) * u * (u - 1) / 6;
    return w0 * Get(nodes_[i - 1], field) + w1 * Get(nodes_[i], field) +
           w2 * Get(nodes_[i + 1], field) + w3 * Get(nodes_[i + 2], field);
  }
  static double Get(const Node& node, double Node::*field) { return node.*field; }
  static double Get(const Node& node,
                    std::pair<std::array<double, kPlaceSlots> Node::*, int> field) {
    return (node.*field.first)[static_cast<std::size_t>(field.second)];
  }

  // The body's place at t (topocentric for the Moon) and the local apparent sidereal time,
  // radians, continuous.
  double Place(int16_t body, double t, double& ra, double& dec) {
    const double local = RotationAngle(t) + Value(&Node::sidereal_offset, t) + longitude_;
    ra = Value(std::pair{&Node::ra, static_cast<int>(body)}, t);
    dec = Value(std::pair{&Node::dec, static_cast<int>(body)}, t);
    if (body == kMoon) {
      local_sidereal_time = std::fmod(local, kTwoPi) * 12 / kPi;
      TopocentricMoon(ra, dec, Value(&Node::moon_parallax, t));
      ra = object_ra;
      dec = object_dec;
    }
    return local;
  }

  SeriesScope series_;           // while the nodes are made
  int16_t only_ = 0;             // the one body placed, or 0 for all
  int16_t asteroid_ = 0;         // the asteroid of kAsteroidSlot
  double latitude_, longitude_;  // radians, north and east
  double first_;                 // UT Julian date of node 0
  std::vector<Node> nodes_;
};

// A root of a continuous f in [a, b], where f(a) and f(b) differ in sign: regula falsi with the
// Illinois change, which keeps the bracket.
template <typename F>
double Root(F f, double a, double b, double fa, double fb) {
  int side = 0;
  for (int i = 0; i < 100 && b - a > kTimeTolerance; ++i) {
    double c = (a * fb - b * fa) / (fb - fa);
    if (!(c > a && c < b)) c = (a + b) / 2;
    const double fc = f(c);
    if (fc == 0) return c;
    if ((fc < 0) == (fa < 0)) {
      a = c;
      fa = fc;
      if (side == -1) fb /= 2;
      side = -1;
    } else {
      b = c;
      fb = fc;
      if (side == 1) fa /= 2;
      side = 1;
    }
  }
  return (a * fb - b * fa) / (fb - fa);
}

// A time where a steadily growing g reaches `target`, near `guess`: Newton's method with a
// difference for the rate.
template <typename G>
double Reach(G g, double target, double guess) {
  double t = guess;
  for (int i = 0; i < 12; ++i) {
    const double h = 1e-3;
    const double rate = (g(t + h) - g(t - h)) / (2 * h);
    const double step = (g(t) - target) / rate;
    t -= step;
    if (std::fabs(step) < kTimeTolerance / 10) break;
  }
  return t;
}

struct Culmination {
  double time = 0;
  bool upper = false;
};

// Every upper (hour angle 0) and lower (12 h) transit of a body from a to b, in order.
std::vector<Culmination> Culminations(Sky& sky, int16_t body, double a, double b) {
  auto g = [&](double t) { return sky.HourAngle(body, t); };
  const double ga = g(a), gb = g(b);
  const double rate = (gb - ga) / (b - a);
  std::vector<Culmination> out;
  for (double k = std::ceil(ga / kPi); k * kPi <= gb; ++k) {
    const double target = k * kPi;
    const double t = Reach(g, target, a + (target - ga) / rate);
    out.push_back({t, std::fmod(k, 2.0) == 0});
  }
  return out;
}

// The time of the greatest (upper) or least f within kExtremeWindow of t: golden section.
template <typename F>
double Extreme(F f, double t, bool upper) {
  const double r = (std::sqrt(5.0) - 1) / 2;
  double a = t - kExtremeWindow, b = t + kExtremeWindow;
  auto score = [&](double x) { return upper ? -f(x) : f(x); };
  double c = b - r * (b - a), d = a + r * (b - a);
  double fc = score(c), fd = score(d);
  while (b - a > 2e-4) {
    if (fc < fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - r * (b - a);
      fc = score(c);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + r * (b - a);
      fd = score(d);
    }
  }
  return (a + b) / 2;
}

struct Crossing {
  double time = 0;
  bool rising = false;
};

// Every zero of f between the first and last of `extremes` (its extremes, in order: between
// two, f is monotonic).
template <typename F>
std::vector<Crossing> Crossings(F f, const std::vector<double>& extremes) {
  std::vector<Crossing> out;
  if (extremes.empty()) return out;
  double a = extremes[0], fa = f(a);
  for (std::size_t i = 1; i < extremes.size(); ++i) {
    const double b = extremes[i], fb = f(b);
    if ((fa < 0) != (fb < 0)) out.push_back({Root(f, a, b, fa, fb), fa < 0});
    a = b;
    fa = fb;
  }
  return out;
}

// The altitude of the body's horizon at t, radians: where its rise and set are.
double Horizon(Sky& sky, int16_t body, double t) {
  if (body == kSun) return Radians(kSunHorizon);
  if (body == kMoon) return Radians(kHorizon) - sky.MoonSemidiameter(t);
  return Radians(kHorizon);
}

// What the search finds for a body over a span.
struct BodyEvents {
  std::vector<Culmination> culminations;
  std::vector<double> extremes;
  std::vector<Crossing> crossings;
};

BodyEvents SearchBody(Sky& sky, int16_t body, double from, double to) {
  BodyEvents events;
  events.culminations = Culminations(sky, body, from - kCulminationMargin, to + kCulminationMargin);
  auto f = [&](double t) { return sky.Altitude(body, t) - Horizon(sky, body, t); };
  for (const Culmination& c : events.culminations)
    events.extremes.push_back(Extreme(f, c.time, c.upper));
  std::sort(events.extremes.begin(), events.extremes.end());
  events.crossings = Crossings(f, events.extremes);
  return events;
}

bool InDay(double t, double start, double end) {
  return t >= start && t < end;
}

// The body's day from `start` to `end` from the events of the span.
BodyDay TakeDay(Sky& sky, int16_t body, const BodyEvents& events, double start, double end,
                double noon) {
  BodyDay day;
  day.body = body;
  day.available = true;
  day.transit_altitude = NAN;
  day.illuminated = NAN;
  // Both lists are in order of time: from the first event of the day to the last.
  auto first = [start](const auto& list) {
    return std::lower_bound(list.begin(), list.end(), start,
                            [](const auto& event, double t) { return event.time < t; });
  };
  for (auto c = first(events.culminations);
       c != events.culminations.end() && InDay(c->time, start, end); ++c) {
    if (c->upper) day.transits.push_back(c->time);
  }
  for (auto c = first(events.crossings); c != events.crossings.end() && InDay(c->time, start, end);
       ++c) {
    (c->rising ? day.rises : day.sets).push_back(c->time);
  }
  if (!day.transits.empty()) day.transit_altitude = sky.Altitude(body, day.transits[0]) * 180 / kPi;
  if (day.rises.empty() && day.sets.empty()) {
    day.all_day =
        sky.Altitude(body, start) > Horizon(sky, body, start) ? AllDay::kUp : AllDay::kDown;
  }
  if (body == kMoon) day.illuminated = sky.MoonLit(noon);
  return day;
}

Twilight TakeTwilight(const std::vector<Crossing>& crossings, double start, double end) {
  Twilight twilight;
  auto c = std::lower_bound(crossings.begin(), crossings.end(), start,
                            [](const Crossing& event, double t) { return event.time < t; });
  for (; c != crossings.end() && InDay(c->time, start, end); ++c) {
    std::optional<double>& slot = c->rising ? twilight.begin : twilight.end;
    if (!slot) slot = c->time;
  }
  return twilight;
}

// Where a steadily growing angle g crosses whole quarter turns from `from` to `to`.
template <typename G>
void QuarterTurns(G g, double from, double to, const AlmanacEventKind (&kinds)[4],
                  std::vector<AlmanacEvent>& out) {
  const double ga = g(from), gb = g(to);
  const double rate = (gb - ga) / (to - from);
  for (double k = std::ceil(ga / (kPi / 2)); k * (kPi / 2) <= gb; ++k) {
    const double target = k * kPi / 2;
    const double t = Reach(g, target, from + (target - ga) / rate);
    if (t < from || t >= to) continue;
    const auto quarter = static_cast<std::size_t>(((static_cast<long long>(k) % 4) + 4) % 4);
    out.push_back({t, kinds[quarter]});
  }
}

}  // namespace

const char* AlmanacBodyName(int16_t body) {
  return body == kMoon ? "Moon" : BodyName(body);
}

const char* AlmanacEventName(AlmanacEventKind kind) {
  switch (kind) {
    case AlmanacEventKind::kNewMoon:
      return "new moon";
    case AlmanacEventKind::kFirstQuarter:
      return "first quarter";
    case AlmanacEventKind::kFullMoon:
      return "full moon";
    case AlmanacEventKind::kLastQuarter:
      return "last quarter";
    case AlmanacEventKind::kMarchEquinox:
      return "march equinox";
    case AlmanacEventKind::kJuneSolstice:
      return "june solstice";
    case AlmanacEventKind::kSeptemberEquinox:
      return "september equinox";
    case AlmanacEventKind::kDecemberSolstice:
      return "december solstice";
  }
  return "";
}

Almanac ComputeAlmanac(const AlmanacPlace& place, int year, int month, int day, int days,
                       int zone_minutes) {
  return ComputeAlmanac(place, year, month, day, days,
                        [zone_minutes](double) { return zone_minutes; });
}

Almanac ComputeAlmanac(const AlmanacPlace& place, int year, int month, int day, int days,
                       const ZoneOffsetAt& offset_at) {
  Almanac almanac;
  if (days < 1) return almanac;
  const KeptState kept;
  const double date_jd = JulianDay(year, month, day);  // 0 h UT of the first local date
  // Each local midnight: the local date's 0 h less the offset in force then.
  std::vector<double> midnights(static_cast<std::size_t>(days) + 1);
  for (std::size_t k = 0; k < midnights.size(); ++k) {
    const double local = date_jd + static_cast<double>(k);
    double t = local - offset_at(local) / 1440.0;
    t = local - offset_at(t) / 1440.0;
    midnights[k] = k > 0 ? std::max(t, midnights[k - 1] + 0.5) : t;
  }
  const double from = midnights.front();
  const double to = midnights.back();
  Sky sky(place, from - kCulminationMargin - kExtremeWindow,
          to + kCulminationMargin + kExtremeWindow);

  almanac.days.resize(static_cast<std::size_t>(days));
  for (std::size_t k = 0; k < almanac.days.size(); ++k) {
    AlmanacDay& d = almanac.days[k];
    d.start = midnights[k];
    d.end = midnights[k + 1];
    d.zone_minutes = offset_at(d.start);
    d.zone_minutes_after = d.zone_minutes;
    const double last = d.end - 1.0 / 86400;
    if (const int after = offset_at(last); after != d.zone_minutes) {
      // The change, to the second: the first instant with the new offset.
      double a = d.start, b = last;
      while (b - a > 0.5 / 86400) {
        const double c = (a + b) / 2;
        (offset_at(c) == d.zone_minutes ? a : b) = c;
      }
      d.zone_change = b;
      d.zone_minutes_after = after;
    }
    double y = 0, m = 0, dd = 0;
    CalendarDate(date_jd + static_cast<double>(k), y, m, dd);
    d.year = static_cast<int>(y);
    d.month = static_cast<int>(m);
    d.day = static_cast<int>(std::floor(dd + 1e-9));
  }
  // Local noon of a day, UT.
  auto noon = [](const AlmanacDay& d) {
    const double t = d.start + 0.5;
    return t >= d.zone_change ? t - (d.zone_minutes_after - d.zone_minutes) / 1440.0 : t;
  };

  for (int16_t body : kAlmanacBodies) {
    const bool everywhere = sky.Has(body, from - 1, to + 1);
    // A body with a place throughout is searched once over the span; one without (Pluto at
    // the ends of its theory) day by day where it has one.
    BodyEvents events;
    if (everywhere) events = SearchBody(sky, body, from, to);
    for (AlmanacDay& d : almanac.days) {
      if (everywhere) {
        d.bodies.push_back(TakeDay(sky, body, events, d.start, d.end, noon(d)));
      } else if (sky.Has(body, d.start - 1, d.end + 1)) {
        d.bodies.push_back(
            TakeDay(sky, body, SearchBody(sky, body, d.start, d.end), d.start, d.end, noon(d)));
      }
    }
    if (body != kSun || !everywhere) continue;
    // Twilight: the Sun's centre at fixed depressions; its extremes are those of the search.
    const std::pair<double, Twilight AlmanacDay::*> depressions[] = {
        {-6, &AlmanacDay::civil}, {-12, &AlmanacDay::nautical}, {-18, &AlmanacDay::astronomical}};
    for (const auto& [degrees, slot] : depressions) {
      const double depression = Radians(degrees);
      const auto crossings =
          Crossings([&](double t) { return sky.Altitude(kSun, t) - depression; }, events.extremes);
      for (AlmanacDay& d : almanac.days) d.*slot = TakeTwilight(crossings, d.start, d.end);
    }
  }

  static constexpr AlmanacEventKind kPhases[4] = {
      AlmanacEventKind::kNewMoon, AlmanacEventKind::kFirstQuarter, AlmanacEventKind::kFullMoon,
      AlmanacEventKind::kLastQuarter};
  static constexpr AlmanacEventKind kSeasons[4] = {
      AlmanacEventKind::kMarchEquinox, AlmanacEventKind::kJuneSolstice,
      AlmanacEventKind::kSeptemberEquinox, AlmanacEventKind::kDecemberSolstice};
  QuarterTurns([&](double t) { return sky.Elongation(t); }, from, to, kPhases, almanac.events);
  QuarterTurns([&](double t) { return sky.SunLongitude(t); }, from, to, kSeasons, almanac.events);
  std::sort(almanac.events.begin(), almanac.events.end(),
            [](const AlmanacEvent& a, const AlmanacEvent& b) { return a.time < b.time; });
  return almanac;
}

std::string AlmanacClock(double ut_jd, double day_start) {
  const long minutes = std::clamp(std::lround((ut_jd - day_start) * 1440), 0L, 1439L);
  char text[8];
  std::snprintf(text, sizeof text, "%02ld:%02ld", minutes / 60, minutes % 60);
  return text;
}

int AlmanacZoneAt(const AlmanacDay& day, double ut_jd) {
  return ut_jd >= day.zone_change ? day.zone_minutes_after : day.zone_minutes;
}

std::string AlmanacClock(double ut_jd, const AlmanacDay& day) {
  return AlmanacClock(ut_jd + (AlmanacZoneAt(day, ut_jd) - day.zone_minutes) / 1440.0, day.start);
}

std::string AlmanacTwilightText(const Twilight& twilight, const AlmanacDay& day) {
  if (!twilight.begin && !twilight.end) return "none";
  return (twilight.begin ? AlmanacClock(*twilight.begin, day) : "") + "-" +
         (twilight.end ? AlmanacClock(*twilight.end, day) : "");
}

std::string AlmanacZoneName(int minutes) {
  if (minutes == 0) return "UT";
  const int a = std::abs(minutes);
  char text[16];
  std::snprintf(text, sizeof text, "UT%c%02d:%02d", minutes < 0 ? '-' : '+', a / 60, a % 60);
  return text;
}

namespace {

// A day's events not found: no body, the altitude and the phase unknown.
BodyDay NoDay() {
  BodyDay day;
  day.transit_altitude = NAN;
  day.illuminated = NAN;
  return day;
}

// The sky of the local day from day_start with the margins its events' search reaches, for
// one body (or the asteroid, or a fixed point) only.
Sky OneDaySky(const AlmanacPlace& place, double day_start, int16_t only,
              const double (*fixed)[2] = nullptr, int16_t asteroid = 0) {
  return Sky(place, day_start - kCulminationMargin - kExtremeWindow,
             day_start + 1 + kCulminationMargin + kExtremeWindow, only, fixed, asteroid);
}

// The events of `slot` on that day.
BodyDay OneDay(Sky& sky, int16_t slot, double day_start) {
  return TakeDay(sky, slot, SearchBody(sky, slot, day_start, day_start + 1), day_start,
                 day_start + 1, day_start + 0.5);
}

}  // namespace

BodyDay AsteroidRiseTransitSet(int16_t k, const AlmanacPlace& place, double day_start) {
  BodyDay day = NoDay();
  if (!std::isfinite(day_start)) return day;
  const KeptState kept;
  Sky sky = OneDaySky(place, day_start, kAsteroidSlot, nullptr, k);
  if (!sky.Has(kAsteroidSlot, day_start - 1, day_start + 2)) return day;
  day = OneDay(sky, kAsteroidSlot, day_start);
  day.body = 0;
  return day;
}

BodyDay FixedPointRiseTransitSet(double ra, double dec, const AlmanacPlace& place,
                                 double day_start) {
  if (!std::isfinite(ra) || !std::isfinite(dec) || !std::isfinite(day_start)) return NoDay();
  const KeptState kept;
  const double fixed[2] = {ra, dec};
  Sky sky = OneDaySky(place, day_start, 0, &fixed);
  return OneDay(sky, kFixedPoint, day_start);
}

BodyDay BodyRiseTransitSet(int16_t body, const AlmanacPlace& place, double day_start) {
  BodyDay day = NoDay();
  day.body = body;
  if (body < kSun || body > kMoon) return day;
  const KeptState kept;
  Sky sky = OneDaySky(place, day_start, body);
  if (!sky.Has(body, day_start - 1, day_start + 2)) return day;
  return OneDay(sky, body, day_start);
}

}  // namespace zq
