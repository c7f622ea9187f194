#!/bin/sh
# Makes the program's icons from its own chart: the waxing crescent Moon of 2026 December 13,
# 18:00 UT, over London on the EGA screen, with the stars, Messier objects and planet signs
# around it.
#
#   tools/make-icons.sh [BINARY]     (BINARY defaults to build/zodique)
#
# The chart is drawn with `zodique --snapshot` (640 x 480), a 64 x 64 square around the Moon is
# cut out with ImageMagick's convert, and three files are written to packaging/icons/:
#   zodique-256.png  the square, each chart pixel as 4 x 4 pixels (no blending)
#   zodique-48.png   the square scaled down to 48 x 48
#   zodique.svg      the square as one rectangle per run of equal pixels in a row, so it stays
#                    sharp at every size
# Run it again when the chart's look changes, and commit the three files.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
binary=$(realpath "${1:-$root/build/zodique}")
out=$root/packaging/icons
crop=64x64+287+209

if ! command -v convert >/dev/null; then
  echo "convert is missing (install the package \"imagemagick\")" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# An empty folder, so no setup.zdq changes the chart; the catalogues come from data/.
(cd "$work" && "$binary" --data "$root/data" --snapshot chart.png --date 2026-12-13 \
  --time 18:00:00 --lat 51.48N --lon 0.01W --screen ega --centre 12.7,36 --magnification 1)
convert "$work/chart.png" -crop $crop +repage "$work/square.png"
convert "$work/square.png" -filter point -resize 256x256 -strip "$out/zodique-256.png"
convert "$work/square.png" -filter box -resize 48x48 -strip "$out/zodique-48.png"
convert "$work/square.png" -depth 8 rgb:"$work/square.rgb"
python3 - "$work/square.rgb" "$out/zodique.svg" <<'PY'
import sys

size = 64
data = open(sys.argv[1], "rb").read()
assert len(data) == size * size * 3, "unexpected picture size"
rows = []
for y in range(size):
    x = 0
    while x < size:
        colour = data[(y * size + x) * 3:(y * size + x) * 3 + 3]
        run = 1
        while x + run < size and data[(y * size + x + run) * 3:(y * size + x + run) * 3 + 3] == colour:
            run += 1
        if colour != b"\0\0\0":
            rows.append('<rect x="%d" y="%d" width="%d" height="1" fill="#%s"/>' %
                        (x, y, run, colour.hex()))
        x += run
with open(sys.argv[2], "w") as svg:
    svg.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
              'viewBox="0 0 %d %d" shape-rendering="crispEdges">\n' % (size, size, size, size))
    svg.write('<title>ZODIQUE</title>\n')
    svg.write('<rect width="%d" height="%d" fill="#000000"/>\n' % (size, size))
    svg.write("\n".join(rows) + "\n</svg>\n")
PY
echo "wrote $out/zodique-256.png, zodique-48.png and zodique.svg"
