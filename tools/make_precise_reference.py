#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes tests/astro/precise_reference.inc: reference places of the Sun, the Moon and the
planets for a table of instants, against which the precise sky is tested.

The reference for the Sun, the Moon and the planets is JPL's DE431 numerical integration as the
Swiss Ephemeris gives it (Debian's libswe2.0 with the files of swe-basic-data and
swe-standard-data, 5400 BC to 5400 AD, within 0.001" of DE431), an ephemeris independent of the
program's theories and far better than them: the differences are the program's own error. Its
apparent geocentric places include light time, light deflection, aberration, the frame bias,
the precession of Vondrak et al. (2011) and IAU 2000B nutation (within 1 mas of 2000A).

Ceres and Vesta are computed by PyEphem 4.1 (Debian's python3-ephem) from the elements of
data/asteroid.osc (two-body motion; the same elements, so the rows test light time,
aberration, nutation and the precession of the elements' ecliptic, not the elements).

Each row is an instant in TT, chosen at random within its year, so that no instant sits on a
node of the program's interpolation, and the body's apparent geocentric right ascension and
declination, radians, equator and equinox of date. tests/astro/precise_sky_test.cpp states the
bound of each body and span of years.

    /usr/bin/python3 tools/make_precise_reference.py > tests/astro/precise_reference.inc
"""
import ctypes
import math
import random

import ephem

# Body numbers of the table and of the Swiss Ephemeris (0 Sun, 1 Moon, 2..9 Mercury..Pluto).
BODIES = [(1, 0), (2, 2), (3, 3), (4, 4), (5, 5), (6, 6), (7, 7), (8, 8), (9, 9), (10, 1)]
SWISS_FILES = b"/usr/share/libswe/ephe"
SWIEPH, SPEED, EQUATORIAL, RADIANS = 2, 256, 2048, 8192

DUBLIN = 2415020.0  # PyEphem dates are days from JD 2415020.0


def ut_for_tt(tt):
    """The PyEphem date (UT) whose TT is the Julian date tt."""
    d = tt - DUBLIN
    for _ in range(4):
        d = tt - DUBLIN - ephem.delta_t(ephem.Date(d)) / 86400
    return ephem.Date(d)


def instants():
    rng = random.Random(12)
    years = list(range(1700, 2301, 15)) + [1885, 1890, 2095, 2099]
    far = [-3000, -2000, -1000, -500, 0, 500, 1000, 1500, 1600, 2400, 2600, 3000]
    for y in years + far:
        # A random day and time of the year, so no instant sits on a node of the interpolation.
        jd0 = 2451544.5 + (y - 2000) * 365.2425
        yield jd0 + rng.uniform(0, 365)


class Swiss:
    def __init__(self):
        self.lib = ctypes.CDLL("libswe.so.2")
        self.lib.swe_set_ephe_path(SWISS_FILES)
        self.lib.swe_calc.argtypes = [ctypes.c_double, ctypes.c_int, ctypes.c_int32,
                                      ctypes.POINTER(ctypes.c_double), ctypes.c_char_p]
        self.lib.swe_calc.restype = ctypes.c_int32
        text = ctypes.create_string_buffer(256)
        self.lib.swe_version(text)
        self.version = text.value.decode()

    def place(self, tt, number):
        xx = (ctypes.c_double * 6)()
        error = ctypes.create_string_buffer(256)
        got = self.lib.swe_calc(tt, number, SWIEPH | SPEED | EQUATORIAL | RADIANS, xx, error)
        if got < 0 or not got & SWIEPH:
            raise SystemExit("make_precise_reference: no Swiss Ephemeris file for TT %.1f (%s)"
                             % (tt, error.value.decode()))
        return xx[0], xx[1]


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
    swiss = Swiss()
    print("// Made by tools/make_precise_reference.py (Swiss Ephemeris %s, DE431; PyEphem %s for"
          % (swiss.version, ephem.__version__))
    print("// the asteroids); do not edit.")
    print("// tt_jd, body (1 Sun, 2..9 Mercury..Pluto, 10 Moon, 12 Ceres, 13 Vesta), ra, dec")
    print("// (radians, apparent geocentric).")
    for tt in instants():
        for number, swiss_number in BODIES:
            ra, dec = swiss.place(tt, swiss_number)
            print("{%.9f, %d, %.12f, %.12f}," % (tt, number, ra, dec))
    asteroid_rows()


if __name__ == "__main__":
    main()
