#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes one of libnova's VSOP87 planet files (mercury.c ...) with its tables packed.

    tools/pack_vsop87_tables.py PLANET_C OUTPUT_C

The tables of struct ln_vsop {A, B, C} are printed in the source as decimals with a fixed
number of decimal places per column. The written file holds each number as the whole number of
its last decimal place (n for n / 10^places), a column at a time: the amplitudes A, which
fall row by row, as variable-length bytes of each one's step from the row before; the phases B, as random as their digits, in a fixed number of bits each;
the frequencies C, of which each planet has a few distinct ones that its series share, as a
sorted list of the distinct ones (variable-length differences) and an index into it per row,
in a fixed number of bits. Compressed, that takes about half the space of the doubles. A
constructor function fills the tables before the program starts, dividing by the power of ten.
The division of two exact doubles is correctly rounded, as the compiler's reading of a decimal
is, so each number comes out the same double; the tool checks every number so before writing
(and stops where one would not: a whole number beyond 2^53).

The page's build makes the files from the Debian source package; tests/web/ compares the
planets of the packed and the printed tables.
"""
import os
import re
import struct
import sys

from packed_c import c_bytes, exact, signed_varint, varint, whole, write_replacing, zigzag

TABLE = re.compile(
    r"static const struct ln_vsop (ALIGN32 )?(\w+)\s*\[(\w+)\]\s*=\s*\{(.*?)\};", re.S)
ROW = re.compile(r"\{\s*([-+0-9.]+)\s*,\s*([-+0-9.]+)\s*,\s*([-+0-9.]+)\s*\}")


def whole_numbers(numbers, all_exact=True):
    """The decimals of a column as whole numbers and their common number of places; with
    `all_exact` each must come out as its double when divided by the power of ten."""
    out = []
    places = None
    for text in numbers:
        n, p = whole(text)
        if places is None:
            places = p
        if p != places:
            raise SystemExit(f"{text}: {p} decimal places, the column has {places}")
        if all_exact and not exact(n, places, text):
            raise SystemExit(f"{text}: not the double n / 10^{places}")
        out.append(n)
    return out, places


def amplitude_steps(amplitudes, sizes):
    """The amplitudes as the varint_shift of each one's step from the row before in its table
    (the rows come by falling amplitude, so the steps are short)."""
    out = bytearray()
    at = 0
    for size in sizes:
        before = 0
        for n in amplitudes[at:at + size]:
            out += signed_varint(n - before)
            before = n
        at += size
    return bytes(out)


def frequency_entry(step, n, places, text):
    """A distinct frequency: varint(2 * zigzag(step)), its step from the one before; or, where
    n / 10^places does not give its double, varint(2 * zigzag(step) + 1) and the double's eight
    bytes."""
    if exact(n, places, text):
        return varint(2 * zigzag(step))
    return varint(2 * zigzag(step) + 1) + struct.pack("<d", float(text))


def bits(values, width):
    """`values` of `width` bits each, the first in the lowest bits of the first byte."""
    out = bytearray()
    acc = filled = 0
    for v in values:
        acc |= v << filled
        filled += width
        while filled >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            filled -= 8
    if filled:
        out.append(acc)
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
    rows = [row for _, _, table_rows in tables for row in table_rows]
    amplitudes, a_places = whole_numbers([row[0] for row in rows])
    phases, b_places = whole_numbers([row[1] for row in rows])
    frequencies, c_places = whole_numbers([row[2] for row in rows], all_exact=False)
    frequency_text = dict(zip(frequencies, (row[2] for row in rows)))
    phase_codes = [zigzag(n) for n in phases]
    phase_bits = max(max(phase_codes).bit_length(), 1)
    distinct = sorted(set(frequencies))
    index_of = {n: i for i, n in enumerate(distinct)}
    index_bits = max((len(distinct) - 1).bit_length(), 1)
    data = {
        "amplitudes": amplitude_steps(amplitudes, [len(table_rows) for _, _, table_rows in tables]),
        "phases": bits(phase_codes, phase_bits),
        "frequencies": b"".join(frequency_entry(n - m, n, c_places, frequency_text[n])
                                for m, n in zip([0] + distinct, distinct)),
        "frequency_index": bits([index_of[n] for n in frequencies], index_bits),
    }
    if phase_bits > 57 or index_bits > 57:
        raise SystemExit(f"{source}: fields wider than the reader's 57 bits")
    stem = re.sub(r"\W", "_", os.path.basename(source).split(".")[0])
    lines = [f"\n/* The tables' numbers, packed by tools/pack_vsop87_tables.py. */"]
    for name, bytes_ in data.items():
        # Eight spare bytes, so that the reader of bits may always load eight.
        bytes_ += bytes(8)
        lines += c_bytes(f"zq_{stem}_{name}", bytes_)
    lines.append(f"static struct ln_vsop *const zq_{stem}_tables[] = {{")
    lines += [f"  {name}," for name, _, _ in tables]
    lines.append("};")
    lines.append(f"static const int zq_{stem}_sizes[] = {{")
    lines += [f"  {len(rows)}," for _, _, rows in tables]
    lines.append("};")
    lines += [f'_Static_assert({size} == {len(rows)}, "{name}: {len(rows)} rows");'
              for name, size, rows in tables]
    lines.append(f"""
static unsigned long long zq_{stem}_varint(const unsigned char **p)
{{
  unsigned long long z = 0;
  for (int shift = 0;; shift += 7) {{
    const unsigned char byte = *(*p)++;
    z |= (unsigned long long)(byte & 0x7F) << shift;
    if (!(byte & 0x80)) return z;
  }}
}}

static long long zq_{stem}_signed(unsigned long long z)
{{
  return (z & 1) ? -(long long)((z + 1) >> 1) : (long long)(z >> 1);
}}

static unsigned long long zq_{stem}_bits(const unsigned char *data, unsigned long long *at, int width)
{{
  unsigned long long word = 0;
  const unsigned char *p = data + (*at >> 3);
  for (int i = 0; i < 8; ++i) word |= (unsigned long long)p[i] << (8 * i);
  word >>= *at & 7;
  *at += (unsigned long long)width;
  return word & ((1ULL << width) - 1);
}}

__attribute__((constructor)) static void zq_{stem}_unpack(void)
{{
  static double frequencies[{len(distinct)}];
  const unsigned char *p = zq_{stem}_frequencies;
  long long n = 0;
  for (int i = 0; i < {len(distinct)}; ++i) {{
    const unsigned long long entry = zq_{stem}_varint(&p);
    n += zq_{stem}_signed(entry >> 1);
    if (entry & 1) {{
      unsigned long long bits = 0;
      for (int k = 0; k < 8; ++k) bits |= (unsigned long long)p[k] << (8 * k);
      __builtin_memcpy(&frequencies[i], &bits, 8);
      p += 8;
    }} else {{
      frequencies[i] = (double)n / 1e{c_places};
    }}
  }}
  const unsigned char *amplitude = zq_{stem}_amplitudes;
  unsigned long long phase_at = 0, index_at = 0;
  for (unsigned t = 0; t < sizeof zq_{stem}_sizes / sizeof zq_{stem}_sizes[0]; ++t) {{
    long long a = 0;
    for (int i = 0; i < zq_{stem}_sizes[t]; ++i) {{
      struct ln_vsop *row = &zq_{stem}_tables[t][i];
      a += zq_{stem}_signed(zq_{stem}_varint(&amplitude));
      row->A = (double)a / 1e{a_places};
      row->B = (double)zq_{stem}_signed(zq_{stem}_bits(zq_{stem}_phases, &phase_at, {phase_bits})) / 1e{b_places};
      row->C = frequencies[zq_{stem}_bits(zq_{stem}_frequency_index, &index_at, {index_bits})];
    }}
  }}
}}
""")
    write_replacing(output, text + "\n".join(lines))


if __name__ == "__main__":
    main()
