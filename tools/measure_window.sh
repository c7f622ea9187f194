#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the window as a person meets it, under its own Xvfb:
#
#   tools/measure_window.sh [BINARY] [ROUNDS] [IDLE_SECONDS]
#
# - exec to the first picture of the sky with a key waiting (typed as the window maps), exec to
#   the title screen's first picture, and exec to the sky after the title hold, ROUNDS (default
#   5) interleaved runs each in a fresh folder (the default settings), timed by the X server's
#   DAMAGE events and the pictures read back from the screen;
# - exec to the end of `zodique --snapshot` of the default sky (4 x ROUNDS runs);
# - processor time (% of one core) and wakeups a second over IDLE_SECONDS (default 30; 0 leaves
#   it out) in clock mode with a chart a second, with interval 0, and moving a minute a chart
#   with interval 0, all on the EGA screen.
#
# BINARY defaults to build/zodique. Needs the Debian packages xvfb (Xvfb, xvfb-run) and
# python3-xlib (the X client of tools/measure_window.py).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
binary=$(realpath "${1:-build/zodique}")
rounds=${2:-5}
seconds=${3:-30}

if [ ! -x "$binary" ]; then
  echo "no program at $binary (build it first: make build)" >&2
  exit 1
fi
if ! /usr/bin/python3 -c 'import Xlib.ext.damage' 2>/dev/null; then
  echo "python3-xlib is missing (apt-get install python3-xlib)" >&2
  exit 1
fi
if [ -z "${ZQ_MEASURE_XVFB:-}" ]; then
  # A screen of its own, 1280 x 1024 as a common desktop (the window opens at 960 x 720).
  exec env ZQ_MEASURE_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    "$0" "$binary" "$rounds" "$seconds"
fi
echo "machine: $(nproc) processors, $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'), $(date -u '+%Y-%m-%d %H:%M UTC'), load $(cut -d' ' -f1-3 /proc/loadavg)"
exec /usr/bin/python3 "$here/measure_window.py" "$binary" "$rounds" "$seconds"
