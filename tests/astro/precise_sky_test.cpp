// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/precise_sky.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/time_scales.h"
#include "core/numeric.h"
#include "core/program_state.h"

namespace zq {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kArcsec = kPi / 180 / 3600;

// Reference places made by tools/make_precise_reference.py (DE431 through the Swiss Ephemeris;
// PyEphem for the asteroids): apparent geocentric right ascension and declination of date at a
// TT instant.
struct ReferencePlace {
  double tt;
  int body;  // 1 Sun, 2..9 Mercury..Pluto, 10 Moon, 12 Ceres, 13 Vesta
  double ra, dec;
};
constexpr ReferencePlace kReference[] = {
#include "astro/precise_reference.inc"
};

// The chart's instant at a TT Julian date, as ComputeChartInstant and PrepareEarth leave it.
void SetInstantAtTT(double tt) {
  instant_tt_jd = tt;
  const NutationOfDate n = NutationAt(tt, 0);
  nutation_longitude = n.dpsi;
  nutation_obliquity = n.deps;
  mean_obliquity_of_date = n.mean_obliquity;
  true_obliquity = n.mean_obliquity + n.deps;
  ComputePreciseEarth();
}

double Separation(double ra1, double dec1, double ra2, double dec2) {
  const double c =
      std::sin(dec1) * std::sin(dec2) + std::cos(dec1) * std::cos(dec2) * std::cos(ra1 - ra2);
  const double x = std::cos(dec1) * std::sin(ra1 - ra2);
  const double y =
      std::cos(dec2) * std::sin(dec1) - std::sin(dec2) * std::cos(dec1) * std::cos(ra1 - ra2);
  return std::atan2(std::hypot(x, y), c);
}

double Angle(const Vector3& a, const Vector3& b) {
  const Vector3 cross{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                      a[0] * b[1] - a[1] * b[0]};
  return std::atan2(std::hypot(cross[0], cross[1], cross[2]),
                    a[0] * b[0] + a[1] * b[1] + a[2] * b[2]);
}

// Pluto's row of the shipped planets.elm, which the precise sky uses outside 1885..2099.
void SetPlutoElements() {
  PlanetRecord& p = planet_table[9];
  const double l[] = {0, 92.32426218, 146.60477615, 0, 0};
  const double i[] = {0, 17.13996388, 0.00004818, 0, 0};
  const double w[] = {0, 113.79377405, -0.0287946, 0, 0};
  const double n[] = {0, 108.91880066, 1.38513618, 0, 0};
  const double e[] = {0, 0.2487756, 0.0000517, 0, 0};
  for (int k = 1; k <= 4; ++k) {
    p.mean_longitude[k] = Radians(l[k]);
    p.inclination[k] = Radians(i[k]);
    p.perihelion_argument[k] = Radians(w[k]);
    p.node_longitude[k] = Radians(n[k]);
    p.perihelion_longitude[k] = p.perihelion_argument[k] + p.node_longitude[k];
    p.eccentricity[k] = e[k];
  }
  p.semi_major_axis = 39.48211675;
}

// Ceres (1) and Vesta (4) as data/asteroid.osc gives them (the tool uses the same elements).
void SetAsteroidElements() {
  struct Row {
    int number;
    double inc, node, peri, a, motion, e, mean;
  };
  const Row rows[] = {
      {1, 10.58816, 80.59327, 73.31807, 2.7656157, 0.21429712, 0.0795763, 231.53975},
      {4, 7.14297, 104.03847, 151.56283, 2.3615413, 0.27158812, 0.0901676, 26.80968},
  };
  for (const Row& r : rows) {
    AsteroidRecord& rec = asteroid_table[r.number];
    rec.present = 1;
    rec.epoch_year = 2025;
    rec.epoch_month = 11;
    rec.epoch_day = 21;
    rec.inclination = Radians(r.inc);
    rec.node_longitude = Radians(r.node);
    rec.perihelion_argument = Radians(r.peri);
    rec.semi_major_axis = r.a;
    rec.daily_motion = Radians(r.motion);
    rec.eccentricity = r.e;
    rec.mean_anomaly = Radians(r.mean);
  }
}

class PreciseSky : public testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    SetPlutoElements();
    SetAsteroidElements();
  }
  void TearDown() override { ResetProgramState(); }

  // The place the chart takes for a reference row's body, at the row's instant.
  static void Place(const ReferencePlace& r, double& ra, double& dec) {
    SetInstantAtTT(r.tt);
    if (r.body == 10) {
      const PreciseMoonPlace moon = PreciseGeocentricMoon();
      ASSERT_TRUE(moon.valid);
      ra = moon.ra;
      dec = moon.dec;
      return;
    }
    if (r.body >= 12) {
      PreciseAsteroidPosition(r.body == 12 ? 1 : 4);
    } else {
      PrecisePlanetPosition(static_cast<int16_t>(r.body));
    }
    ASSERT_TRUE(object_valid);
    ra = object_ra;
    dec = object_dec;
  }
};

// The bounds the README states, body by body, against DE431 (the reference is better than the
// program by far, so these are the program's own errors). Within 1700-2300 they fail when light
// time (Mercury: up to 40"), aberration (20") or nutation (up to 17" in longitude) is left out.
// Far from the present the theories drift from DE431: VSOP87 by tens of arcseconds at -3000
// (minutes for Jupiter and Saturn), ELP 2000-82B by about half a degree.
double Bound(int body, double year) {
  const bool central = year >= 1700 && year <= 2300;
  if (body == 9) {
    if (year >= 1885 && year <= 2099) return 5 * kArcsec;  // Meeus's Pluto
    // The mean elements of planets.elm (fitted for 1800-2050); far from then, no bound.
    return central ? 1.5 * kPi / 180 : kPi;
  }
  if (body == 10) {
    if (year >= 1900 && year <= 2100) return 2.5 * kArcsec;
    return central ? 15 * kArcsec : 3600 * kArcsec;
  }
  if (body >= 12) return 2 * kArcsec;  // the same two-body motion, against PyEphem
  if (body == 1) return central ? 0.5 * kArcsec : 20 * kArcsec;
  if (central) return 5 * kArcsec;
  if (body <= 4) return 20 * kArcsec;
  return body <= 6 ? 240 * kArcsec : 120 * kArcsec;
}

TEST_F(PreciseSky, PlacesAgreeWithTheReferenceEphemeris) {
  double worst[14] = {};
  for (const ReferencePlace& r : kReference) {
    const double year = DecimalYear(r.tt);
    SCOPED_TRACE(testing::Message() << "body " << r.body << " in " << year);
    double ra = 0, dec = 0;
    Place(r, ra, dec);
    const double error = Separation(ra, dec, r.ra, r.dec);
    EXPECT_LT(error, Bound(r.body, year)) << error / kArcsec << "\"";
    const bool theory = r.body != 9 || (year >= 1885 && year <= 2099);
    if (year >= 1700 && year <= 2300 && theory) worst[r.body] = std::fmax(worst[r.body], error);
  }
  // Not a bound: the largest differences within 1700-2300, for the record of the run.
  std::string record;
  for (int b = 1; b <= 13; ++b) {
    if (b == 11) continue;
    record += std::to_string(b) + ": " + std::to_string(worst[b] / kArcsec) + "\" ";
  }
  RecordProperty("largest_differences", record);
}

// The lit fraction (1 + cos i) / 2 from the phase angle i at the Moon, with the elongation
// taken from the reference places of the Sun and the Moon.
TEST_F(PreciseSky, MoonsLitFractionAndWaxingFollowTheReferencePlaces) {
  for (std::size_t i = 9; i < std::size(kReference); ++i) {
    const ReferencePlace& moon_row = kReference[i];
    const ReferencePlace& sun = kReference[i - 9];
    const double year = DecimalYear(moon_row.tt);
    if (moon_row.body != 10 || year < 1700 || year > 2300) continue;
    ASSERT_EQ(sun.body, 1);
    SCOPED_TRACE(year);
    SetInstantAtTT(moon_row.tt);
    const PreciseMoonPlace moon = PreciseGeocentricMoon();
    ASSERT_TRUE(moon.valid);
    const double elongation = Separation(moon_row.ra, moon_row.dec, sun.ra, sun.dec);
    const double sun_km =
        std::hypot(earth_position[0], earth_position[1], earth_position[2]) * 149597870.7;
    const double phase_angle =
        std::atan2(sun_km * std::sin(elongation), moon.distance - sun_km * std::cos(elongation));
    EXPECT_NEAR(std::fabs(moon.phase), (1 + std::cos(phase_angle)) / 2, 0.0002);
    // Waxing while the Moon is less than 180 degrees east of the Sun (measured along the
    // equator here, so only away from new and full Moon).
    const double east = NormalizeAngle(moon_row.ra - sun.ra);
    if (std::fabs(east - kPi) > 0.05 && east > 0.05) {
      EXPECT_EQ(moon.phase > 0, east < kPi);
    }
  }
}

// The chart's interpolation between the nodes against the full series at instants between
// them, seen from the Earth (the Earth itself seen from the Sun).
TEST_F(PreciseSky, InterpolationStandsInForTheSeries) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> years(1700, 2300);
  const int16_t theories[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  for (int n = 0; n < 40; ++n) {
    const double tt = 2451545 + (years(random) - 2000) * 365.25;
    SCOPED_TRACE(DecimalYear(tt));
    Vector3 earth_full{}, earth_interpolated{};
    ASSERT_TRUE(TheoryPosition(0, tt, false, earth_full));
    ASSERT_TRUE(TheoryPosition(0, tt, true, earth_interpolated));
    for (int16_t theory : theories) {
      SCOPED_TRACE(theory);
      Vector3 full{}, interpolated{};
      if (!TheoryPosition(theory, tt, false, full)) continue;  // Pluto outside its range
      ASSERT_TRUE(TheoryPosition(theory, tt, true, interpolated));
      Vector3 a = full, b = interpolated;
      if (theory != 0 && theory != 10) {
        for (int c = 0; c < 3; ++c) {
          a[c] -= earth_full[c];
          b[c] -= earth_interpolated[c];
        }
      }
      EXPECT_LT(Angle(a, b), 0.5 * kArcsec) << Angle(a, b) / kArcsec;
    }
  }
}

TEST_F(PreciseSky, PlutoTakesItsElementsOutsideItsTheory) {
  struct Case {
    double year;
    const char* theory;
  };
  const Case cases[] = {{1884.9, "mean elements"},
                        {1885.1, "Meeus-Chapront Pluto"},
                        {2099.9, "Meeus-Chapront Pluto"},
                        {2100.1, "mean elements"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    const double tt = 2451544.5 + (c.year - 2000) * 365.2425;
    EXPECT_STREQ(PreciseTheoryName(9, tt), c.theory);
    SetInstantAtTT(tt);
    PrecisePlanetPosition(9);
    EXPECT_TRUE(object_valid);
  }
  // Without elements there is no Pluto outside the theory's range, and no crash.
  planet_table[9] = PlanetRecord{};
  SetInstantAtTT(2451544.5 - 200 * 365.25);
  PrecisePlanetPosition(9);
  EXPECT_FALSE(object_valid);
}

// Near either end of Pluto's theory the light time (some five hours) reaches across the end;
// every step of it keeps the model of the instant, the one --ephemeris names, so the place
// moves by its motion on the sky (under 5" in an hour) and jumps only where the name changes.
TEST_F(PreciseSky, PlutoKeepsItsInstantsModelOverTheLightTime) {
  const double first = 2409541.5, last = 2488070.5;  // TT, the ends of the theory
  for (const double end : {first, last}) {
    double previous_ra = 0, previous_dec = 0;
    std::string previous_model;
    for (double hours = -12; hours <= 12; hours += 1) {
      const double tt = end + hours / 24;
      SCOPED_TRACE(testing::Message() << "JD " << tt);
      SetInstantAtTT(tt);
      PrecisePlanetPosition(9);
      ASSERT_TRUE(object_valid);
      const std::string model = PreciseTheoryName(9, tt);
      EXPECT_EQ(model, (tt >= first && tt <= last) ? "Meeus-Chapront Pluto" : "mean elements");
      if (model == previous_model) {
        const double step = Separation(object_ra, object_dec, previous_ra, previous_dec);
        EXPECT_LT(step, 6 * kArcsec) << step / kArcsec << "\"";
      }
      previous_ra = object_ra;
      previous_dec = object_dec;
      previous_model = model;
    }
  }
}

// The Moon is seen where its theory puts it a light time (about 1.3 s) before the instant, at
// least 0.3" from where it is at the instant.
TEST_F(PreciseSky, MoonIsSeenALightTimeEarlier) {
  std::mt19937 random(3);
  std::uniform_real_distribution<double> years(1700, 2300);
  for (int n = 0; n < 20; ++n) {
    const double tt = 2451545 + (years(random) - 2000) * 365.25;
    SCOPED_TRACE(DecimalYear(tt));
    SetInstantAtTT(tt);
    const PreciseMoonPlace moon = PreciseGeocentricMoon();
    ASSERT_TRUE(moon.valid);
    // The theory's place at a time, apparent as the chart takes it: nutation in longitude and
    // the true obliquity of the instant.
    auto theory_place = [](double at, double& ra, double& dec) {
      Vector3 p{};
      ASSERT_TRUE(TheoryPosition(10, at, true, p));
      const double lambda = std::atan2(p[1], p[0]) + nutation_longitude;
      const double beta = std::atan2(p[2], std::hypot(p[0], p[1]));
      const double e[3] = {std::cos(beta) * std::cos(lambda), std::cos(beta) * std::sin(lambda),
                           std::sin(beta)};
      const double c = std::cos(true_obliquity), s = std::sin(true_obliquity);
      ra = NormalizeAngle(std::atan2(e[1] * c - e[2] * s, e[0]));
      dec = std::asin(e[1] * s + e[2] * c);
    };
    const double light_time = moon.distance / 299792.458 / 86400;
    double ra = 0, dec = 0, ra_now = 0, dec_now = 0;
    theory_place(tt - light_time, ra, dec);
    theory_place(tt, ra_now, dec_now);
    const double retarded = Separation(moon.ra, moon.dec, ra, dec);
    const double now = Separation(moon.ra, moon.dec, ra_now, dec_now);
    EXPECT_LT(retarded, 0.01 * kArcsec) << retarded / kArcsec << "\"";
    EXPECT_GT(now, 0.3 * kArcsec) << now / kArcsec << "\"";
  }
}

TEST_F(PreciseSky, EveryBodyHasAPlaceOverTheWholeRangeOfDates) {
  const double years[] = {-4712, -4000, -2000, 0, 1000, 3000, 4000, 9999};
  for (double y : years) {
    SCOPED_TRACE(y);
    SetInstantAtTT(2451544.5 + (y - 2000) * 365.2425);
    for (int16_t body = 1; body <= 9; ++body) {
      object_valid = 0;
      PrecisePlanetPosition(body);
      EXPECT_TRUE(object_valid) << body;
      EXPECT_TRUE(std::isfinite(object_ra) && std::isfinite(object_dec));
    }
    PreciseAsteroidPosition(1);
    EXPECT_TRUE(object_valid);
    latitude = 0.9;
    local_sidereal_time = 3;
    PreciseMoonPosition();
    EXPECT_TRUE(object_valid);
    EXPECT_LE(std::fabs(moon_phase), 1);
  }
}

TEST_F(PreciseSky, BadInstantsAndElementsGiveNoPlace) {
  SetInstantAtTT(std::nan(""));
  PrecisePlanetPosition(3);
  EXPECT_FALSE(object_valid);
  EXPECT_FALSE(PreciseGeocentricMoon().valid);
  SetInstantAtTT(2451545);
  asteroid_table[1].eccentricity = 1.2;
  PreciseAsteroidPosition(1);
  EXPECT_FALSE(object_valid);
  asteroid_table[4].semi_major_axis = std::nan("");
  PreciseAsteroidPosition(4);
  EXPECT_FALSE(object_valid);
  PreciseAsteroidPosition(11);
  EXPECT_FALSE(object_valid);
  PrecisePlanetPosition(10);
  EXPECT_FALSE(object_valid);
}

// The topocentric Moon: the same parallax step as the classic path, from the precise
// geocentric place; at the sub-lunar point the parallax vanishes, on the horizon it is the
// whole horizontal parallax (about a degree).
TEST_F(PreciseSky, MoonIsSeenFromTheObserver) {
  SetInstantAtTT(2461396.5);
  const PreciseMoonPlace geocentric = PreciseGeocentricMoon();
  ASSERT_TRUE(geocentric.valid);
  EXPECT_GT(geocentric.distance, 356000);
  EXPECT_LT(geocentric.distance, 407000);
  latitude = geocentric.dec;
  local_sidereal_time = geocentric.ra * 12 / kPi;  // the Moon on the meridian, overhead
  PreciseMoonPosition();
  EXPECT_LT(Separation(object_ra, object_dec, geocentric.ra, geocentric.dec),
            0.2 * geocentric.parallax);  // the spheroid's small offset
  local_sidereal_time += 6;              // six hours later: near the western horizon
  PreciseMoonPosition();
  EXPECT_NEAR(Separation(object_ra, object_dec, geocentric.ra, geocentric.dec), geocentric.parallax,
              0.1 * geocentric.parallax);
}

}  // namespace
}  // namespace zq
