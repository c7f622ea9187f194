#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the program's icons from its own chart: the waxing crescent Moon of 2026 December 13,
# 18:00 UT, over London on the EGA screen, with the stars, Messier objects and planet signs
# around it.
#
#   tools/make-icons.sh [BINARY]     (BINARY defaults to build/zodique)
#
# The chart is drawn with `zodique --snapshot` (640 x 480) in an empty folder with an empty
# config folder, so no setup changes it; a 64 x 64 square around the Moon is cut out, and
# three files are written to packaging/icons/:
#   zodique-256.png  the square, each chart pixel as 4 x 4 pixels (no blending)
#   zodique-48.png   the square scaled down to 48 x 48, each pixel the mean of the chart
#                    pixels it covers, weighted by the area covered
#   zodique.svg      the square as one rectangle per run of equal pixels in a row, so it stays
#                    sharp at every size
# Only python3 is needed besides the program. Run it again when the chart's look changes, and
# commit the three files.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
binary=$(realpath "${1:-$root/build/zodique}")
out=$root/packaging/icons

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/run"
(cd "$work/run" && XDG_CONFIG_HOME="$work/config" "$binary" --data "$root/data" \
  --snapshot ../chart.png --date 2026-12-13 --time 18:00:00 --lat 51.48N --lon 0.01W \
  --screen ega --centre 12.7,36 --magnification 1)
python3 - "$work/chart.png" "$out" <<'PY'
import struct
import sys
import zlib

LEFT, TOP, SIZE = 287, 209, 64


def read_png(path):
    """The rows of an 8-bit RGB PNG, each a bytes of width * 3."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, packed = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (depth, colour, interlace) == (8, 2, 0), "expected 8-bit RGB, not interlaced"
        elif kind == b"IDAT":
            packed += body
    raw = zlib.decompress(packed)
    stride, rows, above = width * 3, [], bytearray(width * 3)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = line[x - 3] if x >= 3 else 0
            up = above[x]
            corner = above[x - 3] if x >= 3 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                           (abs(guess - corner), 2, corner))[2]
                line[x] = (line[x] + near) & 255
        rows.append(bytes(line))
        above = line
    return rows


def write_png(path, pixels):
    """Pixels (rows of (r, g, b)) as an 8-bit PNG with a palette, or RGB past 256 colours."""
    colours = sorted({pixel for row in pixels for pixel in row})
    if len(colours) <= 256:
        index = {colour: i for i, colour in enumerate(colours)}
        colour_type = 3
        lines = [bytes(index[pixel] for pixel in row) for row in pixels]
    else:
        colour_type = 2
        lines = [bytes(value for pixel in row for value in pixel) for row in pixels]

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, colour_type, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
    if colour_type == 3:
        png += chunk(b"PLTE", b"".join(bytes(colour) for colour in colours))
    png += chunk(b"IDAT", zlib.compress(b"".join(b"\0" + line for line in lines), 9))
    png += chunk(b"IEND", b"")
    open(path, "wb").write(png)


def scaled_down(square, size):
    """The square as size x size pixels, each the area-weighted mean of what it covers."""
    scale = len(square) / size
    result = []
    for oy in range(size):
        row = []
        for ox in range(size):
            total, sums = 0.0, [0.0, 0.0, 0.0]
            for y in range(int(oy * scale), min(len(square), int((oy + 1) * scale) + 1)):
                height = min(y + 1, (oy + 1) * scale) - max(y, oy * scale)
                for x in range(int(ox * scale), min(len(square), int((ox + 1) * scale) + 1)):
                    width = min(x + 1, (ox + 1) * scale) - max(x, ox * scale)
                    if width <= 0 or height <= 0:
                        continue
                    for c in range(3):
                        sums[c] += square[y][x][c] * width * height
                    total += width * height
            row.append(tuple(int(s / total + 0.5) for s in sums))
        result.append(row)
    return result


rows = read_png(sys.argv[1])
out = sys.argv[2]
square = [[tuple(rows[TOP + y][(LEFT + x) * 3:(LEFT + x) * 3 + 3]) for x in range(SIZE)]
          for y in range(SIZE)]
write_png(out + "/zodique-256.png",
          [[square[y // 4][x // 4] for x in range(SIZE * 4)] for y in range(SIZE * 4)])
write_png(out + "/zodique-48.png", scaled_down(square, 48))

rects = []
for y, row in enumerate(square):
    x = 0
    while x < SIZE:
        run = 1
        while x + run < SIZE and row[x + run] == row[x]:
            run += 1
        if row[x] != (0, 0, 0):
            rects.append('<rect x="%d" y="%d" width="%d" height="1" fill="#%02x%02x%02x"/>' %
                         ((x, y, run) + row[x]))
        x += run
with open(out + "/zodique.svg", "w") as svg:
    svg.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
              'viewBox="0 0 %d %d" shape-rendering="crispEdges">\n' % (SIZE, SIZE, SIZE, SIZE))
    svg.write("<title>ZODIQUE</title>\n")
    svg.write('<rect width="%d" height="%d" fill="#000000"/>\n' % (SIZE, SIZE))
    svg.write("\n".join(rects) + "\n</svg>\n")
PY
echo "wrote $out/zodique-256.png, zodique-48.png and zodique.svg"
