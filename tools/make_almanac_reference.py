#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes tests/astro/almanac_reference.inc: reference times of the almanac (rise, upper
transit and set of the Sun, the Moon and the planets, the three twilights, the Moon's quarters
and the equinoxes and solstices) for a table of places and local days, against which
src/astro/almanac.cpp is tested.

The places of the bodies are JPL's DE431 as the Swiss Ephemeris gives them (Debian's libswe2.0
with the files of swe-standard-data, within 0.001" of DE431): apparent places of date, the Moon
topocentric for an observer at sea level (swe_set_topo), the apparent sidereal time of
swe_sidtime. Delta T is the program's own model (Espenak and Meeus 2006, written out again
below; swe_set_delta_t_userdef gives it to the Swiss Ephemeris too, which turns the Earth
for the topocentric Moon by it), as a convention: TT - UT is not known in advance for the
centuries ahead, and the almanac's times are UT.

The conventions are the almanac's (src/astro/almanac.h): rise and set of the Sun's centre at
-50', of the planets at -34', of the Moon's upper limb at -34' (its semidiameter from its
topocentric distance); transits at hour angle zero; twilight with the Sun's geometric centre at
-6, -12 and -18 degrees; quarters and seasons from apparent geocentric ecliptic longitudes.

The search here is deliberately unlike the program's: the altitude is sampled every minute
through each local day (and a little beyond), every change of sign refined by bisection.
Where the extreme altitude of a body comes within 1' of its horizon (a grazing day, where the
two ephemerides can honestly differ on whether the event happens) the body's day is marked so
that the test does not count its events.

A few cases are found by the tool itself: the longitude at which the Sun sets at 23:59:50 local
time, a day on which the Moon rises twice at Tromso, one on which it does not rise in London.

    /usr/bin/python3 tools/make_almanac_reference.py > tests/astro/almanac_reference.inc
"""
import ctypes
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_precise_reference import Swiss as SwissFiles  # noqa: E402  the library and its files

SWIEPH, EQUATORIAL, RADIANS, TOPOCTR = 2, 2048, 8192, 32768
SUN, MOON = 0, 1
# The program's numbers (1 Sun, 2..9 Mercury..Pluto, 10 Moon) and the Swiss Ephemeris'.
BODIES = [(1, 0), (10, 1), (2, 2), (3, 3), (4, 4), (5, 5), (6, 6), (7, 7), (8, 8), (9, 9)]
PLUTO_FIRST, PLUTO_LAST = 2409542.5, 2488069.5  # 1885-01-01 .. 2099-12-31
MINUTE = 1 / 1440.0
RAD = math.pi / 180
MOON_K = 0.2725076
EARTH_RADIUS_AU = 6378.14 / 149597870.7
GRAZING = 1.0 / 60 * RAD


def delta_t(y):
    """Espenak and Meeus (2006), seconds, for a decimal year."""
    def parabola(y):
        u = (y - 1820) / 100
        return -20 + 32 * u * u
    def poly(t, c):
        return sum(a * t ** i for i, a in enumerate(c))
    if y < -500 or y >= 2150:
        return parabola(y)
    if y < 500:
        return poly(y / 100, [10583.6, -1014.41, 33.78311, -5.952053, -0.1798452, 0.022174192,
                              0.0090316521])
    if y < 1600:
        return poly((y - 1000) / 100, [1574.2, -556.01, 71.23472, 0.319781, -0.8503463,
                                       -0.005050998, 0.0083572073])
    if y < 1700:
        return poly(y - 1600, [120, -0.9808, -0.01532, 1 / 7129])
    if y < 1800:
        return poly(y - 1700, [8.83, 0.1603, -0.0059285, 0.00013336, -1 / 1174000])
    if y < 1860:
        return poly(y - 1800, [13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436,
                               0.0000121272, -0.0000001699, 0.000000000875])
    if y < 1900:
        return poly(y - 1860, [7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1 / 233174])
    if y < 1920:
        return poly(y - 1900, [-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197])
    if y < 1941:
        return poly(y - 1920, [21.20, 0.84493, -0.076100, 0.0020936])
    if y < 1961:
        return poly(y - 1950, [29.07, 0.407, -1 / 233, 1 / 2547])
    if y < 1986:
        return poly(y - 1975, [45.45, 1.067, -1 / 260, -1 / 718])
    if y < 2005:
        return poly(y - 2000, [63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599])
    if y < 2050:
        return poly(y - 2000, [62.92, 0.32217, 0.005589])
    return parabola(y) - 0.5628 * (2150 - y)


def tt_of(ut):
    return ut + delta_t(2000 + (ut - 2451544.5) / 365.2425) / 86400


def julian_day(y, m, d):
    """0 h UT of a date: Gregorian from 1582-10-15, Julian before (historical years)."""
    if y < 0:
        y += 1
    if m <= 2:
        y -= 1
        m += 12
    b = 0
    if (y, m, d) >= (1582, 10, 15):
        a = y // 100
        b = 2 - a + a // 4
    return math.floor(365.25 * (y + 4716)) + math.floor(30.6001 * (m + 1)) + d + b - 1524.5


class Swiss(SwissFiles):
    def __init__(self):
        super().__init__()
        self.lib.swe_sidtime.argtypes = [ctypes.c_double]
        self.lib.swe_sidtime.restype = ctypes.c_double
        self.lib.swe_set_topo.argtypes = [ctypes.c_double] * 3
        self.lib.swe_set_delta_t_userdef.argtypes = [ctypes.c_double]
        self.xx = (ctypes.c_double * 6)()
        self.error = ctypes.create_string_buffer(256)

    def calc(self, tt, number, flags):
        # The Swiss Ephemeris turns the Earth for a topocentric place with its own delta T:
        # give it the same as here.
        self.lib.swe_set_delta_t_userdef(ctypes.c_double(self.dt_of_tt(tt)))
        got = self.lib.swe_calc(tt, number, SWIEPH | flags, self.xx, self.error)
        if got < 0 or not got & SWIEPH:
            raise SystemExit("make_almanac_reference: no Swiss Ephemeris file for TT %.1f (%s)"
                             % (tt, self.error.value.decode()))
        return self.xx[0], self.xx[1], self.xx[2]


def dt_of_tt(tt):
    """Delta T (days) of the UT whose TT is tt."""
    ut = tt
    for _ in range(3):
        ut = tt - (tt_of(ut) - ut)
    return tt - ut


Swiss.dt_of_tt = staticmethod(dt_of_tt)


class Observer:
    def __init__(self, swiss, lat, lon):
        self.swiss, self.lat, self.lon = swiss, lat * RAD, lon * RAD
        swiss.lib.swe_set_topo(lon, lat, 0.0)

    def place(self, number, ut):
        """Hour angle (-pi..pi), altitude (radians) and the Moon's semidiameter."""
        topo = TOPOCTR if number == MOON else 0
        ra, dec, dist = self.swiss.calc(tt_of(ut), number, EQUATORIAL | RADIANS | topo)
        self.swiss.lib.swe_set_delta_t_userdef(ctypes.c_double(tt_of(ut) - ut))
        h = self.swiss.lib.swe_sidtime(ut) * 15 * RAD + self.lon - ra
        h = math.remainder(h, 2 * math.pi)
        alt = math.asin(math.sin(self.lat) * math.sin(dec) +
                        math.cos(self.lat) * math.cos(dec) * math.cos(h))
        sd = math.asin(MOON_K * EARTH_RADIUS_AU / dist) if number == MOON else 0
        return h, alt, sd

    @staticmethod
    def level(number, alt, sd, depression):
        """Above its horizon (rise/set, or a twilight depression) when positive, radians."""
        if depression is not None:
            return alt - depression
        if number == SUN:
            return alt + 50 / 60 * RAD
        return alt + 34 / 60 * RAD + sd

    def horizon_function(self, number, depression=None):
        def f(ut):
            _, alt, sd = self.place(number, ut)
            return self.level(number, alt, sd, depression)
        return f


def bisect(f, a, b, fa):
    while b - a > 0.01 / 86400:
        c = (a + b) / 2
        fc = f(c)
        if (fc < 0) == (fa < 0):
            a, fa = c, fc
        else:
            b = c
    return (a + b) / 2


def day_events(obs, number, start, depression=None):
    """Rises (or twilight begins), sets (ends), upper transits in [start, start + 1), whether
    the body is up at the start, and whether the day is grazing."""
    f = obs.horizon_function(number, depression)
    hour_angle = lambda x: obs.place(number, x)[0]
    rises, sets, transits = [], [], []
    times = [start + i * MINUTE for i in range(-30, 1440 + 31)]
    values, hours = [], []
    for t in times:
        h, alt, sd = obs.place(number, t)
        values.append(obs.level(number, alt, sd, depression))
        hours.append(h)
    grazing = False
    for i in range(1, len(times)):
        a, b = times[i - 1], times[i]
        fa, fb = values[i - 1], values[i]
        if (fa < 0) != (fb < 0):
            t = bisect(f, a, b, fa)
            if start <= t < start + 1:
                (rises if fa < 0 else sets).append(t)
        if hours[i - 1] < 0 <= hours[i] and hours[i] - hours[i - 1] < 1:
            t = bisect(hour_angle, a, b, hours[i - 1])
            if start <= t < start + 1:
                transits.append(t)
        # An extreme of f near its zero: a grazing day.
        if i < len(times) - 1:
            c = values[i + 1]
            if (fb - fa) * (c - fb) <= 0 and abs(fb) < GRAZING:
                grazing = True
    return rises, sets, transits, values[30] > 0, grazing


def quarter_turns(first, last, angle):
    """(time, quarter) where angle(ut) (degrees, growing) passes a multiple of 90 degrees in
    [first, last)."""
    out = []
    step = 0.25
    t = first
    qa = math.floor((angle(t) % 360) / 90)
    while t < last:
        b = t + step
        qb = math.floor((angle(b) % 360) / 90)
        if qb != qa:
            target = qb * 90
            g = lambda x: (angle(x) - target + 180) % 360 - 180
            when = bisect(g, t, b, g(t))
            if first <= when < last:
                out.append((when, qb))
        t, qa = b, qb
    return out


def longitude(swiss, number, ut):
    return swiss.calc(tt_of(ut), number, 0)[0]


CASES = [
    # name, latitude N, longitude E, zone (minutes east of UT), local date, days
    ("London 1700", 51.4769, -0.0005, 0, (1700, 3, 10), 2),
    ("Paris 1850", 48.8566, 2.3522, 60, (1850, 7, 1), 2),
    ("Cape Town 1800", -33.9249, 18.4241, 120, (1800, 4, 15), 2),
    ("New York 1969", 40.7128, -74.0060, -300, (1969, 7, 20), 2),
    ("Sydney 2000", -33.8688, 151.2093, 600, (2000, 1, 1), 2),
    ("Kathmandu 2026", 27.7172, 85.3240, 345, (2026, 3, 20), 3),
    ("Quito 2100", -0.1807, -78.4678, -300, (2100, 9, 23), 2),
    ("Equator 2300", 0.0, 0.0, 0, (2300, 6, 21), 2),
    ("Reykjavik 2150", 64.1466, -21.9426, 0, (2150, 12, 21), 2),
    ("Tromso June", 69.6492, 18.9553, 120, (2026, 6, 20), 3),
    ("Tromso December", 69.6492, 18.9553, 60, (2026, 12, 20), 3),
    ("Longyearbyen February", 78.2232, 15.6267, 60, (2026, 2, 12), 8),
    ("McMurdo April", -77.8463, 166.6683, 720, (2026, 4, 20), 7),
    ("McMurdo August", -77.8463, 166.6683, 720, (2026, 8, 17), 7),
]


def found_cases(swiss):
    """The day-boundary cases, found by search."""
    out = []
    # The longitude at which the Sun sets at 23:59:50 local time (zone +5:45, 2026-06-21).
    lat, zone, date = 30.0, 345, (2026, 6, 21)
    start = julian_day(*date) - zone / 1440
    target = start + 1 - 10 / 86400
    def set_time(lon):
        f = Observer(swiss, lat, lon).horizon_function(SUN)
        t = target - 0.25
        while not (f(t) > 0 >= f(t + MINUTE)):
            t += MINUTE
        return bisect(f, t, t + MINUTE, f(t))
    lo, hi = -40.0, 40.0
    for _ in range(60):
        mid = (lo + hi) / 2
        # A place further west sets later.
        if set_time(mid) < target:
            hi = mid
        else:
            lo = mid
    out.append(("Sunset at 23:59:50", lat, round((lo + hi) / 2, 7), zone, date, 1))
    # A local day on which the Moon rises twice at Tromso, and one on which it does not rise in
    # London.
    for name, lat, lon, zone, want in (("Moon rises twice, Tromso", 69.6492, 18.9553, 60, 2),
                                       ("Moon does not rise, London", 51.4769, -0.0005, 0, 0)):
        obs = Observer(swiss, lat, lon)
        jd = julian_day(2026, 1, 1)
        for k in range(730):
            start = jd + k - zone / 1440
            rises = day_events(obs, MOON, start)[0]
            if len(rises) == want:
                y, m, d = calendar(jd + k)
                out.append((name, lat, lon, zone, (y, m, d), 1))
                break
    return out


def calendar(jd):
    """The Gregorian date of 0 h UT jd (only used for 2026)."""
    z = int(jd + 0.5)
    a = int((z - 1867216.25) / 36524.25)
    a = z + 1 + a - a // 4
    b = a + 1524
    c = int((b - 122.1) / 365.25)
    d = int(365.25 * c)
    e = int((b - d) / 30.6001)
    day = b - d - int(30.6001 * e)
    month = e - 1 if e < 14 else e - 13
    year = c - 4716 if month > 2 else c - 4715
    return year, month, day


def main():
    swiss = Swiss()
    cases = CASES + found_cases(swiss)
    print("// Reference times of the almanac, written by tools/make_almanac_reference.py from")
    print("// the Swiss Ephemeris %s (DE431) with the program's delta T: do not edit." %
          swiss.version)
    print("// Cases: name, latitude N, longitude E, zone minutes, local date, days.")
    print("// Events: case, day (-1 for the quarters and seasons), body (1 Sun .. 9 Pluto, 10 Moon;")
    print("// 0 for the twilights and events), what, UT Julian date (0 where there is no time).")
    print("#define ALMANAC_CASES \\")
    for name, lat, lon, zone, (y, m, d), days in cases:
        print("  {\"%s\", %.7f, %.7f, %d, %d, %d, %d, %d}, \\" % (name, lat, lon, zone, y, m, d,
                                                             days))
    print("\n#define ALMANAC_EVENTS \\")
    for index, (name, lat, lon, zone, date, days) in enumerate(cases):
        obs = Observer(swiss, lat, lon)
        first = julian_day(*date) - zone / 1440
        for k in range(days):
            start = first + k
            for body, number in BODIES:
                if body == 9 and not PLUTO_FIRST + 2 <= start <= PLUTO_LAST - 2:
                    continue
                rises, sets, transits, up, grazing = day_events(obs, number, start)
                rows = [("kRise", t) for t in rises] + [("kSet", t) for t in sets]
                rows += [("kTransit", t) for t in transits]
                if grazing:
                    rows = [("kGrazing", 0)] + [r for r in rows if r[0] == "kTransit"]
                elif not rises and not sets:
                    rows.append(("kUp" if up else "kDown", 0))
                for what, t in rows:
                    print("  {%d, %d, %d, Ref::%s, %.7f}, \\" % (index, k, body, what, t))
            for depression, begin, end in ((-6, "kCivilBegin", "kCivilEnd"),
                                           (-12, "kNauticalBegin", "kNauticalEnd"),
                                           (-18, "kAstronomicalBegin", "kAstronomicalEnd")):
                rises, sets, _, _, grazing = day_events(obs, SUN, start, depression * RAD)
                if grazing:
                    print("  {%d, %d, 0, Ref::%sGrazing, 0}, \\" % (index, k, begin[:-5]))
                    continue
                for what, times in ((begin, rises[:1]), (end, sets[:1])):
                    for t in times:
                        print("  {%d, %d, 0, Ref::%s, %.7f}, \\" % (index, k, what, t))
        # Quarters and seasons over the span.
        last = first + days
        phases = quarter_turns(first, last,
                               lambda t: longitude(swiss, MOON, t) - longitude(swiss, SUN, t))
        seasons = quarter_turns(first, last, lambda t: longitude(swiss, SUN, t))
        for kinds, found in ((("kNewMoon", "kFirstQuarter", "kFullMoon", "kLastQuarter"), phases),
                             (("kMarchEquinox", "kJuneSolstice", "kSeptemberEquinox",
                               "kDecemberSolstice"), seasons)):
            for t, q in found:
                print("  {%d, -1, 0, Ref::%s, %.7f}, \\" % (index, kinds[q], t))
    print()


if __name__ == "__main__":
    main()
