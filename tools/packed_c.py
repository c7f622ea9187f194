# SPDX-License-Identifier: GPL-3.0-or-later
"""What the build's table tools (trim_elp_table.py, pack_vsop87_tables.py) share: decimals as
whole numbers, the variable-length bytes they are packed in, C byte arrays, and the written
file replacing the old one whole."""
import os


def whole(text):
    """The decimal `text` as (n, places): its value is n / 10^places."""
    sign = -1 if text.startswith("-") else 1
    digits = text.lstrip("+-")
    integer, _, fraction = digits.partition(".")
    return sign * int(integer + fraction or "0"), len(fraction)


def exact(n, places, text):
    """Whether n / 10^places, divided as doubles, is the double of the decimal `text`."""
    return abs(n) < 2**53 and 10**places < 2**53 and n / 10.0**places == float(text)


def zigzag(n):
    """A signed whole number as an unsigned one: 0, -1, 1, -2 ... as 0, 1, 2, 3 ..."""
    return (n << 1) if n >= 0 else ((-n) << 1) - 1


def varint(z):
    """`z` in bytes of seven bits, the lowest first, the last without its top bit."""
    out = bytearray()
    while True:
        byte = z & 0x7F
        z >>= 7
        if z:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return bytes(out)


def signed_varint(n):
    """varint(zigzag(n))."""
    return varint(zigzag(n))


def c_bytes(name, data):
    """The lines of a C array `name` of the bytes `data`, 24 to a line."""
    lines = [f"static const unsigned char {name}[] = {{"]
    for start in range(0, len(data), 24):
        lines.append("  " + ",".join(str(b) for b in data[start:start + 24]) + ",")
    lines.append("};")
    return lines


def write_replacing(path, text):
    """Writes `text` (Latin-1, as libnova's sources are) to `path` through a file beside it, so
    that a failed run leaves the old file whole."""
    with open(path + ".new", "w", encoding="latin-1") as f:
        f.write(text)
    os.replace(path + ".new", path)
