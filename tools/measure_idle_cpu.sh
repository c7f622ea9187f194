#!/bin/sh
# Measures the processor time the windowed program uses while its chart waits in clock mode.
#
#   tools/measure_idle_cpu.sh [BINARY] [SECONDS]
#
# Runs BINARY (default build/zodique) in a scratch directory with a setup file for clock mode,
# under xvfb-run when no display is set, lets it settle, then reads utime + stime from
# /proc/PID/stat over SECONDS (default 30) and prints the share of one core.
set -eu

binary=$(realpath "${1:-build/zodique}")
seconds=${2:-30}
settle=5

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a "$0" "$binary" "$seconds"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/setup.zdq" <<'SETUP'
start=now
time-zone= 0
autorepeat=on
interval= 1
ega
SETUP

cd "$work"
"$binary" >/dev/null 2>&1 &
pid=$!
sleep "$settle"
if ! kill -0 "$pid" 2>/dev/null; then
  echo "the program ended before the measurement" >&2
  exit 1
fi

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
kill -TERM "$pid"
wait "$pid" || true

awk -v t="$((after - before))" -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "processor time %.2f s over %d s: %.2f%% of one core\n", t / hz, s, 100 * t / hz / s }'
