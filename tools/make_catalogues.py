#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the shipped catalogues of ZODIQUE from public source data.

    python3 tools/make_catalogues.py [--source DIR] [--out DIR]
    python3 tools/make_catalogues.py --subset-of FULL_DIR [--source DIR] [--out DIR]

DIR for --source holds d3-celestial/ (stars.6.json, starnames.json, messier.json and the
constellations.*.json files),
sscore/Brightest.csv, planet-elements.txt and asteroid-elements.txt; the default is the
repository's data/source/. --out defaults to the repository's data/. The output depends on the
input alone.

--subset-of first writes into the --source directory the part of the full source data (as
published, see data/source/README.md) that the catalogues need, with the licences, and checks
that the catalogues made from the part equal those made from the whole.

Written files:
  stars.cat     the 2000 brightest stars that fit the magnitude classes, brightest first, with
                their J2000.0 (ICRS) places, proper motions, parallaxes and radial velocities
  messier.cat   M1..M109, J2000.0 places, with kind, magnitude, designation and name
  planets.elm   Mercury..Pluto, seven lines each
  asteroid.osc  the numbered minor planets
  constell.cat  the 88 constellations: names and name places, figure lines and boundaries
                (J2000.0), and the boundary zones of B1875.0 for finding the constellation of
                a place

The star and Messier files state their epoch on their first line, in a form the classic reading
passes over. Orbital elements of the minor planets are carried from the J2000 ecliptic and
equinox to the mean ecliptic and equinox of their own epoch (IAU 1976 precession).
"""

import argparse
import csv
import datetime
import json
import math
import os
import shutil
import sys
import tempfile
import unicodedata

J2000 = 2451545.0
B1875 = 2405889.258550475  # JD (TT) of the Besselian epoch 1875.0
ARCSEC = math.pi / (180.0 * 3600.0)

# Magnitude classes of the star file and how many stars each holds.
CLASS_CAPACITY = {1: 30, 2: 60, 3: 200, 4: 1000, 5: 1500, 6: 100}
STAR_TOTAL = 2000
NAME_LENGTH = 20

GREEK = {
    "α": "alf", "β": "bet", "γ": "gam", "δ": "del", "ε": "eps", "ζ": "zet", "η": "eta",
    "θ": "the", "ι": "iot", "κ": "kap", "λ": "lam", "μ": "mu", "ν": "nu", "ξ": "xi",
    "ο": "omi", "π": "pi", "ρ": "rho", "σ": "sig", "τ": "tau", "υ": "ups", "φ": "phi",
    "χ": "chi", "ψ": "psi", "ω": "ome",
}


# --- Precession -------------------------------------------------------------------------------

def precession_angles(t):
    """zeta, z, theta (radians) from J2000 to J2000 + t Julian centuries (IAU 1976)."""
    zeta = (2306.2181 * t + 0.30188 * t * t + 0.017998 * t ** 3) * ARCSEC
    z = (2306.2181 * t + 1.09468 * t * t + 0.018203 * t ** 3) * ARCSEC
    theta = (2004.3109 * t - 0.42665 * t * t - 0.041833 * t ** 3) * ARCSEC
    return zeta, z, theta


def mean_obliquity(t):
    """Mean obliquity of the ecliptic (radians), t Julian centuries from J2000 (IAU 1976)."""
    return (84381.448 - 46.8150 * t - 0.00059 * t * t + 0.001813 * t ** 3) * ARCSEC


def mat_mul(m, n):
    return [[sum(m[i][k] * n[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def mat_vec(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


def rot_x(angle):
    """Turns a vector by `angle` about the x axis."""
    c, s = math.cos(angle), math.sin(angle)
    return [[1, 0, 0], [0, c, -s], [0, s, c]]


def rot_y(angle):
    c, s = math.cos(angle), math.sin(angle)
    return [[c, 0, s], [0, 1, 0], [-s, 0, c]]


def rot_z(angle):
    c, s = math.cos(angle), math.sin(angle)
    return [[c, -s, 0], [s, c, 0], [0, 0, 1]]


def ecliptic_precession_matrix(t):
    """Carries vectors from the J2000 ecliptic frame to the mean ecliptic frame of date."""
    zeta, z, theta = precession_angles(t)
    to_equator = rot_x(mean_obliquity(0.0))
    precession = mat_mul(rot_z(z), mat_mul(rot_y(-theta), rot_z(zeta)))
    to_ecliptic = rot_x(-mean_obliquity(t))
    return mat_mul(to_ecliptic, mat_mul(precession, to_equator))


def cross(u, v):
    return [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]


def dot(u, v):
    return sum(a * b for a, b in zip(u, v))


def precess_orbit(incl_deg, node_deg, peri_deg, t):
    """Inclination, node and argument of perihelion (degrees) from the J2000 ecliptic and
    equinox to the ecliptic and equinox of date."""
    i, node, peri = map(math.radians, (incl_deg, node_deg, peri_deg))
    pole = [math.sin(i) * math.sin(node), -math.sin(i) * math.cos(node), math.cos(i)]
    node_dir = [math.cos(node), math.sin(node), 0.0]
    side = cross(pole, node_dir)
    perihelion = [math.cos(peri) * n + math.sin(peri) * s for n, s in zip(node_dir, side)]
    m = ecliptic_precession_matrix(t)
    pole2 = mat_vec(m, pole)
    perihelion2 = mat_vec(m, perihelion)
    i2 = math.atan2(math.hypot(pole2[0], pole2[1]), pole2[2])
    node2 = math.atan2(pole2[0], -pole2[1])
    node_dir2 = [math.cos(node2), math.sin(node2), 0.0]
    side2 = cross(pole2, node_dir2)
    peri2 = math.atan2(dot(perihelion2, side2), dot(perihelion2, node_dir2))
    return (math.degrees(i2), math.degrees(node2) % 360.0, math.degrees(peri2) % 360.0)


# --- Formatting -------------------------------------------------------------------------------

def ra_fields(ra_deg, decimals):
    """Hours and decimal minutes of a right ascension, minutes rounded, carried."""
    scale = 10 ** decimals
    total = round(ra_deg / 15.0 * 60.0 * scale) % (24 * 60 * scale)
    hours, rest = divmod(total, 60 * scale)
    return "%d %.*f" % (hours, decimals, rest / scale)


def dec_fields(dec_deg, decimals):
    """Degrees and decimal minutes of a declination; a southern one has the sign on both."""
    scale = 10 ** decimals
    total = round(abs(dec_deg) * 60.0 * scale)
    degrees, rest = divmod(total, 60 * scale)
    if dec_deg < 0 and total != 0:
        return "-%d -%.*f" % (degrees, decimals, rest / scale)
    return "%d %.*f" % (degrees, decimals, rest / scale)


def star_class(magnitude_text):
    """The class the loader gives a magnitude as written: rounded half to even, 1..6."""
    return min(6, max(1, round(float(magnitude_text))))


def colour_word(bv_text):
    """Colour word from the B-V colour index."""
    if not bv_text:
        return "white"
    bv = float(bv_text)
    if bv < -0.17:
        return "blue"      # O and early B
    if bv < -0.02:
        return "cyan"      # late B
    if bv < 0.45:
        return "white"     # A and early F
    if bv < 0.8:
        return "yellow"    # late F and G
    if bv < 1.4:
        return "orange"    # K
    return "red"           # M


def star_name(hip, names):
    """A proper name or a designation, without blanks, in ASCII, at most 20 characters."""
    entry = names.get(str(hip), {})
    candidates = []
    if entry.get("name"):
        candidates.append(entry["name"])
    constellation = entry.get("c", "")
    for key in ("bayer", "flam", "desig"):
        value = entry.get(key, "")
        if value and constellation:
            for letter, word in GREEK.items():
                value = value.replace(letter, word)
            candidates.append(value + " " + constellation)
    for candidate in candidates:
        text = "_".join(candidate.split())
        if text and text.isascii() and text.isprintable():
            return text[:NAME_LENGTH]
    return "HIP%d" % hip


def star_designations(hip, names):
    """The star's designations after its motion fields: the Bayer letter with the
    constellation (Greek letters as alf, bet, ...), the Flamsteed number with the
    constellation, each when it has one, and the Hipparcos number, as "alf_Ori 58_Ori
    HIP27989"."""
    entry = names.get(str(hip), {})
    constellation = entry.get("c", "")
    words = []
    for key in ("bayer", "flam"):
        value = entry.get(key, "")
        if value and constellation:
            for letter, word in GREEK.items():
                value = value.replace(letter, word)
            text = "_".join((value + " " + constellation).split())
            if text.isascii() and text.isprintable():
                words.append(text)
    words.append("HIP%d" % hip)
    return " ".join(words)


# --- Catalogues -------------------------------------------------------------------------------

def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def ra_dec_of(feature):
    lon, lat = feature["geometry"]["coordinates"]
    return (lon + 360.0 if lon < 0 else lon), lat


# The line that states the epoch of a star or Messier file. The classic reading passes over
# both: a star line of a name alone gives no colour word and is not stored; a Messier line
# numbered 0 is skipped.
STAR_EPOCH_LINE = "epoch=J2000.0"
MESSIER_EPOCH_LINE = "0 epoch=J2000.0"


def choose_stars(stars):
    """The Hipparcos numbers and magnitudes (as written) of the stars of stars.cat, in file
    order: sorted by magnitude, each class taking the brightest it can hold, 2000 in all."""
    rows = []
    for f in stars:
        mag = "%.2f" % float(f["properties"]["mag"])
        rows.append((float(mag), int(f["id"]), mag, f))
    rows.sort(key=lambda r: (r[0], r[1]))
    counts = {k: 0 for k in CLASS_CAPACITY}
    chosen = []
    for _, hip, mag, f in rows:
        if len(chosen) == STAR_TOTAL:
            break
        k = star_class(mag)
        if counts[k] == CLASS_CAPACITY[k]:
            continue
        counts[k] += 1
        chosen.append((hip, mag, f))
    if len(chosen) != STAR_TOTAL:
        sys.exit("make_catalogues: the source holds too few stars for %d" % STAR_TOTAL)
    return chosen, counts


def read_sscore(path):
    """The lines of Brightest.csv by Hipparcos number (a list: some numbers have two)."""
    by_hip = {}
    with open(path, encoding="utf-8", newline="") as f:
        reader = csv.reader(f)
        columns = next(reader)
        ids = columns.index("IDs")
        for row in reader:
            for ident in row[ids].split(";"):
                if ident.startswith("HIP "):
                    by_hip.setdefault(int(ident[4:]), []).append(dict(zip(columns, row)))
    return by_hip


def sexagesimal(text):
    """Degrees (or hours) of "dd mm ss.s" with an optional sign."""
    sign = -1.0 if text.strip().startswith("-") else 1.0
    d, m, s = text.strip().lstrip("+-").split()
    return sign * (int(d) + int(m) / 60.0 + float(s) / 3600.0)


def sscore_entry(by_hip, hip, mag):
    """The place and motion of a star: the Brightest.csv line of its Hipparcos number, of the
    two components of a double the one whose V is closest to the magnitude."""
    lines = by_hip.get(hip)
    if not lines:
        sys.exit("make_catalogues: HIP %d is not in Brightest.csv" % hip)
    row = min(lines, key=lambda r: abs(float(r["V"]) - float(mag)))
    for field in ("pmRA", "pmDec", "Dist", "RV"):
        if not row[field]:
            sys.exit("make_catalogues: HIP %d has no %s in Brightest.csv" % (hip, field))
    ra = sexagesimal(row["RA"]) * 15.0
    dec = sexagesimal(row["Dec"])
    # pmRA is seconds of time per year along the parallel: times 15 cos(dec) gives seconds of
    # arc of great circle.
    pm_ra = float(row["pmRA"]) * 15.0 * math.cos(math.radians(dec)) * 1000.0
    pm_dec = float(row["pmDec"]) * 1000.0
    parallax = 1000.0 / float(row["Dist"])
    return ra, dec, pm_ra, pm_dec, parallax, float(row["RV"])


def make_stars(source):
    stars = load_json(os.path.join(source, "d3-celestial", "stars.6.json"))["features"]
    names = load_json(os.path.join(source, "d3-celestial", "starnames.json"))
    by_hip = read_sscore(os.path.join(source, "sscore", "Brightest.csv"))
    chosen, counts = choose_stars(stars)
    lines = [STAR_EPOCH_LINE]
    for hip, mag, f in chosen:
        ra, dec, pm_ra, pm_dec, parallax, rv = sscore_entry(by_hip, hip, mag)
        lines.append("%s %s %s %s %s %.3f %.1f %.3f %.1f %s" % (
            star_name(hip, names), ra_fields(ra, 4), dec_fields(dec, 3), mag,
            colour_word(f["properties"].get("bv", "")), pm_ra, pm_dec, parallax, rv,
            star_designations(hip, names)))
    return lines, counts


# The kinds of Messier object by the source's type codes.
MESSIER_KINDS = {
    "gc": "globular cluster", "oc": "open cluster", "pn": "planetary nebula",
    "e": "elliptical galaxy", "s": "spiral galaxy", "i": "irregular galaxy",
    "snr": "supernova remnant", "sfr": "diffuse nebula", "rn": "reflection nebula",
    "pos": "star group",
}


def ascii_word(text):
    """`text` as one word of printable ASCII, _ for blanks; "-" when nothing is left."""
    text = text.replace("\u00b4", "'").replace("\u2019", "'")
    text = unicodedata.normalize("NFKD", text).encode("ascii", "ignore").decode("ascii")
    word = "_".join(text.split())
    return word if word and word.isprintable() else "-"


def messier_description(properties):
    """The fields after a Messier object's place, which the classic reading passes over: its
    kind, visual magnitude, catalogue designation and common name, as "spiral_galaxy 3.4
    NGC_224 Andromeda" ("-" for one not known)."""
    kind = MESSIER_KINDS.get(properties.get("type", ""), "")
    mag = properties.get("mag", "")
    return "%s %s %s %s" % (
        ascii_word(kind), ("%g" % mag) if isinstance(mag, (int, float)) else "-",
        ascii_word(properties.get("desig", "")), ascii_word(properties.get("alt", "")))


def make_messier(source):
    objects = load_json(os.path.join(source, "d3-celestial", "messier.json"))["features"]
    by_number = {}
    for f in objects:
        number = int(f["id"][1:])
        if 1 <= number <= 109:
            by_number[number] = f
    lines = [MESSIER_EPOCH_LINE]
    for number in sorted(by_number):
        ra, dec = ra_dec_of(by_number[number])
        lines.append("%d %s %s %s" % (number, ra_fields(ra, 4), dec_fields(dec, 3),
                                      messier_description(by_number[number]["properties"])))
    return lines


def data_rows(path):
    """The lines of a source text file that are not comments, split into fields."""
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if fields and not fields[0].startswith("#"):
                yield fields


PLANETS = ["Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"]
PLANET_ROWS = ["L", "a", "e", "i", "w", "N"]  # the order of the six lines of a group


def make_planets(source):
    elements = {}
    for fields in data_rows(os.path.join(source, "planet-elements.txt")):
        elements[(fields[0], fields[1])] = fields[2:]
    lines = []
    for planet in PLANETS:
        lines.append(planet)
        for row in PLANET_ROWS:
            values = elements[(planet, row)]
            if len(values) != (1 if row == "a" else 4):
                sys.exit("make_catalogues: %s %s needs %s values" % (planet, row,
                                                                     "1" if row == "a" else "4"))
            lines.append(" ".join(values))
    return lines


def unpack_epoch(packed):
    """Year, month, day of a packed epoch such as K25BL (2025 November 21)."""
    def digit(c):
        return int(c) if c.isdigit() else ord(c) - ord("A") + 10
    year = digit(packed[0]) * 100 + int(packed[1:3])
    return year, digit(packed[3]), digit(packed[4])


def julian_day(year, month, day):
    return datetime.date(year, month, day).toordinal() + 1721424.5


def make_asteroids(source):
    lines = []
    for fields in data_rows(os.path.join(source, "asteroid-elements.txt")):
        number = int(fields[0])
        year, month, day = unpack_epoch(fields[3])
        anomaly, peri, node, incl, ecc, motion, axis = fields[4:11]
        t = (julian_day(year, month, day) - J2000) / 36525.0
        incl2, node2, peri2 = precess_orbit(float(incl), float(node), float(peri), t)
        lines.append("%d %d %d %d %.5f %.5f %.5f %s %s %s %s" % (
            number, year, month, day, incl2, node2, peri2, axis, motion, ecc, anomaly))
    return lines


# --- Constellations ---------------------------------------------------------------------------

CONSTELLATION_HEADER = [
    "# ZODIQUE constellations: names, figure lines and boundaries (J2000.0), boundary zones"
    " (B1875.0)",
    "# Made by tools/make_catalogues.py from d3-celestial 0.7.35, (c) 2015 Olaf Frohn,"
    " BSD-3-Clause licence: see README.md",
]

# A place of the boundaries is on the grid of the IAU boundaries of B1875.0 when it lies
# within this arc (seconds of arc) of a whole second of time in right ascension and of a
# whole minute of arc in declination. The places of d3-celestial, given to 0.0001 degree,
# come within 0.4 seconds of arc of it.
GRID_ARCSEC = 1.0


def ascii_text(text):
    """The text with its accents dropped and blanks as underscores (one field of a line)."""
    plain = unicodedata.normalize("NFKD", text).encode("ascii", "ignore").decode("ascii")
    return "_".join(plain.split())


def lon_lat_fields(point, ra_decimals=4, dec_decimals=3):
    lon, lat = point
    return "%s %s" % (ra_fields(lon % 360.0, ra_decimals), dec_fields(lat, dec_decimals))


def b1875_matrix():
    zeta, z, theta = precession_angles((B1875 - J2000) / 36525.0)
    return mat_mul(rot_z(z), mat_mul(rot_y(-theta), rot_z(zeta)))


def to_b1875(matrix, point):
    """Right ascension in seconds of time and declination in minutes of arc of B1875.0, of a
    J2000 point [lon, lat] in degrees (IAU 1976 precession)."""
    a, d = math.radians(point[0]), math.radians(point[1])
    v = mat_vec(matrix, [math.cos(d) * math.cos(a), math.cos(d) * math.sin(a), math.sin(d)])
    ra = math.degrees(math.atan2(v[1], v[0])) % 360.0
    dec = math.degrees(math.asin(max(-1.0, min(1.0, v[2]))))
    return ra * 240.0, dec * 60.0


def b1875_corners(matrix, ring):
    """The corners of a boundary ring in B1875.0 on the grid of the boundaries: right
    ascension in whole seconds of time, unwrapped along the ring, and declination in whole
    minutes of arc. Points off the grid are passed over: d3-celestial draws the parallel of
    88 degrees round the north pole through three points of its own between two corners."""
    corners = []
    for point in ring:
        ra, dec = to_b1875(matrix, point)
        ra_arc = abs(ra - round(ra)) * 15.0 * math.cos(math.radians(dec / 60.0))
        if ra_arc > GRID_ARCSEC or abs(dec - round(dec)) * 60.0 > GRID_ARCSEC:
            continue
        ra, dec = round(ra) % 86400, round(dec)
        if corners:
            last = corners[-1][0]
            ra += round((last - ra) / 86400.0) * 86400  # the nearer turn
        if not corners or corners[-1] != (ra, dec):
            corners.append((ra, dec))
    return corners


def square_corners(abbreviation, corners, known):
    """The corners with a step that goes along neither a parallel nor an hour circle made
    into two: d3-celestial leaves out a corner of Camelopardalis (8 h, +86.5 degrees) that
    the rings of its neighbours have. The corner put in is the one of the two possible that
    another ring has (`known`, right ascension taken modulo one turn)."""
    square = corners[:1]
    for (ra1, dec1), (ra2, dec2) in zip(corners, corners[1:]):
        if ra1 != ra2 and dec1 != dec2:
            found = [c for c in ((ra1, dec2), (ra2, dec1)) if (c[0] % 86400, c[1]) in known]
            if len(found) != 1:
                sys.exit("make_catalogues: the boundary of %s leaves the grid" % abbreviation)
            square.append(found[0])
        square.append((ra2, dec2))
    return square


def zone_rows(abbreviation, corners):
    """Rows of the boundary zone table (Roman 1987) from the corners of one boundary ring:
    each part of the ring along a parallel of B1875.0 with the constellation north of it gives
    (lower right ascension, upper right ascension in seconds of time, lower declination in
    minutes of arc, abbreviation). A ring round a pole is closed over the pole first."""
    if (corners[0][0] - corners[-1][0]) % 86400 != 0 or corners[0][1] != corners[-1][1]:
        sys.exit("make_catalogues: the boundary of %s does not close" % abbreviation)
    turn = corners[-1][0] - corners[0][0]
    if turn != 0:
        pole = 5400 if sum(d for _, d in corners) > 0 else -5400
        corners += [(corners[-1][0], pole), (corners[0][0], pole), corners[0]]
    area = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(corners, corners[1:]))
    rows = []
    for (ra1, dec1), (ra2, dec2) in zip(corners, corners[1:]):
        # Counter-clockwise (positive area), the inside lies left of each step, that is north
        # of a step to the east.
        if dec1 == dec2 and (ra2 > ra1) == (area > 0):
            low, high = min(ra1, ra2), max(ra1, ra2)
            shift = (low // 86400) * 86400
            low, high = low - shift, high - shift
            if high > 86400:
                rows.append((low, 86400, dec1, abbreviation))
                rows.append((0, high - 86400, dec1, abbreviation))
            else:
                rows.append((low, high, dec1, abbreviation))
    return rows


def check_zone_rows(rows):
    """Rows of one declination do not overlap, and the south pole's row spans the sky."""
    by_dec = {}
    for low, high, dec, abbreviation in rows:
        by_dec.setdefault(dec, []).append((low, high, abbreviation))
    for dec, spans in by_dec.items():
        spans.sort()
        for a, b in zip(spans, spans[1:]):
            if b[0] < a[1]:
                sys.exit("make_catalogues: zones %s and %s overlap at %d'" % (a[2], b[2], dec))
    if sorted(by_dec.get(-5400, [])) != [(0, 86400, "Oct")]:
        sys.exit("make_catalogues: the zones do not end with Octans at the south pole")


def zone_fields(seconds):
    hours, rest = divmod(seconds, 3600)
    return "%d %.4f" % (hours, rest / 60.0)


def zone_dec_fields(arcmin):
    return dec_fields(arcmin / 60.0, 3)


def make_constellations(source):
    folder = os.path.join(source, "d3-celestial")
    names = load_json(os.path.join(folder, "constellations.json"))["features"]
    figures = load_json(os.path.join(folder, "constellations.lines.json"))["features"]
    bounds = load_json(os.path.join(folder, "constellations.bounds.json"))["features"]
    lines = list(CONSTELLATION_HEADER)

    # One name line a name place; a constellation in two parts (Serpens) has two, with the
    # words its parts' names share as its name.
    parts = {}
    for f in names:
        parts.setdefault(f["id"], []).append(f)
    for abbreviation in sorted(parts):
        group = parts[abbreviation]
        words = [f["properties"]["name"].split() for f in group]
        common = words[0]
        for w in words[1:]:
            common = [a for a, b in zip(common, w) if a == b]
        name = ascii_text(" ".join(common))
        for f in group:
            p = f["properties"]
            label = ascii_text(p["name"])
            lines.append("name %s %s %s %s %s%s" % (
                abbreviation, p["rank"], lon_lat_fields(f["geometry"]["coordinates"]), name,
                ascii_text(p["gen"]), "" if label == name else " " + label))
        # The middle of the constellation, where finding it centres a chart.
        lines.append("centre %s %s" % (abbreviation, lon_lat_fields(group[0]["properties"]["display"][:2])))

    # A point of a figure at a star of stars.cat names the star by its Hipparcos number, so the
    # chart can draw the line to the star where the star's motion has taken it.
    stars = load_json(os.path.join(folder, "stars.6.json"))["features"]
    chosen = {hip for hip, _, _ in choose_stars(stars)[0]}
    star_at = {tuple(f["geometry"]["coordinates"]): int(f["id"]) for f in stars
               if int(f["id"]) in chosen}

    def figure_point(p):
        hip = star_at.get(tuple(p))
        return lon_lat_fields(p) + ("" if hip is None else " HIP%d" % hip)

    for f in sorted(figures, key=lambda f: f["id"]):
        for line in f["geometry"]["coordinates"]:
            lines.append("line %s %s" % (f["id"], " ".join(figure_point(p) for p in line)))

    matrix = b1875_matrix()
    rings = []
    for f in sorted(bounds, key=lambda f: f["id"]):
        for ring in f["geometry"]["coordinates"]:
            lines.append("bound %s %s" % (f["id"], " ".join(lon_lat_fields(p) for p in ring)))
            rings.append((f["id"], b1875_corners(matrix, ring)))
    known = {}
    for index, (_, corners) in enumerate(rings):
        for ra, dec in corners:
            known.setdefault((ra % 86400, dec), set()).add(index)
    rows = []
    for index, (abbreviation, corners) in enumerate(rings):
        others = {c for c, owners in known.items() if owners - {index}}
        rows += zone_rows(abbreviation, square_corners(abbreviation, corners, others))
    check_zone_rows(rows)
    rows.sort(key=lambda r: (-r[2], r[0]))
    for low, high, dec, abbreviation in rows:
        lines.append("zone %s %s %s %s" % (abbreviation, zone_fields(low), zone_fields(high),
                                           zone_dec_fields(dec)))
    return lines


def write_lines(path, lines):
    with open(path, "w", encoding="ascii", newline="\n") as f:
        for line in lines:
            f.write(line + "\n")


def write_catalogues(source, out):
    """Writes the four catalogues from `source` into `out`; returns the stars per class."""
    os.makedirs(out, exist_ok=True)
    stars, counts = make_stars(source)
    write_lines(os.path.join(out, "stars.cat"), stars)
    write_lines(os.path.join(out, "messier.cat"), make_messier(source))
    write_lines(os.path.join(out, "planets.elm"), make_planets(source))
    write_lines(os.path.join(out, "asteroid.osc"), make_asteroids(source))
    write_lines(os.path.join(out, "constell.cat"), make_constellations(source))
    return counts


# Files of the source data copied whole: the licences and the small tables.
WHOLE_FILES = [
    os.path.join("d3-celestial", "LICENSE"),
    os.path.join("d3-celestial", "messier.json"),
    os.path.join("d3-celestial", "constellations.json"),
    os.path.join("d3-celestial", "constellations.lines.json"),
    os.path.join("d3-celestial", "constellations.bounds.json"),
    os.path.join("sscore", "README.md"),
    "planet-elements.txt",
    "asteroid-elements.txt",
]


def write_json(path, value):
    with open(path, "w", encoding="ascii", newline="\n") as f:
        json.dump(value, f, separators=(",", ":"))
        f.write("\n")


def write_subset(full, part):
    """Writes into `part` what the catalogues need of the source data in `full`: the stars of
    stars.cat in stars.6.json, their names in starnames.json, their lines of Brightest.csv
    (copied unchanged, with the line of column names), and the files of WHOLE_FILES."""
    for folder in ("d3-celestial", "sscore"):
        os.makedirs(os.path.join(part, folder), exist_ok=True)
    for name in WHOLE_FILES:
        shutil.copyfile(os.path.join(full, name), os.path.join(part, name))

    stars = load_json(os.path.join(full, "d3-celestial", "stars.6.json"))
    chosen, _ = choose_stars(stars["features"])
    wanted = {hip for hip, _, _ in chosen}
    stars["features"] = [f for f in stars["features"] if int(f["id"]) in wanted]
    write_json(os.path.join(part, "d3-celestial", "stars.6.json"), stars)
    names = load_json(os.path.join(full, "d3-celestial", "starnames.json"))
    write_json(os.path.join(part, "d3-celestial", "starnames.json"),
               {key: value for key, value in names.items() if int(key) in wanted})

    with open(os.path.join(full, "sscore", "Brightest.csv"), encoding="utf-8", newline="") as f:
        lines = f.read().splitlines(keepends=True)
    ids = next(csv.reader([lines[0]])).index("IDs")
    kept = [lines[0]]
    for line in lines[1:]:
        fields = next(csv.reader([line]))
        hips = {int(i[4:]) for i in fields[ids].split(";") if i.startswith("HIP ")}
        if hips & wanted:
            kept.append(line)
    with open(os.path.join(part, "sscore", "Brightest.csv"), "w", encoding="utf-8",
              newline="") as f:
        f.writelines(kept)

    with tempfile.TemporaryDirectory() as scratch:
        from_full = os.path.join(scratch, "full")
        from_part = os.path.join(scratch, "part")
        write_catalogues(full, from_full)
        write_catalogues(part, from_part)
        for name in sorted(os.listdir(from_full)):
            with open(os.path.join(from_full, name), "rb") as a, \
                    open(os.path.join(from_part, name), "rb") as b:
                if a.read() != b.read():
                    sys.exit("make_catalogues: %s made from the subset differs" % name)


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    repo = os.path.dirname(here)
    parser = argparse.ArgumentParser(description="Write the shipped ZODIQUE catalogues.")
    parser.add_argument("--source", default=os.path.join(repo, "data", "source"),
                        help="directory of the source data")
    parser.add_argument("--out", default=os.path.join(repo, "data"),
                        help="directory to write the catalogues to")
    parser.add_argument("--subset-of", metavar="FULL_DIR",
                        help="first write the part of the full source data that is needed "
                             "into the --source directory")
    parser.add_argument("--quiet", action="store_true", help="print no summary")
    args = parser.parse_args(argv)

    if args.subset_of:
        write_subset(args.subset_of, args.source)
    counts = write_catalogues(args.source, args.out)
    if not args.quiet:
        print("stars per class: " + ", ".join("%d: %d" % (k, counts[k]) for k in sorted(counts)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
