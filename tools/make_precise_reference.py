#!/usr/bin/python3
"""Writes tests/astro/precise_reference.inc: reference places of the Sun, the Moon and the
planets for a table of instants, against which the precise sky is tested.

The reference is PyEphem 4.1 (Debian's python3-ephem; run with /usr/bin/python3), an
implementation independent of libnova: its libastro computes the planets from VSOP87 truncated
by its own rule, Jupiter to Pluto over 1750-2250 from Chapront's 1995 fit to DE403 (stated
0.1-1" there), and the Moon from its own ELP 2000-82B truncation. Its apparent geocentric places
include light time, aberration and IAU 1980 nutation. Where it is better than 1" (most bodies
within 1750-2250) the tests hold the program to a few arcseconds; at far dates PyEphem is no
better than the program and the rows only check that the two agree as far as both theories
allow. tests/astro/precise_sky_test.cpp states each bound.

Ceres and Vesta are computed by PyEphem from the elements of data/asteroid.osc (two-body
motion; the same elements, so the rows test light time, aberration, nutation and the
precession of the elements' ecliptic, not the elements).

Each row is an instant in TT (the reference is evaluated at the UT whose TT by PyEphem's own
delta T is that instant, so the two programs' delta T do not enter) and the body's apparent
geocentric right ascension and declination, radians, equator and equinox of date.

    /usr/bin/python3 tools/make_precise_reference.py > tests/astro/precise_reference.inc
"""
import math
import random

import ephem

BODIES = [
    (1, ephem.Sun), (2, ephem.Mercury), (3, ephem.Venus), (4, ephem.Mars), (5, ephem.Jupiter),
    (6, ephem.Saturn), (7, ephem.Uranus), (8, ephem.Neptune), (9, ephem.Pluto), (10, ephem.Moon),
]

DUBLIN = 2415020.0  # PyEphem dates are days from JD 2415020.0


def ut_for_tt(tt):
    """The PyEphem date (UT) whose TT is the Julian date tt."""
    d = tt - DUBLIN
    for _ in range(4):
        d = tt - DUBLIN - ephem.delta_t(ephem.Date(d)) / 86400
    return ephem.Date(d)


def instants():
    rng = random.Random(12)
    years = [1700, 1730, 1760, 1800, 1830, 1860, 1885, 1900, 1920, 1950, 1975, 2000, 2020,
             2050, 2080, 2099, 2130, 2160, 2200, 2250, 2300]
    far = [-3000, -1000, -500, 500, 1000, 1500, 2600, 3000]
    for y in years + far:
        # A random day and time of the year, so no instant sits on a node of the interpolation.
        jd0 = 2451544.5 + (y - 2000) * 365.2425
        yield jd0 + rng.uniform(0, 365)


# Ceres and Vesta as data/asteroid.osc gives them: epoch, inclination, node, argument of
# perihelion (degrees, ecliptic and equinox of the epoch), a (AU), daily motion, e, mean anomaly.
ASTEROIDS = [
    (1, (2025, 11, 21), 10.58816, 80.59327, 73.31807, 2.7656157, 0.0795763, 231.53975),
    (4, (2025, 11, 21), 7.14297, 104.03847, 151.56283, 2.3615413, 0.0901676, 26.80968),
]


def asteroid(elements):
    (y, m, d), inc, node, peri, a, e, mean = elements
    body = ephem.EllipticalBody()
    epoch = ephem.Date("%d/%d/%d" % (y, m, d))
    body._inc, body._Om, body._om, body._a, body._e, body._M = inc, node, peri, a, e, mean
    body._epoch_M = epoch
    body._epoch = epoch
    return body


def asteroid_rows():
    """Rows of bodies 12 (Ceres) and 13 (Vesta): within a year of their epoch, where the
    two-body motion of the same elements is what both programs compute."""
    rng = random.Random(4)
    for number, *elements in ASTEROIDS:
        for _ in range(6):
            tt = 2461000.5 + rng.uniform(-300, 300)
            body = asteroid(elements)
            body.compute(ut_for_tt(tt))
            print("{%.9f, %d, %.12f, %.12f}," % (tt, 11 + number if number == 1 else 13,
                                                 float(body.g_ra), float(body.g_dec)))


def main():
    print("// Made by tools/make_precise_reference.py (PyEphem %s); do not edit." % ephem.__version__)
    print("// tt_jd, body (1 Sun, 2..9 Mercury..Pluto, 10 Moon, 12 Ceres, 13 Vesta), ra, dec")
    print("// (radians, apparent geocentric).")
    for tt in instants():
        date = ut_for_tt(tt)
        for number, make in BODIES:
            body = make()
            body.compute(date)
            print("{%.9f, %d, %.12f, %.12f}," % (tt, number, float(body.g_ra), float(body.g_dec)))
    asteroid_rows()


if __name__ == "__main__":
    main()
