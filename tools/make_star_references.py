#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes tests/astro/star_references.inc: apparent places of a few stars and Messier objects
for a table of instants, against which the carrying of catalogue places is tested.

The reference is a full ERFA computation with Debian's python3-erfa (run with /usr/bin/python3;
it needs python3-erfa and python3-numpy), from the catalogue lines as the program reads them:
1. eraPmsafe: space motion from J2000.0 to the instant (proper motions, parallax, radial
   velocity, with light time);
2. eraAb: annual aberration, with the Earth's barycentric velocity of eraEpv00 (and the
   Sun-Earth distance of its heliocentric position);
3. eraLtpb: the frame bias and the long-term precession of Vondrak et al. (2011);
4. eraNumat with eraNut00a (IAU 2000A nutation) about eraObl06 (mean obliquity of date).
The result is the apparent right ascension and declination, true equator and equinox of date.

Objects: stars of data/stars.cat chosen for their motions (Arcturus; Rigil Kentaurus and
Toliman, the nearest; eps Ind, omi02 Eri (Keid), e Eri and bet Hyi, the fastest; Polaris near the pole)
or as ordinary bright stars, three stars that the shipped catalogue does not hold (Barnard's
star and 61 Cyg A, of the largest proper motions, from Gaia DR3 with their J2000.0 places, and
Kapteyn's star, of the largest radial velocity among the nearest stars, where the light time of
the space motion that the program leaves out tells most), and Messier objects of
data/messier.cat. Instants: three in each of the years -4000, -500, 1000, 1582, 2000, 3000 and
4000, a third of a year apart, TT.

    /usr/bin/python3 tools/make_star_references.py > tests/astro/star_references.inc
"""
import math
import os
import sys

import erfa
import numpy

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data")

STARS = ["Arcturus", "Rigil_Kentaurus", "Toliman", "eps_Ind", "Keid", "e_Eri", "bet_Hyi", "Polaris",
         "Sirius", "Vega", "Acrux", "Achernar"]
MESSIER = [1, 31, 42, 45, 83, 104]

# Stars that the shipped catalogue does not hold, as lines of stars.cat: J2000.0 place (ICRS at
# epoch J2000.0, as SIMBAD gives it, rounded), magnitude, colour, then the Gaia DR3 proper
# motions (mas/yr, the first along the great circle), parallax (mas) and radial velocity (km/s).
# They serve as inputs of the test; the program and the reference start from the same numbers.
EXTRA_LINES = [
    "Barnards_star 17 57.80830 4 41.6019 9.51 red -801.551 10362.394 546.976 -110.5",
    "61_Cyg_A 21 6.89906 38 44.9650 5.20 orange 4164.209 3249.614 285.995 -65.7",
    "Kapteyns_star 5 11.67622 -45 -1.0623 8.85 red 6491.2 -5708.6 254.2 245.2",
]

YEARS = [-4000, -500, 1000, 1582, 2000, 3000, 4000]
J2000 = 2451545.0


def instants():
    for year in YEARS:
        start = J2000 + (year - 2000) * 365.25
        for k in range(3):
            yield start + k * 121.75


def star_fields(line):
    """Name, ra, dec (radians, as the reader computes them) and the motion fields of a line."""
    f = line.split()
    ra = math.pi * (int(f[1]) + float(f[2]) / 60.0) / 12.0
    dec = (int(f[3]) + float(f[4]) / 60.0) * math.pi / 180
    motion = [float(x) for x in f[7:11]] + [0.0] * (4 - len(f[7:11]))
    return f[0], ra, dec, motion


def messier_fields(line):
    f = line.split()
    ra = (int(f[1]) + float(f[2]) / 60.0) * math.pi / 12.0
    dec = (int(f[3]) + float(f[4]) / 60.0) * math.pi / 180
    return int(f[0]), ra, dec


def apparent(ra, dec, motion, tt):
    pm_ra, pm_dec, parallax, rv = motion
    mas = math.pi / (180 * 3600 * 1000)
    if any(motion):
        ra1, dec1, *_ = erfa.pmsafe(ra, dec, pm_ra * mas / math.cos(dec), pm_dec * mas,
                                    parallax / 1000.0, rv, J2000, 0.0, tt, 0.0)
    else:
        ra1, dec1 = ra, dec
    p = erfa.s2c(ra1, dec1)
    pvh, pvb = erfa.epv00(tt, 0.0)
    v = pvb[1] / erfa.DC
    bm1 = math.sqrt(1 - numpy.dot(v, v))
    p = erfa.ab(p, v, numpy.linalg.norm(pvh[0]), bm1)
    dpsi, deps = erfa.nut00a(tt, 0.0)
    rnpb = erfa.numat(erfa.obl06(tt, 0.0), dpsi, deps) @ erfa.ltpb(erfa.epj(tt, 0.0))
    ra2, dec2 = erfa.c2s(rnpb @ p)
    return erfa.anp(ra2), dec2


def main():
    star_lines = {}
    with open(os.path.join(DATA, "stars.cat"), encoding="ascii") as f:
        for line in f:
            if len(line.split()) > 5:
                star_lines.setdefault(line.split()[0], []).append(line.strip())
    with open(os.path.join(DATA, "messier.cat"), encoding="ascii") as f:
        messier_lines = {int(line.split()[0]): line.strip() for line in f
                         if line.split()[0] != "0"}
    objects = []
    for name in STARS:
        if len(star_lines[name]) != 1:
            sys.exit("make_star_references: %s names more than one star" % name)
        objects.append((name, star_fields(star_lines[name][0]), False))
    for line in EXTRA_LINES:
        objects.append((line.split()[0], star_fields(line), True))

    out = sys.stdout
    out.write("// Made by tools/make_star_references.py; do not edit.\n")
    out.write("// Star lines that data/stars.cat does not hold.\n")
    for line in EXTRA_LINES:
        out.write('ZQ_EXTRA_STAR("%s")\n' % line)
    out.write("// name (a star of data/stars.cat or of the lines above, or M and a number of\n"
              "// data/messier.cat), TT Julian date, apparent ra, dec (radians).\n")
    for tt in instants():
        for name, (_, ra, dec, motion), _extra in objects:
            ra2, dec2 = apparent(ra, dec, motion, tt)
            out.write('ZQ_STAR_PLACE("%s", %.17g, %.17g, %.17g)\n' % (name, tt, ra2, dec2))
        for number in MESSIER:
            _, ra, dec = messier_fields(messier_lines[number])
            ra2, dec2 = apparent(ra, dec, [0, 0, 0, 0], tt)
            out.write('ZQ_STAR_PLACE("M%d", %.17g, %.17g, %.17g)\n' % (number, tt, ra2, dec2))
    return 0


if __name__ == "__main__":
    sys.exit(main())
