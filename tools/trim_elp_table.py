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
whole numbers. The tool checks that every one fits. The kept rows are not written as C
initialisers but packed, each number as the variable-length bytes of its whole number of the
last printed decimal place (the amplitudes and derivatives are printed with a fixed number of
decimals); a constructor function fills the tables before the program starts, dividing by
the power of ten, which gives each number the double that the compiler's reading of the
decimal gives (the tool checks every number so).

The page's build makes the file from the Debian source package; tests/web/ compares the Moon
of the two tables.
"""
import math
import re
import sys

from packed_c import c_bytes, exact, signed_varint, whole, write_replacing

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


class Table:
    """A table of the source: the match of its first line, that line, the "{" and "};" lines
    around it, and its rows (the lines between that are not blank, stripped of blanks and of
    the comma after them)."""

    def __init__(self, match, lines):
        self.match, self.head, self.open, self.close = match, lines[0], lines[1], lines[-1]
        self.rows = [line.strip().rstrip(",") for line in lines[2:-1] if line.strip()]


def pieces(lines, start):
    """The lines in order, each table whose first line `start` matches as one Table."""
    i = 0
    while i < len(lines):
        match = start.match(lines[i].rstrip("\n"))
        if not match:
            yield lines[i]
            i += 1
            continue
        if i + 1 >= len(lines) or lines[i + 1].strip() != "{":
            raise SystemExit(f"{lines[i].strip()}: no '{{' after the table's name")
        end = i + 2
        while end < len(lines) and lines[end].strip() != "};":
            end += 1
        if end == len(lines):
            raise SystemExit(f"{lines[i].strip()}: no '}};' after the table")
        yield Table(match, lines[i:end + 1])
        i = end + 1


def trim(lines, precision):
    limits = [precision * 648000.0 / math.pi] * 2 + [precision * 384747.9806743165]
    out = []
    sizes = {}
    for piece in pieces(lines, TABLE_START):
        if not isinstance(piece, Table):
            out.append(piece)
            continue
        table = int(piece.match.group(2))
        rows = piece.rows
        limit = limits[(table - 1) % 3] / 2
        kept = [row for row in rows if abs(amplitude(row, table)) > limit] or rows[:1]
        sizes[table] = (len(rows), len(kept))
        out += [piece.head, piece.open]
        out.extend("\t" + row + (",\n" if k + 1 < len(kept) else "\n") for k, row in enumerate(kept))
        out.append(piece.close)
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


# The fields of a row of each ELP table, in order: True for a number with decimals.
ROW_FIELDS = {
    "main_problem": ("ilu[0]", "ilu[1]", "ilu[2]", "ilu[3]", "A",
                     "B[0]", "B[1]", "B[2]", "B[3]", "B[4]"),
    "earth_pert": ("iz", "ilu[0]", "ilu[1]", "ilu[2]", "ilu[3]", "O", "A", "P"),
    "planet_pert": tuple(f"ipla[{k}]" for k in range(11)) + ("theta", "O", "P"),
}
TABLE_KIND = {"main_problem": "main_problem", "earth_pert": "earth_pert",
              "planet_pert": "planet_pert", "tidal_effects": "earth_pert",
              "moon_pert": "earth_pert", "rel_pert": "earth_pert", "plan_sol_pert": "earth_pert"}
PACKED_START = re.compile(r"^static const (struct )?(\w+) (\w+) ?\[(ELP\d+_SIZE)\]\s*=\s*$")


def pack(lines):
    """The tables of `lines` as declarations without initialisers, and the code that fills
    them from their packed numbers."""
    out = []
    tables = []  # (name, kind, places of each field, bytes)
    for piece in pieces(lines, PACKED_START):
        if not isinstance(piece, Table):
            out.append(piece)
            continue
        struct_word, type_name, name, size = piece.match.groups()
        kind = TABLE_KIND[type_name]
        out.append(f"static {struct_word or ''}{type_name} {name}[{size}];\n")
        texts = [re.findall(NUMBER, row) for row in piece.rows]
        fields = ROW_FIELDS[kind]
        places = [None] * len(fields)
        data = bytearray()
        for row in texts:
            if len(row) != len(fields):
                raise SystemExit(f"{name}: a row of {len(row)} numbers, not {len(fields)}")
            for k, text in enumerate(row):
                if "e" in text.lower():
                    raise SystemExit(f"{name}: {text} is not printed as the column's numbers")
                n, p = whole(text)
                if places[k] is None:
                    places[k] = p
                if p != places[k]:
                    raise SystemExit(f"{name}: {text} is not printed as the column's numbers")
                if places[k] and not exact(n, places[k], text):
                    raise SystemExit(f"{name}: {text} is not the double n / 10^{places[k]}")
                data += signed_varint(n)
        tables.append((name, kind, places, bytes(data), len(texts)))
    code = ["\n/* The kept rows' numbers, packed by tools/trim_elp_table.py. */"]
    for name, kind, places, data, rows in tables:
        code += c_bytes(f"zq_{name}_packed", data)
    code.append("""
static long long zq_elp_number(const unsigned char **p)
{
  unsigned long long z = 0;
  for (int shift = 0;; shift += 7) {
    const unsigned char byte = *(*p)++;
    z |= (unsigned long long)(byte & 0x7F) << shift;
    if (!(byte & 0x80)) break;
  }
  return (z & 1) ? -(long long)((z + 1) >> 1) : (long long)(z >> 1);
}

__attribute__((constructor)) static void zq_elp_unpack(void)
{
  const unsigned char *p;""")
    for name, kind, places, data, rows in tables:
        code.append(f"  p = zq_{name}_packed;")
        code.append(f"  for (int i = 0; i < {rows}; ++i) {{")
        for field, place in zip(ROW_FIELDS[kind], places):
            value = f"zq_elp_number(&p)"
            if place:
                value = f"(double){value} / 1e{place}"
            code.append(f"    {name}[i].{field} = {value};")
        code.append("  }")
    code.append("}")
    return out + [line + "\n" for line in code]


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    source, output, precision = sys.argv[1], sys.argv[2], float(sys.argv[3])
    with open(source, encoding="latin-1") as f:
        lines = f.readlines()
    result, sizes = trim(lines, precision)
    result = pack(result)
    header = (f"/* Made by tools/trim_elp_table.py from libnova's lunar.c: the ELP 2000-82B terms\n"
              f"   a precision of {precision:g} rad or coarser evaluates "
              f"({sum(k for _, k in sizes.values())} of {sum(n for n, _ in sizes.values())}). */\n")
    write_replacing(output, header + "".join(result))


if __name__ == "__main__":
    main()
