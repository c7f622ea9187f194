#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Measure how far zodique's Sun, Moon and planets are from a high-accuracy ephemeris.

Runs `zodique --ephemeris --json` for dates spread over a span of years (1900 to 2100 by
default) and compares every body with PyEphem (VSOP87 for the planets, Chapront's fit for
Jupiter to Pluto over 1750-2250, its own lunar theory; Debian package python3-ephem, not a
dependency of the program). For each body it prints the largest angular separation in minutes
of arc, with the date where it occurred, and the mean. It measures either sky: the default
(precise) one, or the classic one with --classic. tools/audit_precise_sky.py audits the precise
sky more thoroughly (random instants, DE431 through the Swiss Ephemeris, the stars).

Like is compared with like:
  - The Sun and the planets, geocentric. The precise sky places them at the given instant, so
    the reference is taken at that instant; the classic sky places them at 0 h UT of the date
    whatever the time of day, so with --classic the reference is taken at 0 h UT of the date.
    Two reference places of the equator and equinox of date are printed: the apparent place
    (light time, aberration, nutation: what both skies' Sun includes, and the precise sky's
    planets) and the astrometric place of date (light time only: the nearest to the classic
    planets' geometric place).
  - The Moon, on either sky computed for the given time of day and seen from the observer, so
    the reference is the topocentric apparent place for the same observer at the same time,
    at elevation 0 and pressure 0 (no refraction).
The instants are UT; PyEphem takes TT from its own delta T, which differs from the program's
by up to tens of seconds far from the present (a few arcseconds of the Moon).

Usage (with a Python that has the ephem module, e.g. /usr/bin/python3 on Debian):
  tools/compare_ephemeris.py --binary build/zodique [--classic] [--data DIR] [--step-days 97]
      [--start 1900] [--end 2100]
If DIR holds no planets.elm, a temporary one is written from the mean elements in
--elements (the source data of the shipped catalogue).
"""

import argparse
import json
import math
import os
import subprocess
import sys
import tempfile

try:
    import ephem
except ImportError:  # pragma: no cover
    sys.exit("compare_ephemeris: the Python module 'ephem' is needed (apt-get install python3-ephem)")

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

PLANETS = ["Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"]
ORDER = ["L", "a", "e", "i", "w", "N"]


def write_planets_elm(elements_path, out_dir):
    """planets.elm (groups of seven lines) from 'Name key c0 c1 c2 c3' lines."""
    table = {}
    with open(elements_path) as f:
        for line in f:
            parts = line.split()
            if not parts or parts[0].startswith("#") or len(parts) < 3:
                continue
            table.setdefault(parts[0], {})[parts[1]] = parts[2:]
    with open(os.path.join(out_dir, "planets.elm"), "w") as out:
        for name in PLANETS:
            if name not in table:
                continue
            out.write(name + "\n")
            for key in ORDER:
                out.write(" ".join(table[name][key]) + "\n")


def separation(ra1, dec1, ra2, dec2):
    """Angle between two directions, radians (haversine form, good for small angles)."""
    s = (math.sin((dec2 - dec1) / 2) ** 2
         + math.cos(dec1) * math.cos(dec2) * math.sin((ra2 - ra1) / 2) ** 2)
    return 2 * math.asin(min(1.0, math.sqrt(s)))


def parse_place(text, positive, negative):
    value = float(text[:-1])
    return value if text[-1].upper() == positive else -value


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "zodique"))
    parser.add_argument("--data", default=os.path.join(ROOT, "data"))
    parser.add_argument("--elements", default="/work/shared/data/planet-elements.txt")
    parser.add_argument("--start", type=int, default=1900, help="first year")
    parser.add_argument("--end", type=int, default=2100, help="last year")
    parser.add_argument("--step-days", type=float, default=97.0)
    parser.add_argument("--lat", default="51.48N")
    parser.add_argument("--lon", default="0.01W")
    parser.add_argument("--classic", action="store_true",
                        help="measure the classic computations (zodique --classic)")
    args = parser.parse_args()

    lat = parse_place(args.lat, "N", "S")
    lon = parse_place(args.lon, "E", "W")

    work = tempfile.mkdtemp(prefix="zodique-compare-")
    data = args.data
    if not os.path.exists(os.path.join(data, "planets.elm")):
        data = work
        write_planets_elm(args.elements, data)
        print("planets.elm written from", args.elements)

    bodies = {"Sun": ephem.Sun, "Moon": ephem.Moon}
    for name in PLANETS:
        bodies[name] = getattr(ephem, name)
    # worst[name][kind] = (arcmin, date); total for the mean
    worst = {name: {} for name in bodies}
    total = {name: {} for name in bodies}
    samples = 0

    start = ephem.Date("%d/1/1" % args.start)
    end = ephem.Date("%d/12/31" % args.end)
    step = args.step_days
    k = 0
    while start + k * step <= end:
        day = ephem.Date(start + k * step)
        y, m, d = day.triple()
        d = int(d)
        hour = (k * 5) % 24  # the Moon at different times of day
        minute = (k * 17) % 60
        k += 1
        date_text = "%d-%02d-%02d" % (y, m, d)
        time_text = "%02d:%02d:00" % (hour, minute)
        run = subprocess.run(
            [args.binary, "--ephemeris", "--json", "--date", date_text, "--time", time_text,
             "--lat", args.lat, "--lon", args.lon, "--data", data]
            + (["--classic"] if args.classic else []),
            cwd=work, capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit("zodique failed on %s %s: %s" % (date_text, time_text, run.stderr))
        result = json.loads(run.stdout)
        places = {b["name"]: b for b in result["bodies"] if b.get("valid")}
        midnight = ephem.Date("%d/%d/%d" % (y, m, d))
        moment = ephem.Date("%d/%d/%d %d:%d:0" % (y, m, d, hour, minute))
        samples += 1
        for name, cls in bodies.items():
            if name not in places:
                continue
            ra, dec = places[name]["ra"], places[name]["dec"]
            body = cls()
            refs = {}
            if name == "Moon":
                obs = ephem.Observer()
                obs.lat = math.radians(lat)
                obs.lon = math.radians(lon)
                obs.elevation = 0
                obs.pressure = 0
                obs.date = moment
                obs.epoch = moment
                body.compute(obs)
                refs["topocentric apparent"] = (float(body.ra), float(body.dec))
            else:
                # The classic program computes them for 0 h UT; the precise sky for the moment.
                at = midnight if args.classic else moment
                body.compute(at, epoch=at)
                refs["apparent"] = (float(body.g_ra), float(body.g_dec))
                refs["astrometric"] = (float(body.a_ra), float(body.a_dec))
            for kind, (rra, rdec) in refs.items():
                arcmin = math.degrees(separation(ra, dec, rra, rdec)) * 60
                if arcmin > worst[name].get(kind, (-1, None))[0]:
                    at_time = time_text if name == "Moon" or not args.classic else "00:00:00"
                    worst[name][kind] = (arcmin, "%s %s UT" % (date_text, at_time))
                total[name][kind] = total[name].get(kind, 0) + arcmin

    print("%d dates from %d to %d every %g days; observer %s %s (Moon), geocentric otherwise"
          % (samples, args.start, args.end, step, args.lat, args.lon))
    print("%-8s %-21s %10s %10s  %s" % ("body", "reference place", "largest'", "mean'", "largest at"))
    for name in bodies:
        for kind, (arcmin, when) in worst[name].items():
            print("%-8s %-21s %10.2f %10.2f  %s" % (name, kind, arcmin, total[name][kind] / samples, when))


if __name__ == "__main__":
    main()
