#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Audit the precise sky at thousands of random instants against independent computations.

The program is run as a user runs it, `zodique --ephemeris --json [--stars]` at a date and time
of day (UT, whole seconds) for an observer, and every place it prints is compared with a
reference computed here from the instant it reports (julian_day, ut_hours and delta_t give its
UT and TT). Nothing of the program is reused: the references are other programs.

References (all offline; run with Debian's /usr/bin/python3):
  - Stars and Messier objects: Debian's python3-erfa, the full IAU computation of an apparent
    place from the catalogue line as the program reads it: eraPmsafe (space motion from J2000.0
    with light time), eraAb with the barycentric velocity of eraEpv00 (annual aberration,
    relativistic), eraLtpb (frame bias and the long-term precession of Vondrak et al. 2011),
    eraNumat with eraNut00a about eraObl06 (IAU 2000A nutation). ERFA implements these models to
    microarcseconds; the reference is exact for the figures here.
  - Sun, Moon, Mercury to Pluto, each reference at the program's TT (so that delta T, audited on
    its own, does not enter):
    * The Swiss Ephemeris 2.10 (Debian's libswe2.0 with the files of swe-basic-data and
      swe-standard-data, 5400 BC to 5400 AD), the figures' reference: JPL's DE431 numerical
      integration compressed to within 0.001" of it, the Moon included; its apparent places
      have light time, light deflection, relativistic aberration, the frame bias, Vondrak 2011
      precession and IAU 2000B nutation (within 1 mas of 2000A). DE431 itself is good to
      milliarcseconds for the planets over these centuries; far from the present the Moon's
      place in TT is still the best known (the far-date uncertainty of the sky is that of
      delta T, not of the ephemeris).
    * PyEphem 4.1 (Debian's python3-ephem; libastro): VSOP87 for the Sun and Mercury to Mars, and
      for Jupiter to Neptune outside 1750-2250; Chapront's 1995 fit to DE403 for Jupiter to Pluto
      within 1750-2250 (stated 0.1-1"); its own truncated lunar theory; IAU 1976 precession, IAU
      1980 nutation. Its authors state about 1" overall near the present.
    * Astronomy Engine 2.1 (npm astronomy-engine, installed by hand in a scratch folder outside
      the repository and named with --astronomy-engine; optional): a truncated VSOP87 for the
      planets (some 10-25" off DE431 for Jupiter to Neptune), the lunar series of Montenbruck
      and Pfleger, Pluto by numerical integration from TOP2013 states, IAU 2006 precession and
      IAU 2000B nutation. Its authors state 1'. It is asked only for 1600-2400.
    The second and third references are printed beside the first, and so is their difference
    from it, so that a difference of the size of a reference's own error is seen as such.
    The Moon is topocentric in the program; the reference Moon is made topocentric here with
    ERFA: the observer at sea level on the WGS84 spheroid (eraGd2gc), turned by the apparent
    sidereal time of the program's UT (eraGst06a, UT1 = UT), less the geocentric vector of the
    reference Moon (its place and distance).
  - Delta T: the Espenak-Meeus polynomials of the NASA Five Millennium Canon (NASA/TP-2006-214141)
    transcribed here from the Canon, with the Canon's own decimal year (year + (month - 0.5) /
    12, Julian calendar before 1582 October 15), and Astronomy Engine's DeltaT_EspenakMeeus (an
    implementation of the same polynomials by other hands), when it is there. A few values of
    the Canon's table (observed delta T, for which the polynomials were fitted) are checked too.

Instants (UT, whole seconds, random but reproducible with --seed; random observers):
  - bodies: uniform over 1700-2300; instants a second or two either side of the nodes of the
    program's interpolation grids (TT a whole multiple of 16 days, which is a node of every grid,
    and of half a day, the Moon's); the first and last days of 1700-2300; Pluto uniform over
    1885-2099 and within days either side of its ends; far dates uniform over -4000..4000 (no
    figure there: the program must give every body a place and name the model in use).
  - delta T: uniform over -2000..3000 and either side of every boundary of the polynomials.
  - stars and Messier objects: uniform over 1000-3000 and -4000..4000, and the first and last
    days of each span; with --extra-stars also stars that the shipped catalogue does not hold
    (the fastest near stars), from a copy of the data folder.

The figures audited (each printed with PASS or FAIL): Sun, Moon and Mercury to Neptune within
1' over 1700-2300, Pluto within 1' over 1885-2099; delta T within 5 s or 5 % of Espenak-Meeus
over -2000..3000; every star and Messier object within 5" over 1000-3000 and 1' over
-4000..4000. Exit status 1 when one fails.

Usage (apt-get install python3-erfa python3-ephem python3-numpy libswe2.0 swe-standard-data):
  mkdir -p /tmp/zq-audit-node && (cd /tmp/zq-audit-node && npm install astronomy-engine)
  /usr/bin/python3 tools/audit_precise_sky.py --binary build/zodique \\
      [--astronomy-engine /tmp/zq-audit-node] [--bodies 4000] [--stars 600] [--seed 1] \\
      [--jobs 8] [--extra-stars] [--report FILE.json]
"""

import argparse
import concurrent.futures
import ctypes
import json
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile

try:
    import ephem
    import erfa
    import numpy
except ImportError as e:  # pragma: no cover
    sys.exit("audit_precise_sky: %s (apt-get install python3-erfa python3-ephem python3-numpy)" % e)

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

ARCSEC = math.pi / 180 / 3600
J2000 = 2451545.0
DUBLIN = 2415020.0  # PyEphem dates are days from this Julian date
KM_PER_AU = 149597870.700
C_AU_PER_DAY = 299792458.0 * 86400 / (KM_PER_AU * 1000)
BODIES = ["Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune",
          "Pluto"]
# The program's interpolation grids (days of TT between nodes), body by body.
NODE_SPACINGS = [16.0, 0.5]

# Stars that the shipped catalogue does not hold, as lines of stars.cat (J2000.0 ICRS places,
# Gaia DR3 or Hipparcos motions): the fastest near stars, where the light time of the space
# motion that the program leaves out is largest.
EXTRA_STARS = [
    "Barnards_star 17 57.80830 4 41.6019 9.51 red -801.551 10362.394 546.976 -110.5",
    "61_Cyg_A 21 6.89906 38 44.9650 5.20 orange 4164.209 3249.614 285.995 -65.7",
    "Kapteyns_star 5 11.67622 -45 -1.0623 8.85 red 6491.2 -5708.6 254.2 245.2",
    "Groombridge_1830 11 52.97270 37 43.1260 6.42 yellow 4003.7 -5813.0 109.0 -98.0",
    "Lacaille_9352 23 5.87133 -35 -51.1829 7.34 red 6768.2 1327.4 303.6 9.7",
    "Proxima_Cen 14 29.71087 -62 -40.7775 11.13 red -3781.3 769.8 768.1 -22.4",
]


# ---------------------------------------------------------------------------------------------
# Calendar and the program's command line


def calendar_date(jd):
    """(year, month, day) of the 0 h of a Julian date jd + 0.5 whole: the Julian calendar before
    1582 October 15, the Gregorian after, astronomical year numbering (0 is 1 BC)."""
    z = int(math.floor(jd + 0.5))
    if z >= 2299161:
        alpha = int((z - 1867216.25) // 36524.25)
        a = z + 1 + alpha - alpha // 4
    else:
        a = z
    b = a + 1524
    c = int((b - 122.1) // 365.25)
    d = int(math.floor(365.25 * c))
    e = int((b - d) // 30.6001)
    day = b - d - int(math.floor(30.6001 * e))
    month = e - 1 if e < 14 else e - 13
    year = c - 4716 if month > 2 else c - 4715
    return year, month, day


def program_arguments(ut_day, second, lat, lon):
    """--date and --time for 0 h UT Julian date ut_day (x.5) plus `second` seconds; the command
    line numbers years astronomically (0 is 1 BC), as calendar_date does."""
    year, m, d = calendar_date(ut_day)
    h, rest = divmod(second, 3600)
    mi, s = divmod(rest, 60)
    return ["--date", "%04d-%02d-%02d" % (year, m, d) if year > 0 else "%05d-%02d-%02d" % (year, m, d),
            "--time", "%02d:%02d:%02d" % (h, mi, s),
            "--lat", "%.4f%s" % (abs(lat), "N" if lat >= 0 else "S"),
            "--lon", "%.4f%s" % (abs(lon), "E" if lon >= 0 else "W")]


# ---------------------------------------------------------------------------------------------
# Delta T: Espenak and Meeus, Five Millennium Canon of Solar Eclipses, "Polynomial expressions"


def delta_t_espenak_meeus(y):
    """TT - UT (s) for the Canon's decimal year y."""
    def poly(t, *c):
        return sum(k * t ** n for n, k in enumerate(c))
    if y < -500 or y >= 2150:
        return -20 + 32 * ((y - 1820) / 100) ** 2
    if y < 500:
        return poly(y / 100, 10583.6, -1014.41, 33.78311, -5.952053, -0.1798452, 0.022174192,
                    0.0090316521)
    if y < 1600:
        return poly((y - 1000) / 100, 1574.2, -556.01, 71.23472, 0.319781, -0.8503463,
                    -0.005050998, 0.0083572073)
    if y < 1700:
        return poly(y - 1600, 120, -0.9808, -0.01532, 1 / 7129)
    if y < 1800:
        return poly(y - 1700, 8.83, 0.1603, -0.0059285, 0.00013336, -1 / 1174000)
    if y < 1860:
        return poly(y - 1800, 13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272,
                    -0.0000001699, 0.000000000875)
    if y < 1900:
        return poly(y - 1860, 7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1 / 233174)
    if y < 1920:
        return poly(y - 1900, -2.79, 1.494119, -0.0598939, 0.0061966, -0.000197)
    if y < 1941:
        return poly(y - 1920, 21.20, 0.84493, -0.076100, 0.0020936)
    if y < 1961:
        return poly(y - 1950, 29.07, 0.407, -1 / 233, 1 / 2547)
    if y < 1986:
        return poly(y - 1975, 45.45, 1.067, -1 / 260, -1 / 718)
    if y < 2005:
        return poly(y - 2000, 63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599)
    if y < 2050:
        return poly(y - 2000, 62.92, 0.32217, 0.005589)
    return -20 + 32 * ((y - 1820) / 100) ** 2 - 0.5628 * (2150 - y)


def canon_year(ut_jd):
    """The Canon's decimal year of an instant: year + (month - 0.5) / 12 of its calendar date."""
    y, m, _ = calendar_date(ut_jd)
    return y + (m - 0.5) / 12


# Delta T of the Canon's table (observed, seconds; years as in the Canon, 0 is 1 BC), from which
# the polynomials were fitted: the polynomials follow it within a few seconds after 1600 and
# within its own uncertainty (minutes to an hour) before.
CANON_TABLE = [(-500, 17190), (0, 10580), (500, 5710), (1000, 1570), (1500, 200), (1600, 120),
               (1700, 9), (1750, 13), (1800, 14), (1850, 7), (1900, -3), (1950, 29),
               (1975, 45.5), (2000, 63.8), (2005, 64.7)]


# ---------------------------------------------------------------------------------------------
# References for the bodies


class SwissEphemeris:
    """Apparent geocentric places from the Swiss Ephemeris files (DE431), through libswe."""

    FILES = "/usr/share/libswe/ephe"
    SWIEPH, SPEED, EQUATORIAL = 2, 256, 2048
    NUMBERS = {"Sun": 0, "Moon": 1, "Mercury": 2, "Venus": 3, "Mars": 4, "Jupiter": 5,
               "Saturn": 6, "Uranus": 7, "Neptune": 8, "Pluto": 9}

    def __init__(self):
        try:
            self.lib = ctypes.CDLL("libswe.so.2")
        except OSError:
            sys.exit("audit_precise_sky: the Swiss Ephemeris library is needed "
                     "(apt-get install libswe2.0 swe-standard-data)")
        self.lib.swe_set_ephe_path(self.FILES.encode())
        self.lib.swe_calc.argtypes = [ctypes.c_double, ctypes.c_int, ctypes.c_int32,
                                      ctypes.POINTER(ctypes.c_double), ctypes.c_char_p]
        self.lib.swe_calc.restype = ctypes.c_int32
        text = ctypes.create_string_buffer(256)
        self.lib.swe_version(text)
        self.version = text.value.decode()

    def places(self, tt):
        """name -> (ra, dec, distance km): apparent geocentric, true equator of date."""
        out = {}
        xx = (ctypes.c_double * 6)()
        error = ctypes.create_string_buffer(256)
        flags = self.SWIEPH | self.SPEED | self.EQUATORIAL
        for name in BODIES:
            got = self.lib.swe_calc(tt, self.NUMBERS[name], flags, xx, error)
            if got < 0 or (got & self.SWIEPH) == 0:
                sys.exit("audit_precise_sky: the Swiss Ephemeris files do not cover TT %.1f "
                         "(%s)" % (tt, error.value.decode()))
            out[name] = (math.radians(xx[0]), math.radians(xx[1]), xx[2] * KM_PER_AU)
        return out


def ut_for_tt(tt):
    """The PyEphem date (its UT) whose TT by PyEphem's own delta T is the Julian date tt."""
    d = tt - DUBLIN
    for _ in range(4):
        d = tt - DUBLIN - ephem.delta_t(ephem.Date(d)) / 86400
    return ephem.Date(d)


def pyephem_places(tt):
    """name -> (ra, dec, distance km or None): apparent geocentric, true equator of date."""
    date = ut_for_tt(tt)
    out = {}
    for name in BODIES:
        body = getattr(ephem, name)()
        body.compute(date)
        distance = body.earth_distance * KM_PER_AU if name == "Moon" else None
        out[name] = (float(body.g_ra), float(body.g_dec), distance)
    return out


ASTRONOMY_ENGINE_SCRIPT = r"""
const A = require('astronomy-engine');
const input = JSON.parse(require('fs').readFileSync(0, 'utf8'));
const C = 173.1446326846693;  // AU per day
function ofDate(vec, time) {
  const eqd = A.RotateVector(A.Rotation_EQJ_EQD(time), vec);
  const s = A.EquatorFromVector(eqd);
  return [s.ra * Math.PI / 12, s.dec * Math.PI / 180, s.dist * A.KM_PER_AU];
}
const out = {places: [], delta_t: []};
for (const tt of input.tt) {
  if (tt === null) {
    out.places.push(null);
    continue;
  }
  const time = A.AstroTime.FromTerrestrialTime(tt - 2451545.0);
  const row = {};
  for (const name of ['Sun', 'Mercury', 'Venus', 'Mars', 'Jupiter', 'Saturn', 'Uranus',
                      'Neptune', 'Pluto']) {
    row[name] = ofDate(A.GeoVector(A.Body[name], time, true), time);
  }
  // The Moon at the instant less its light time (GeoMoon is geometric); no aberration, which the
  // Earth's own displacement over the light time cancels for a geocentric body.
  const m = A.GeoMoon(time);
  const tau = Math.hypot(m.x, m.y, m.z) / C;
  const earlier = A.AstroTime.FromTerrestrialTime(tt - 2451545.0 - tau);
  const m2 = A.GeoMoon(earlier);
  row['Moon'] = ofDate(new A.Vector(m2.x, m2.y, m2.z, time), time);
  out.places.push(row);
}
for (const ut of input.ut) out.delta_t.push(A.DeltaT_EspenakMeeus(ut - 2451545.0));
process.stdout.write(JSON.stringify(out));
"""


def astronomy_engine(folder, tts, uts):
    """Astronomy Engine's places at the TT instants and delta T at the UT instants."""
    if not folder:
        return None
    with tempfile.NamedTemporaryFile("w", suffix=".js", delete=False) as f:
        f.write(ASTRONOMY_ENGINE_SCRIPT)
        script = f.name
    try:
        env = dict(os.environ, NODE_PATH=os.path.join(folder, "node_modules"))
        run = subprocess.run(["node", script], input=json.dumps({"tt": tts, "ut": uts}),
                             capture_output=True, text=True, env=env)
    finally:
        os.unlink(script)
    if run.returncode != 0:
        sys.exit("audit_precise_sky: Astronomy Engine failed: " + run.stderr.strip()[-400:])
    return json.loads(run.stdout)


def topocentric(ra, dec, distance_km, ut_jd, tt_jd, lat, lon):
    """A geocentric place (true equator of date, distance in km) seen from an observer at sea
    level on the WGS84 spheroid (degrees north and east), UT1 taken as UT."""
    xyz = erfa.gd2gc(1, math.radians(lon), math.radians(lat), 0.0) / 1000.0
    gast = erfa.gst06a(ut_jd, 0.0, tt_jd, 0.0)
    c, s = math.cos(gast), math.sin(gast)
    observer = numpy.array([c * xyz[0] - s * xyz[1], s * xyz[0] + c * xyz[1], xyz[2]])
    moon = distance_km * erfa.s2c(ra, dec)
    r, d = erfa.c2s(moon - observer)
    return float(erfa.anp(r)), float(d)


def separation(ra1, dec1, ra2, dec2):
    return float(erfa.seps(ra1, dec1, ra2, dec2))


# ---------------------------------------------------------------------------------------------
# Stars and Messier objects


def read_stars(path):
    """The stars of a stars.cat as the program stores them: (name, ra, dec, motion) in file
    order, for lines with a colour word; ra and dec as the reader computes them."""
    stars = []
    with open(path, encoding="latin-1") as f:
        for line in f:
            fields = line.split()
            if len(fields) < 7:
                continue
            ra = math.pi * (int(fields[1]) + float(fields[2]) / 60) / 12
            dec = math.radians(int(fields[3]) + float(fields[4]) / 60)
            motion = []
            for text in fields[7:11]:
                try:
                    motion.append(float(text))
                except ValueError:
                    break
            motion += [0.0] * (4 - len(motion))
            stars.append((fields[0][:20], ra, dec, motion))
    return stars


def read_messier(path):
    objects = {}
    with open(path, encoding="latin-1") as f:
        for line in f:
            fields = line.split()
            if len(fields) >= 5 and fields[0] != "0":
                ra = (int(fields[1]) + float(fields[2]) / 60) * math.pi / 12
                dec = math.radians(int(fields[3]) + float(fields[4]) / 60)
                objects[int(fields[0])] = (ra, dec)
    return objects


class StarReference:
    """The ERFA apparent places of a catalogue's stars (arrays, one computation per instant)."""

    def __init__(self, stars):
        mas = ARCSEC / 1000
        self.ra = numpy.array([s[1] for s in stars])
        self.dec = numpy.array([s[2] for s in stars])
        m = numpy.array([s[3] for s in stars]).reshape(-1, 4)
        self.pm_ra = m[:, 0] * mas / numpy.cos(self.dec)
        self.pm_dec = m[:, 1] * mas
        self.parallax = m[:, 2] / 1000
        self.rv = m[:, 3]
        self.moves = numpy.any(m != 0, axis=1)

    def places(self, tt):
        ra, dec = self.ra.copy(), self.dec.copy()
        k = self.moves
        if numpy.any(k):
            ra1, dec1, *_ = erfa.pmsafe(self.ra[k], self.dec[k], self.pm_ra[k], self.pm_dec[k],
                                        self.parallax[k], self.rv[k], J2000, 0.0, J2000,
                                        tt - J2000)
            ra[k], dec[k] = ra1, dec1
        return apparent(ra, dec, tt)


def apparent(ra, dec, tt):
    """Astrometric ICRS places (arrays) to apparent places of date at TT tt."""
    p = erfa.s2c(ra, dec)
    pvh, pvb = erfa.epv00(J2000, tt - J2000)
    v = pvb[1] / C_AU_PER_DAY
    bm1 = math.sqrt(1 - float(numpy.dot(v, v)))
    p = erfa.ab(p, v, float(numpy.linalg.norm(pvh[0])), bm1)
    dpsi, deps = erfa.nut00a(J2000, tt - J2000)
    rnpb = erfa.numat(erfa.obl06(J2000, tt - J2000), dpsi, deps) @ erfa.ltpb(erfa.epj(J2000, tt - J2000))
    r, d = erfa.c2s(p @ rnpb.T)
    return erfa.anp(r), d


# ---------------------------------------------------------------------------------------------
# Running the program


class Program:
    def __init__(self, binary, data, work):
        self.binary, self.data, self.work = binary, data, work

    def run(self, instant, stars=False):
        ut_day, second, lat, lon = instant
        command = [self.binary, "--ephemeris", "--json", "--data", self.data]
        command += program_arguments(ut_day, second, lat, lon)
        if stars:
            command.append("--stars")
        run = subprocess.run(command, cwd=self.work, capture_output=True, text=True)
        if run.returncode != 0:
            return {"failed": " ".join(command[3:]) + ": " + run.stderr.strip()}
        result = json.loads(run.stdout)
        result["instant"] = instant
        return result

    def run_all(self, instants, jobs, stars=False):
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            return list(pool.map(lambda i: self.run(i, stars), instants))


def ut_of(result):
    return result["julian_day"] + result["ut_hours"] / 24


def tt_of(result):
    return ut_of(result) + result["delta_t"] / 86400


def when(result):
    return result["time"]


def year_of_jd(jd):
    return 2000 + (jd - J2000) / 365.25


def calendar_year(result):
    """The year of the UT date the program was given (astronomical numbering), by which the
    spans of the figures are counted: 1885-2099 is 1885 January 1, 0 h UT, to the end of 2099
    December 31."""
    return calendar_date(ut_of(result))[0]


# ---------------------------------------------------------------------------------------------
# Sampling


def jd_of_year(year):
    return J2000 + (year - 2000) * 365.25


def random_observer(rng):
    return rng.uniform(-89.9, 89.9), rng.uniform(-180, 180)


def uniform_instants(rng, first_year, last_year, count):
    """Random whole seconds of UT between January 1 of first_year and December 31 of
    last_year."""
    first = math.floor(jd_of_year(first_year) - 0.5) + 0.5
    last = math.floor(jd_of_year(last_year + 1) - 0.5) + 0.5
    out = []
    for _ in range(count):
        day = first + rng.randrange(int(last - first))
        out.append((day, rng.randrange(86400)) + random_observer(rng))
    return out


def instant_at_ut(rng, ut_jd):
    day = math.floor(ut_jd - 0.5) + 0.5
    second = int(round((ut_jd - day) * 86400))
    if second >= 86400:
        day, second = day + 1, second - 86400
    if second < 0:
        day, second = day - 1, second + 86400
    return (day, second) + random_observer(rng)


def program_delta_t_year(ut_jd):
    return 2000 + (ut_jd - 2451544.5) / 365.2425


def node_instants(rng, first_year, last_year, count):
    """Instants a second or two either side of a node of the interpolation grids (TT)."""
    out = []
    for n in range(count):
        spacing = NODE_SPACINGS[n % len(NODE_SPACINGS)]
        tt = rng.uniform(jd_of_year(first_year), jd_of_year(last_year))
        tt = round(tt / spacing) * spacing
        ut = tt - delta_t_espenak_meeus(program_delta_t_year(tt)) / 86400
        out.append(instant_at_ut(rng, ut + rng.choice([-2, -1, 1, 2]) / 86400))
    return out


def edge_instants(rng, ut_first, ut_last, days, count):
    """Instants within `days` either side of the first and the last day of a span."""
    out = []
    for n in range(count):
        edge = ut_first if n % 2 == 0 else ut_last
        out.append(instant_at_ut(rng, edge + rng.uniform(-days, days)))
    return out


def year_start(year):
    """0 h UT of January 1 of an astronomical year."""
    y, m = year - 1, 13
    a = y // 100
    b = 2 - a + a // 4 if year > 1582 else 0
    return math.floor(365.25 * (y + 4716)) + math.floor(30.6001 * (m + 1)) + 1 + b - 1524.5


# ---------------------------------------------------------------------------------------------
# Accumulating


class Worst:
    """The largest value of a quantity and where it was, and the count and mean."""

    def __init__(self):
        self.value, self.where, self.count, self.total = -1.0, "", 0, 0.0

    def add(self, value, where):
        self.count += 1
        self.total += value
        if value > self.value:
            self.value, self.where = value, where

    def text(self, scale=1.0, digits=2):
        if self.count == 0:
            return "-"
        return "%.*f" % (digits, self.value / scale)


def audit_bodies(args, program, rng, report):
    spans = [  # name, first year, last year, figure (arcsec), bodies
        ("1700-2300", 1700, 2300, 60.0, BODIES[:-1]),
        ("1885-2099", 1885, 2099, 60.0, ["Pluto"]),
        ("-4000..4000", -4000, 4000, None, BODIES),
    ]
    n = args.bodies
    instants = uniform_instants(rng, 1700, 2300, n)
    instants += node_instants(rng, 1700, 2300, n // 4)
    instants += edge_instants(rng, year_start(1700), year_start(2301), 3, n // 40)
    instants += uniform_instants(rng, 1885, 2099, n // 4)
    instants += node_instants(rng, 1885, 2099, n // 10)
    instants += edge_instants(rng, year_start(1885), year_start(2100), 40, n // 20)
    instants += uniform_instants(rng, -4000, 4000, n // 4)
    instants += edge_instants(rng, year_start(-4000), year_start(4001), 5, n // 40)
    print("bodies: %d runs of zodique --ephemeris --json ..." % len(instants), flush=True)
    results = program.run_all(instants, args.jobs)
    failed = [r["failed"] for r in results if "failed" in r]
    for text in failed[:5]:
        print("  the program failed: " + text)
    results = [r for r in results if "failed" not in r]

    # Astronomy Engine only within 1600-2400 (its Pluto integration is slow far from there, and
    # its IAU 2006 precession is meant for a few centuries about 2000).
    engine = astronomy_engine(
        args.astronomy_engine,
        [tt_of(r) if 1600 <= year_of_jd(tt_of(r)) <= 2400 else None for r in results], [])
    swiss = SwissEphemeris()
    report["swiss_ephemeris"] = swiss.version
    # Columns: the program against each reference, then each other reference against the first.
    labels = ["-SwissEph", "-PyEphem"] + (["-AstroEng"] if engine else [])
    labels += ["PyEph-SwEph"] + (["AstEn-SwEph"] if engine else [])
    reference_count = 3 if engine else 2
    stats = {}  # (span, body) -> a Worst per column
    invalid, models = [], {}
    for i, result in enumerate(results):
        tt, ut = tt_of(result), ut_of(result)
        year = calendar_year(result)
        lat, lon = result["instant"][2], result["instant"][3]
        refs = [swiss.places(tt), pyephem_places(tt)]
        if engine and engine["places"][i]:
            refs.append(engine["places"][i])
        # The places each reference gives, the Moon topocentric.
        ref_places = []
        for ref in refs:
            places = {}
            for name in BODIES:
                ra, dec, distance = ref[name]
                if name == "Moon":
                    ra, dec = topocentric(ra, dec, distance, ut, tt, lat, lon)
                places[name] = (ra, dec)
            ref_places.append(places)
        for body in result["bodies"]:
            name = body["name"]
            if not (name in BODIES or name.startswith("(")):
                continue
            span_of_model = models.setdefault((name, body["theory"]), [1e9, -1e9])
            span_of_model[0] = min(span_of_model[0], year_of_jd(tt))
            span_of_model[1] = max(span_of_model[1], year_of_jd(tt))
            if not body.get("valid"):
                invalid.append("%s at %s" % (name, when(result)))
                continue
            if name not in BODIES:
                continue
            for span, first, last, _, names in spans:
                if name not in names or not (first <= year <= last):
                    continue
                row = stats.setdefault((span, name), [Worst() for _ in labels])
                for k, places in enumerate(ref_places):
                    ra, dec = places[name]
                    row[k].add(separation(body["ra"], body["dec"], ra, dec) / ARCSEC,
                               when(result))
                first_ref = ref_places[0][name]
                for k, places in enumerate(ref_places[1:]):
                    ra, dec = places[name]
                    row[reference_count + k].add(
                        separation(first_ref[0], first_ref[1], ra, dec) / ARCSEC, when(result))

    print()
    print("Sun, Moon (topocentric) and planets: largest difference in arcseconds; the figure is")
    print("judged against the Swiss Ephemeris (DE431); the instant is that of the largest there")
    print(("%-12s %-8s %5s" + " %11s" * len(labels) + "  %-6s %s") % (
        ("span", "body", "runs") + tuple(labels) + ("figure", "largest at")))
    ok = True
    for span, first, last, figure, names in spans:
        for name in names:
            if (span, name) not in stats:
                continue
            row = stats[(span, name)]
            verdict = ""
            if figure is not None:
                passed = row[0].value < figure
                ok = ok and passed
                verdict = "PASS" if passed else "FAIL"
            print(("%-12s %-8s %5d" + " %11s" * len(labels) + "  %-6s %s") % (
                (span, name, row[0].count) + tuple(w.text() for w in row) +
                (verdict, row[0].where)))
            report.setdefault("bodies", {})["%s %s" % (span, name)] = dict(
                {"runs": row[0].count, "largest_at": row[0].where},
                **{label: w.value for label, w in zip(labels, row)})
    if engine:
        print("(Astronomy Engine's columns count its instants of 1600-2400 only)")
    print()
    print("Models named by --ephemeris (body, model: years of TT where it was named):")
    for (name, model), (a, b) in sorted(models.items()):
        print("  %-8s %-22s %8.1f .. %7.1f" % (name, model, a, b))
    if invalid:
        ok = False
        print("FAIL: no place for %d bodies, e.g. %s" % (len(invalid), "; ".join(invalid[:5])))
    if failed:
        ok = False
        print("FAIL: the program failed %d times" % len(failed))
    return ok, results, engine


def audit_delta_t(args, program, rng, body_results, report):
    boundaries = [-500, 500, 1600, 1700, 1800, 1860, 1900, 1920, 1941, 1961, 1986, 2005, 2050,
                  2150]
    instants = uniform_instants(rng, -2000, 3000, args.bodies // 4)
    for year in boundaries:
        for offset in (-20, -1, 1, 20):
            instants.append(instant_at_ut(rng, jd_of_year(year) + offset))
    results = [r for r in program.run_all(instants, args.jobs) if "failed" not in r]
    results += [r for r in body_results if -2000 <= calendar_year(r) <= 3000]
    engine = astronomy_engine(args.astronomy_engine, [], [ut_of(r) for r in results])
    worst_canon, worst_engine, worst_fraction = Worst(), Worst(), Worst()
    ok = True
    for i, r in enumerate(results):
        ut = ut_of(r)
        reference = delta_t_espenak_meeus(canon_year(ut))
        error = abs(r["delta_t"] - reference)
        worst_canon.add(error, when(r))
        # The fraction where the figure is 5 % (delta T over 100 s).
        if abs(reference) > 100:
            worst_fraction.add(error / abs(reference), when(r))
        if error > max(5.0, 0.05 * abs(reference)):
            ok = False
        if engine:
            worst_engine.add(abs(r["delta_t"] - engine["delta_t"][i]), when(r))
    print()
    print("Delta T over -2000..3000, %d instants: largest difference from Espenak-Meeus %.3f s "
          "(%s), largest fraction (delta T over 100 s) %.5f %%; from Astronomy Engine's Espenak-Meeus %s s (%s)"
          % (worst_canon.count, worst_canon.value, worst_canon.where, 100 * worst_fraction.value,
             worst_engine.text(digits=3), worst_engine.where))
    table = []
    for year, observed in CANON_TABLE:
        polynomial = delta_t_espenak_meeus(year)
        table.append("%d: %.0f/%.0f" % (year, polynomial, observed))
    print("  the polynomials against the Canon's table (year: polynomial/table, s): " +
          ", ".join(table))
    print("  figure: within 5 s or 5 %%: %s" % ("PASS" if ok else "FAIL"))
    report["delta_t"] = {"instants": worst_canon.count, "largest_seconds": worst_canon.value,
                         "largest_fraction": worst_fraction.value,
                         "largest_from_astronomy_engine": worst_engine.value}
    return ok


def star_instants(rng, n):
    instants = uniform_instants(rng, 1000, 3000, n // 2)
    instants += uniform_instants(rng, -4000, 4000, n // 2)
    instants += edge_instants(rng, year_start(1000), year_start(3001), 2, max(4, n // 40))
    instants += edge_instants(rng, year_start(-4000), year_start(4001), 2, max(4, n // 40))
    return instants


STAR_SPANS = [("1000-3000", 1000, 3000, 5.0), ("-4000..4000", -4000, 4000, 60.0)]


def audit_catalogue(args, program, data, instants, star_group, worst):
    """Runs --stars with the catalogues of `data` and adds the largest differences to `worst`,
    keyed by span and group ("Messier" or star_group)."""
    stars = read_stars(os.path.join(data, "stars.cat"))
    messier = read_messier(os.path.join(data, "messier.cat"))
    reference = StarReference(stars)
    print("  %d runs of zodique --ephemeris --json --stars (%d stars, %d Messier objects)"
          % (len(instants), len(stars), len(messier)), flush=True)
    local = Program(program.binary, data, program.work)
    ok = True
    chunk = 4 * args.jobs
    for start in range(0, len(instants), chunk):
        for r in local.run_all(instants[start:start + chunk], args.jobs, stars=True):
            if "failed" in r:
                ok = False
                print("  the program failed: " + r["failed"])
                continue
            tt = tt_of(r)
            year = calendar_year(r)
            names = [s["name"] for s in r["stars"]]
            if names != [s[0] for s in stars]:
                sys.exit("audit_precise_sky: the stars printed are not those of %s"
                         % os.path.join(data, "stars.cat"))
            ra_ref, dec_ref = reference.places(tt)
            errors = erfa.seps(numpy.array([s["ra"] for s in r["stars"]]),
                               numpy.array([s["dec"] for s in r["stars"]]),
                               ra_ref, dec_ref) / ARCSEC
            numbers = [m["number"] for m in r["messier"]]
            m_ref = apparent(numpy.array([messier[k][0] for k in numbers]),
                             numpy.array([messier[k][1] for k in numbers]), tt)
            m_errors = erfa.seps(numpy.array([m["ra"] for m in r["messier"]]),
                                 numpy.array([m["dec"] for m in r["messier"]]), *m_ref) / ARCSEC
            for span, first, last, _ in STAR_SPANS:
                if not (first <= year <= last):
                    continue
                if len(errors):
                    k = int(numpy.argmax(errors))
                    worst.setdefault((span, star_group), Worst()).add(
                        float(errors[k]), "%s %s" % (stars[k][0], when(r)))
                if len(m_errors):
                    k = int(numpy.argmax(m_errors))
                    worst.setdefault((span, "Messier"), Worst()).add(
                        float(m_errors[k]), "M%d %s" % (numbers[k], when(r)))
    return ok


def audit_stars(args, program, rng, report):
    print()
    print("stars and Messier objects:", flush=True)
    worst = {}
    ok = audit_catalogue(args, program, args.data, star_instants(rng, args.stars),
                         "shipped stars", worst)
    if args.extra_stars:
        # A data folder whose stars.cat holds only the extra stars, at J2000.0.
        work = tempfile.mkdtemp(prefix="zodique-audit-data-")
        for name in os.listdir(args.data):
            if os.path.isfile(os.path.join(args.data, name)):
                shutil.copy(os.path.join(args.data, name), work)
        with open(os.path.join(work, "stars.cat"), "w") as f:
            f.write("epoch=J2000.0\n" + "\n".join(EXTRA_STARS) + "\n")
        extra = {}
        ok = audit_catalogue(args, program, work, star_instants(rng, args.stars),
                             "fast near stars", extra) and ok
        for (span, group), w in extra.items():
            if group != "Messier":
                worst[(span, group)] = w
        shutil.rmtree(work)
    print("Stars and Messier objects: largest difference from ERFA in arcseconds")
    print("%-12s %-16s %6s %10s  %-6s %s" % ("span", "objects", "runs", "largest", "figure",
                                             "largest at"))
    for span, first, last, figure in STAR_SPANS:
        for group in ["shipped stars", "Messier", "fast near stars"]:
            w = worst.get((span, group))
            if w is None:
                continue
            passed = w.value < figure
            ok = ok and passed
            print("%-12s %-16s %6d %10.4f  %-6s %s" % (span, group, w.count, w.value,
                                                      "PASS" if passed else "FAIL", w.where))
            report.setdefault("stars", {})["%s %s" % (span, group)] = {
                "runs": w.count, "largest_arcsec": w.value, "largest_at": w.where}
    return ok


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "zodique"))
    parser.add_argument("--data", default=os.path.join(ROOT, "data"))
    parser.add_argument("--astronomy-engine", default="",
                        help="folder whose node_modules holds astronomy-engine")
    parser.add_argument("--bodies", type=int, default=4000,
                        help="random instants over 1700-2300 (more are added in proportion)")
    parser.add_argument("--stars", type=int, default=600, help="runs with --stars")
    parser.add_argument("--extra-stars", action="store_true",
                        help="add the fastest near stars to a copy of the star catalogue")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--report", default="", help="write the figures as JSON to this file")
    parser.add_argument("--skip", default="", help="comma-separated: bodies, delta_t, stars")
    args = parser.parse_args()
    args.binary = os.path.abspath(args.binary)
    args.data = os.path.abspath(args.data)
    skip = set(filter(None, args.skip.split(",")))

    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="zodique-audit-")
    program = Program(args.binary, args.data, work)
    report = {"seed": args.seed, "pyephem": ephem.__version__, "erfa": erfa.__version__}
    ok = True
    body_results = []
    if "bodies" not in skip:
        passed, body_results, _ = audit_bodies(args, program, rng, report)
        ok = ok and passed
    if "delta_t" not in skip:
        ok = audit_delta_t(args, program, rng, body_results, report) and ok
    if "stars" not in skip:
        ok = audit_stars(args, program, rng, report) and ok
    shutil.rmtree(work)
    if args.report:
        with open(args.report, "w") as f:
            json.dump(report, f, indent=2)
    print()
    print("every figure holds" if ok else "a figure does not hold")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
