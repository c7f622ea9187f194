#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the whole program as a person runs it.
#
#   tools/measure_process.sh [BINARY] [SECONDS] [RUNS]
#
# 1. `zodique --snapshot` of the default sky (no setup file, so the default settings and the
#    clock), and of the same sky on the EGA screen: wall time from start to the written picture
#    and peak memory, from /usr/bin/time -v, the median of RUNS runs (default 5). /usr/bin/time
#    shows the wall time in hundredths of a second, so a finer figure taken around the same run
#    is printed beside it.
# 2. The windowed program in clock mode on the EGA screen with the chart waiting: the share of
#    one core over SECONDS (default 30), by tools/measure_idle_cpu.sh, and the peak memory with
#    the window open (VmHWM of /proc/PID/status after a few charts).
#
# BINARY defaults to build/zodique. Needs /usr/bin/time (Debian package "time") and, without a
# display, xvfb-run (package "xvfb").
set -eu

here=$(cd "$(dirname "$0")" && pwd)
binary=$(realpath "${1:-build/zodique}")
seconds=${2:-30}
runs=${3:-5}
settle=5

if [ ! -x /usr/bin/time ]; then
  echo "/usr/bin/time is missing (install the package \"time\")" >&2
  exit 1
fi
if [ ! -x "$binary" ]; then
  echo "no program at $binary (build it first: make build)" >&2
  exit 1
fi

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a "$0" "$binary" "$seconds" "$runs"
fi

work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill -TERM "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Wall time of "m:ss.ss" or "h:mm:ss" in milliseconds.
wall_ms() {
  awk -F': ' '/Elapsed \(wall clock\)/ {
    n = split($2, p, ":"); s = 0
    for (i = 1; i <= n; ++i) s = s * 60 + p[i]
    printf "%.0f\n", s * 1000 }' "$1"
}
peak_kb() { awk -F': ' '/Maximum resident set size/ { print $2 }' "$1"; }

# One snapshot command, RUNS times, in an empty directory (no setup file).
snapshot() {
  label=$1
  shift
  dir="$work/snapshot"
  rm -rf "$dir" && mkdir -p "$dir"
  : >"$work/wall" && : >"$work/fine" && : >"$work/peak"
  i=0
  while [ "$i" -lt "$runs" ]; do
    rm -f "$dir/sky.png"
    start=$(date +%s%N)
    (cd "$dir" && /usr/bin/time -v -o "$work/time.txt" "$binary" --snapshot sky.png "$@" >/dev/null)
    end=$(date +%s%N)
    if [ ! -s "$dir/sky.png" ]; then
      echo "$label: the snapshot was not written" >&2
      exit 1
    fi
    wall_ms "$work/time.txt" >>"$work/wall"
    echo $(((end - start) / 1000)) >>"$work/fine"
    peak_kb "$work/time.txt" >>"$work/peak"
    i=$((i + 1))
  done
  printf '%s: wall %s ms (/usr/bin/time), %.1f ms (around it), peak memory %.1f MB; medians of %d runs\n' \
    "$label" "$(median <"$work/wall")" "$(median <"$work/fine" | awk '{ print $1 / 1000 }')" \
    "$(median <"$work/peak" | awk '{ print $1 / 1024 }')" "$runs"
}

snapshot "snapshot, default sky"
snapshot "snapshot, default sky on the EGA screen" --screen ega

# The share of one core while the chart waits.
"$here/measure_idle_cpu.sh" "$binary" "$seconds" ega

# Peak memory with the window open: clock mode on the EGA screen, after a few charts.
cat >"$work/setup.zdq" <<'SETUP'
start=now
time-zone= 0
autorepeat=on
interval= 1
ega
SETUP
(cd "$work" && exec "$binary" >/dev/null 2>&1) &
pid=$!
sleep "$settle"
if ! kill -0 "$pid" 2>/dev/null; then
  echo "the windowed program ended before the measurement" >&2
  exit 1
fi
awk '/VmHWM/ { printf "window open, EGA screen: peak memory %.1f MB (VmHWM)\n", $2 / 1024 }' \
  "/proc/$pid/status"
kill -TERM "$pid"
wait "$pid" || true
pid=
