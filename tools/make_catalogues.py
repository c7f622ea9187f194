#!/usr/bin/env python3
"""Writes the shipped catalogues of ZODIQUE from public source data.

    python3 tools/make_catalogues.py [--source DIR] [--out DIR]

DIR for --source holds d3-celestial/ (stars.6.json, starnames.json, messier.json),
planet-elements.txt and asteroid-elements.txt; the default is ../shared/data beside the
repository. --out defaults to the repository's data/. The output depends on the input alone.

Written files:
  stars.cat     the 2000 brightest stars that fit the magnitude classes, brightest first
  messier.cat   M1..M109
  planets.elm   Mercury..Pluto, seven lines each
  asteroid.osc  the numbered minor planets

Positions of stars and Messier objects are precessed from J2000 to the epoch J2026.0
(IAU 1976 precession, rigorous). Orbital elements of the minor planets are carried from the
J2000 ecliptic and equinox to the mean ecliptic and equinox of their own epoch.
"""

import argparse
import datetime
import json
import math
import os
import sys

EPOCH_YEAR = 2026.0
J2000 = 2451545.0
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


def precess_equatorial(ra_deg, dec_deg, t):
    """Right ascension and declination (degrees) from J2000 to the mean equator of date."""
    zeta, z, theta = precession_angles(t)
    a0 = math.radians(ra_deg)
    d0 = math.radians(dec_deg)
    a = math.cos(d0) * math.sin(a0 + zeta)
    b = math.cos(theta) * math.cos(d0) * math.cos(a0 + zeta) - math.sin(theta) * math.sin(d0)
    c = math.sin(theta) * math.cos(d0) * math.cos(a0 + zeta) + math.cos(theta) * math.sin(d0)
    ra = math.degrees(math.atan2(a, b) + z) % 360.0
    dec = math.degrees(math.atan2(c, math.hypot(a, b)))
    return ra, dec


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


def centuries_to_epoch():
    """Julian centuries from J2000 to the epoch of the star and Messier positions."""
    return (EPOCH_YEAR - 2000.0) / 100.0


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


# --- Catalogues -------------------------------------------------------------------------------

def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def ra_dec_of(feature):
    lon, lat = feature["geometry"]["coordinates"]
    return (lon + 360.0 if lon < 0 else lon), lat


def make_stars(source):
    stars = load_json(os.path.join(source, "d3-celestial", "stars.6.json"))["features"]
    names = load_json(os.path.join(source, "d3-celestial", "starnames.json"))
    t = centuries_to_epoch()
    rows = []
    for f in stars:
        mag = "%.2f" % float(f["properties"]["mag"])
        rows.append((float(mag), int(f["id"]), mag, f))
    rows.sort(key=lambda r: (r[0], r[1]))

    counts = {k: 0 for k in CLASS_CAPACITY}
    lines = []
    for _, hip, mag, f in rows:
        if len(lines) == STAR_TOTAL:
            break
        k = star_class(mag)
        if counts[k] == CLASS_CAPACITY[k]:
            continue
        counts[k] += 1
        ra, dec = precess_equatorial(*ra_dec_of(f), t)
        lines.append("%s %s %s %s %s" % (star_name(hip, names), ra_fields(ra, 3),
                                          dec_fields(dec, 2), mag,
                                          colour_word(f["properties"].get("bv", ""))))
    if len(lines) != STAR_TOTAL:
        sys.exit("make_catalogues: the source holds too few stars for %d" % STAR_TOTAL)
    return lines, counts


def make_messier(source):
    objects = load_json(os.path.join(source, "d3-celestial", "messier.json"))["features"]
    t = centuries_to_epoch()
    by_number = {}
    for f in objects:
        number = int(f["id"][1:])
        if 1 <= number <= 109:
            by_number[number] = f
    lines = []
    for number in sorted(by_number):
        ra, dec = precess_equatorial(*ra_dec_of(by_number[number]), t)
        lines.append("%d %s %s" % (number, ra_fields(ra, 3), dec_fields(dec, 2)))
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


def write_lines(path, lines):
    with open(path, "w", encoding="ascii", newline="\n") as f:
        for line in lines:
            f.write(line + "\n")


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    repo = os.path.dirname(here)
    parser = argparse.ArgumentParser(description="Write the shipped ZODIQUE catalogues.")
    parser.add_argument("--source", default=os.path.join(repo, "..", "shared", "data"),
                        help="directory of the source data")
    parser.add_argument("--out", default=os.path.join(repo, "data"),
                        help="directory to write the catalogues to")
    parser.add_argument("--quiet", action="store_true", help="print no summary")
    args = parser.parse_args(argv)

    os.makedirs(args.out, exist_ok=True)
    stars, counts = make_stars(args.source)
    write_lines(os.path.join(args.out, "stars.cat"), stars)
    write_lines(os.path.join(args.out, "messier.cat"), make_messier(args.source))
    write_lines(os.path.join(args.out, "planets.elm"), make_planets(args.source))
    write_lines(os.path.join(args.out, "asteroid.osc"), make_asteroids(args.source))
    if not args.quiet:
        print("stars per class: " + ", ".join("%d: %d" % (k, counts[k]) for k in sorted(counts)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
