#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the processor time the windowed program uses while its chart waits in clock mode.
#
#   tools/measure_idle_cpu.sh [BINARY] [SECONDS] [SCREEN] [INTERVAL]
#
# Runs BINARY (default build/zodique) in a scratch directory with a setup file for clock mode
# on SCREEN (a setup keyword: ega (the default), ecd-200, ega-mono, cga-mono, cga-colour),
# redrawn every INTERVAL seconds (default 1), under xvfb-run when no display is set, lets it
# settle, then reads utime + stime from /proc/PID/stat over SECONDS (default 30) and prints the
# share of one core, for the whole process and for its main thread alone (the rest is the
# threads of the graphics library, which under Xvfb renders in software).
set -eu

binary=$(realpath "${1:-build/zodique}")
seconds=${2:-30}
screen=${3:-ega}
interval=${4:-1}
settle=5

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a "$0" "$binary" "$seconds" "$screen" "$interval"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/setup.zdq" <<'SETUP'
start=now
time-zone= 0
autorepeat=on
SETUP
printf 'interval= %s\n%s\n' "$interval" "$screen" >>"$work/setup.zdq"

cd "$work"
"$binary" >/dev/null 2>&1 &
pid=$!
sleep "$settle"
if ! kill -0 "$pid" 2>/dev/null; then
  echo "the program ended before the measurement" >&2
  exit 1
fi

# The fields after the command name, which is in parentheses and may hold blanks.
ticks() { sed 's/^.*) //' "$1" | awk '{print $12 + $13}'; }
hz=$(getconf CLK_TCK)
before=$(ticks "/proc/$pid/stat")
main_before=$(ticks "/proc/$pid/task/$pid/stat")
sleep "$seconds"
after=$(ticks "/proc/$pid/stat")
main_after=$(ticks "/proc/$pid/task/$pid/stat")
kill -TERM "$pid"
wait "$pid" || true

awk -v t="$((after - before))" -v m="$((main_after - main_before))" -v hz="$hz" \
  -v s="$seconds" -v what="$screen, interval $interval s" 'BEGIN {
    printf "%s: %.2f s of processor time over %d s: %.2f%% of one core", what, t / hz, s,
           100 * t / hz / s
    printf " (main thread %.2f%%)\n", 100 * m / hz / s
  }'
