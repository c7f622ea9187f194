#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes libnova's lunar.c with the ELP 2000-82B tables cut to the terms a given precision uses.

    tools/trim_elp_table.py LUNAR_C OUTPUT_C PRECISION

ln_get_lunar_geo_posn(jd, moon, precision) sums a term of the tables only when its amplitude
exceeds precision * 648000 / pi (arcseconds, the longitude and latitude tables) or precision *
384747.9806743165 (km, the distance tables); the others are skipped. The written file keeps
every term that a call with PRECISION or a coarser one evaluates, in their order, and drops
the rest, with each table's size define changed to match, so that such a call gives the same
numbers as with the whole tables. A term a little below the limit is kept as well (the limit is
halved), so that no rounding of the printed amplitudes can drop a term in use; a table left
without terms keeps its first one, which the sum then skips, as C has no empty arrays.

The whole-number fields of the rows (the multipliers of the arguments, at most 44 in size)
are held as signed char instead of int, a quarter of the space; they enter the sums as the same
whole numbers. The tool checks that every one fits.

The page's build makes the file from the Debian source package; tests/web/ compares the Moon
of the two tables.
"""
import math
import os
import re
import sys

# ELPn: which limit its terms are held to (0 longitude, 1 latitude, 2 distance), and which
# field of a row is the amplitude: the tables 10-21 of planetary perturbations give it third
# from the end (theta, O, P: O), the others after the arguments (A).
SIZE_DEFINE = re.compile(r"^#define\s+ELP(\d+)_SIZE\s+(\d+)(.*)$")
TABLE_START = re.compile(r"^static const [a-z_ ]+ (\w+?)_?elp(\d+)\s*\[ELP(\d+)_SIZE\]\s*=\s*$")
NUMBER = r"[-+]?\d+(?:\.\d*)?(?:[eE][-+]?\d+)?"


def amplitude(row, table):
    """The amplitude of one table row ("{...}," as written in lunar.c)."""
    numbers = [float(x) for x in re.findall(NUMBER, row)]
    if 10 <= table <= 21:
        # {{11 arguments}, theta, O, P}
        return numbers[12]
    if table <= 3:
        # {{4 arguments}, A, {5 derivatives}}
        return numbers[4]
    # {iz, {4 arguments}, O, A, P}
    return numbers[6]


def trim(lines, precision):
    limits = [precision * 648000.0 / math.pi] * 2 + [precision * 384747.9806743165]
    out = []
    sizes = {}
    i = 0
    while i < len(lines):
        match = TABLE_START.match(lines[i].rstrip("\n"))
        if not match:
            out.append(lines[i])
            i += 1
            continue
        table = int(match.group(2))
        out.append(lines[i])
        i += 1
        if lines[i].strip() != "{":
            raise SystemExit(f"ELP{table}: no '{{' after the table's name")
        out.append(lines[i])
        i += 1
        rows = []
        while lines[i].strip() != "};":
            if lines[i].strip():
                rows.append(lines[i].strip().rstrip(","))
            i += 1
        limit = limits[(table - 1) % 3] / 2
        kept = [row for row in rows if abs(amplitude(row, table)) > limit] or rows[:1]
        sizes[table] = (len(rows), len(kept))
        out.extend("\t" + row + (",\n" if k + 1 < len(kept) else "\n") for k, row in enumerate(kept))
        out.append(lines[i])
        i += 1
    fields = [int(x) for line in out for group in re.findall(r"\{\{?([-0-9, ]+)\}", line)
              for x in group.split(",") if x.strip()]
    if any(not -128 <= x <= 127 for x in fields):
        raise SystemExit("a whole-number field does not fit a signed char")
    if len(sizes) != 36:
        raise SystemExit(f"found {len(sizes)} ELP tables, not 36")
    result = []
    small = {"\tint ilu[4];": "\tsigned char ilu[4];", "\tint iz;": "\tsigned char iz;",
             "\tint ipla[11];": "\tsigned char ipla[11];"}
    changed = 0
    for line in out:
        if line.rstrip("\n") in small:
            line = small[line.rstrip("\n")] + "\n"
            changed += 1
        match = SIZE_DEFINE.match(line.rstrip("\n"))
        if match:
            table, size = int(match.group(1)), int(match.group(2))
            if sizes[table][0] != size:
                raise SystemExit(f"ELP{table}: {sizes[table][0]} rows, the define says {size}")
            line = f"#define ELP{table}_SIZE\t{sizes[table][1]}{match.group(3)}\n"
        result.append(line)
    if changed != 4:
        raise SystemExit(f"found {changed} of the 4 whole-number fields of the ELP rows")
    return result, sizes


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    source, output, precision = sys.argv[1], sys.argv[2], float(sys.argv[3])
    with open(source, encoding="latin-1") as f:
        lines = f.readlines()
    result, sizes = trim(lines, precision)
    header = (f"/* Made by tools/trim_elp_table.py from libnova's lunar.c: the ELP 2000-82B terms\n"
              f"   a precision of {precision:g} rad or coarser evaluates "
              f"({sum(k for _, k in sizes.values())} of {sum(n for n, _ in sizes.values())}). */\n")
    with open(output + ".new", "w", encoding="latin-1") as f:
        f.write(header)
        f.writelines(result)
    os.replace(output + ".new", output)


if __name__ == "__main__":
    main()
