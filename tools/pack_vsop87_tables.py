#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes one of libnova's VSOP87 planet files (mercury.c ...) with its tables packed.

    tools/pack_vsop87_tables.py PLANET_C OUTPUT_C

The tables of struct ln_vsop {A, B, C} are printed in the source as decimals with a fixed
number of decimal places. The written file holds each number as the whole number of its last
decimal place (n for n / 10^places), as variable-length bytes, a column at a time, which takes
about two thirds of the space of the doubles once compressed; a constructor function fills the
tables from them before the program starts, dividing by the power of ten. The division of two
exact doubles is correctly rounded, as the compiler's reading of a decimal is, so each number
comes out the same double; a number for which that does not hold (a whole number beyond 2^53)
is written as the bits of its double instead. The tool checks every number so before writing.

The page's build makes the files from the Debian source package; tests/web/ compares the
planets of the packed and the printed tables.
"""
import os
import re
import struct
import sys

TABLE = re.compile(
    r"static const struct ln_vsop (ALIGN32 )?(\w+)\s*\[(\w+)\]\s*=\s*\{(.*?)\};", re.S)
ROW = re.compile(r"\{\s*([-+0-9.]+)\s*,\s*([-+0-9.]+)\s*,\s*([-+0-9.]+)\s*\}")


def whole(text):
    """The decimal `text` as (n, places): its value is n / 10^places."""
    sign = -1 if text.startswith("-") else 1
    digits = text.lstrip("+-")
    integer, _, fraction = digits.partition(".")
    return sign * int(integer + fraction or "0"), len(fraction)


def pack(numbers):
    """Bytes for a column of decimals, per number varint_shift(n) (n = the number times
    10^places), or the byte 0 and the 8 bytes of its double."""
    out = bytearray()
    places = None
    for text in numbers:
        n, p = whole(text)
        if places is None:
            places = p
        if p != places:
            raise SystemExit(f"{text}: {p} decimal places, the column has {places}")
        value = float(text)
        if abs(n) < 2**53 and 10**places < 2**53 and n / 10.0**places == value:
            out += varint_shift(n)
        else:
            out.append(0)
            out += struct.pack("<d", value)
    return bytes(out), places


def varint_shift(n):
    """varint(zigzag(n) + 1): never the single byte 0, which marks a double."""
    z = (n << 1) if n >= 0 else ((-n) << 1) - 1
    z += 1
    out = bytearray()
    while True:
        byte = z & 0x7F
        z >>= 7
        if z:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return bytes(out)


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    source, output = sys.argv[1], sys.argv[2]
    with open(source, encoding="latin-1") as f:
        text = f.read()
    tables = []  # (name, size macro, rows)

    def replace(match):
        rows = ROW.findall(match.group(4))
        if not rows:
            raise SystemExit(f"{match.group(2)}: no rows")
        tables.append((match.group(2), match.group(3), rows))
        return f"static struct ln_vsop {match.group(1) or ''}{match.group(2)}[{match.group(3)}];"

    text = TABLE.sub(replace, text)
    if not tables:
        raise SystemExit(f"{source}: no VSOP87 tables")
    columns = []
    for column in range(3):
        data, places = pack([row[column] for _, _, rows in tables for row in rows])
        columns.append((data, places))
    stem = re.sub(r"\W", "_", os.path.basename(source).split(".")[0])
    lines = [f"\n/* The tables' numbers, packed by tools/pack_vsop87_tables.py (A, B, C columns). */"]
    for column, (data, places) in enumerate(columns):
        lines.append(f"static const unsigned char zq_{stem}_column{column}[] = {{")
        for start in range(0, len(data), 24):
            lines.append("  " + ",".join(str(b) for b in data[start:start + 24]) + ",")
        lines.append("};")
    lines.append(f"static struct ln_vsop *const zq_{stem}_tables[] = {{")
    lines += [f"  {name}," for name, _, _ in tables]
    lines.append("};")
    lines.append(f"static const int zq_{stem}_sizes[] = {{")
    lines += [f"  {len(rows)}," for _, _, rows in tables]
    lines.append("};")
    lines += [f'_Static_assert({size} == {len(rows)}, "{name}: {len(rows)} rows");'
              for name, size, rows in tables]
    places = ", ".join(f"1e{p}" for _, p in columns)
    lines.append(f"""
static const unsigned char *zq_{stem}_number(const unsigned char *p, double scale, double *out)
{{
  unsigned long long z = 0;
  int shift = 0;
  if (*p == 0) {{
    unsigned long long bits = 0;
    for (int i = 0; i < 8; ++i) bits |= (unsigned long long)p[1 + i] << (8 * i);
    __builtin_memcpy(out, &bits, 8);
    return p + 9;
  }}
  for (;; ++p, shift += 7) {{
    z |= (unsigned long long)(*p & 0x7F) << shift;
    if (!(*p & 0x80)) break;
  }}
  z -= 1;
  long long n = (z & 1) ? -(long long)((z + 1) >> 1) : (long long)(z >> 1);
  *out = (double)n / scale;
  return p + 1;
}}

__attribute__((constructor)) static void zq_{stem}_unpack(void)
{{
  const unsigned char *column[3] = {{zq_{stem}_column0, zq_{stem}_column1, zq_{stem}_column2}};
  const double scale[3] = {{{places}}};
  for (unsigned t = 0; t < sizeof zq_{stem}_sizes / sizeof zq_{stem}_sizes[0]; ++t) {{
    for (int i = 0; i < zq_{stem}_sizes[t]; ++i) {{
      column[0] = zq_{stem}_number(column[0], scale[0], &zq_{stem}_tables[t][i].A);
      column[1] = zq_{stem}_number(column[1], scale[1], &zq_{stem}_tables[t][i].B);
      column[2] = zq_{stem}_number(column[2], scale[2], &zq_{stem}_tables[t][i].C);
    }}
  }}
}}
""")
    with open(output + ".new", "w", encoding="latin-1") as f:
        f.write(text)
        f.write("\n".join(lines))
    os.replace(output + ".new", output)


if __name__ == "__main__":
    main()
