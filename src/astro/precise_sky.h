// SPDX-License-Identifier: GPL-3.0-or-later
// The Sun, the Moon, the planets and the asteroids of the precise sky, and the routines the
// chart and the ephemeris call for either sky.
//
// Every body is placed at the chart's instant (instant_tt_jd of ComputeChartInstant) as an
// apparent geocentric place, equator and equinox of date: light time, annual aberration (first
// order in v/c, from the Earth's velocity) and nutation in longitude and obliquity (IAU 2000A);
// the Moon then topocentric for the observer, as on the classic path.
//
// Theories (libnova 0.16, the Debian package; the library functions called are
// ln_get_earth_helio_coords, ln_get_{mercury,venus,mars,jupiter,saturn,uranus,neptune,pluto}
// _helio_coords and ln_get_lunar_geo_posn):
// - Earth and Mercury to Neptune: VSOP87 (Bretagnon and Francou 1988, A&A 202, 309),
//   heliocentric, referred to the J2000 ecliptic and equinox as libnova gives it (the audit
//   below holds the frame), every term of the series. Stated accuracy 1" over 4000 years about
//   J2000 for Mercury to Mars, over 2000 years for Jupiter and Saturn, over 6000 years for
//   Uranus and Neptune; beyond that the series lose accuracy slowly and still give a place.
// - Moon: ELP 2000-82B (Chapront-Touze and Chapront 1983/1988), its terms of 1e-8 rad and
//   more (at most 0.09" from the full series over 1700-2300); a few arcseconds over 1700-2300,
//   degrading outside (the secular terms grow with the square of time, tens of arcminutes by
//   -3000).
// - Pluto: Meeus, Astronomical Algorithms ch. 37 (after Chapront's fit to DE200), heliocentric,
//   J2000 ecliptic; valid 1885-2099 only, about 0.5" there. Outside that range Pluto comes from
//   the elements of planets.elm as the classic path computes its orbit. The model is chosen by
//   the chart's instant, and kept for the light time that reaches beyond the range.
// - Asteroids: the two-body motion of their osculating elements (referred to the ecliptic and
//   equinox of their epoch, as the shipped asteroid.osc states them) at the instant less the
//   light time; their accuracy is that of the elements.
//
// The full series cost up to 0.4 ms per evaluation, so each theory is evaluated on a grid of
// nodes in TT (twelve hours for the Moon, a day for the Earth and Mercury, two days for Venus
// and Mars, eight for Jupiter to Neptune, sixteen for Pluto) and interpolated by a cubic through
// the four nodes about the instant; the interpolation adds under 0.5" (the Moon near perigee;
// under 0.2" for the planets; tests/astro/precise_sky_test.cpp). Nodes are kept, so a chart
// that moves on by minutes evaluates a series only when it crosses a node.
//
// Measured against JPL's DE431 (through the Swiss Ephemeris) at 11 700 random instants by
// tools/audit_precise_sky.py, over 1700-2300: the Sun within 0.12", Mercury to Neptune within
// 1" to 4" (Neptune), the topocentric Moon within 12" (1.6" over 1900-2100; ELP 2000-82B parts
// from DE431 as the square of the time), Pluto within 3.6" over 1885-2099. Over -4000..4000:
// the Sun to Mars within 30", Uranus and Neptune 1.8', Jupiter 8.4', Saturn 18.5', the Moon
// 1.1 degrees, Pluto from its elements 68 degrees. tests/astro/precise_sky_test.cpp holds
// these against committed DE431 places (tools/make_precise_reference.py), body by body.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "astro/rotation.h"

namespace zq {

// The Earth's equatorial radius (IAU 1976), km: a horizontal parallax's base.
inline constexpr double kEarthRadiusKm = 6378.14;

// What PreciseMoonPosition and the ephemeris need of the Moon, beyond object_ra/object_dec.
struct PreciseMoonPlace {
  bool valid = false;
  double ra = 0, dec = 0;  // apparent geocentric, radians
  double distance = 0;     // km, Earth's centre to the Moon's
  double parallax = 0;     // equatorial horizontal parallax, radians
  double phase = 0;        // lit fraction 0..1, negative while waning (as moon_phase)
};

// The names of the theory in use for body 1..9 (Sun, Mercury .. Pluto) at TT jd, the Moon
// (body 10) or an asteroid (body 11).
const char* PreciseTheoryName(int16_t body, double tt_jd);

// The position (AU) of a theory at TT jd, rectangular, mean ecliptic and equinox of date:
// theory 0 the Earth, 2..8 Mercury .. Neptune, 9 Pluto (heliocentric), 10 the Moon
// (geocentric); interpolated as the chart takes it, or straight from the series. False, with
// the position untouched, for Pluto outside its theory's range, any other number, or a
// non-finite date.
bool TheoryPosition(int16_t theory, double tt_jd, bool interpolated, Vector3& position);

// Where the theories' positions come from when a body is placed: by default the node grids
// above; a computation that samples a long span at its own instants (the almanac) may put in
// a source of its own for its time. A source gives the position of theory 0, 2..10 at TT
// `tt_jd` as TheorySeries does, and its rate per day where `rate` is not null. UseTheorySource
// returns the source it replaces; nullptr stands for the grids.
using TheorySource = Vector3 (*)(int16_t theory, double tt_jd, Vector3* rate);
TheorySource UseTheorySource(TheorySource source);
// The series themselves: AU, rectangular, J2000 ecliptic and equinox (the Moon geocentric),
// for theory 0, 2..9 or 10 where it has a theory (TheoryPosition's HasTheory).
Vector3 TheorySeries(int16_t theory, double tt_jd);

// Evaluates the theory nodes that a chart at TT `tt_jd` needs and the grids lack, as its
// ComputePreciseEarth would (so the values are the same), several theories at a time; a chart
// that follows the clock may have this done on a thread of its own (BackgroundTask) while the
// catalogues load, as long as no place is computed meanwhile.
void PrepareTheoryNodes(double tt_jd);
// The TT of a chart that follows the clock in use, were it drawn now.
double ClockChartTT();
// The first chart's PrepareTheoryNodes as a task to run beside the catalogues' loading, for a
// chart on the precise sky that follows the clock; empty for any other (its time is not known
// before the setup is applied, or it has no theory nodes).
std::function<void()> ClockChartNodesTask();

// The Earth for the chart's instant: earth_position (heliocentric, AU) and earth_velocity (AU
// per day), mean ecliptic and equinox of date, and ecliptic_j2000_to_date, from instant_tt_jd.
void ComputePreciseEarth();

// Apparent geocentric right ascension and declination (object_ra 0..2 pi, object_dec; radians,
// true equator and equinox of date) of body 1..9 at instant_tt_jd, from earth_position and
// earth_velocity; sets object_valid.
void PrecisePlanetPosition(int16_t body);

// Asteroid k (1..10) the same way; the record's present flag is not looked at.
void PreciseAsteroidPosition(int16_t k);

// The geocentric distance (AU, at the time the light left) of the planet or asteroid that
// PrecisePlanetPosition or PreciseAsteroidPosition placed last; 0 when it had no place.
double PlacedBodyDistance();

// The Moon's apparent geocentric place at instant_tt_jd (true equator and equinox of date; the
// Moon a light time earlier, no annual aberration, which the Earth's own motion over that time
// cancels for a geocentric body) and its phase from the precise Sun.
PreciseMoonPlace PreciseGeocentricMoon();

// The Moon topocentric (the classic parallax step for an observer at sea level on the IAU 1976
// spheroid): object_ra, object_dec, moon_phase and object_valid as MoonPosition sets them, for
// latitude and local_sidereal_time.
void PreciseMoonPosition();

// For either sky, by precise_sky: the Earth of the chart (ComputeSolarElements or
// ComputePreciseEarth), body 1..9 (PlanetPosition or PrecisePlanetPosition), asteroid k, the
// Moon (MoonPosition(ut_hours) or PreciseMoonPosition).
void PrepareEarth();
void PlaceBody(int16_t body);
void PlaceAsteroid(int16_t k);
void PlaceMoon();

}  // namespace zq
