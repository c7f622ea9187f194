#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzz target of a build (or the one named) for the given seconds, each on a copy of
# its committed seed corpus, so that the committed corpus never changes by running.
# Usage: tools/run-fuzzers.sh BUILD_DIR SECONDS [TARGET]
set -euo pipefail
cd "$(dirname "$0")/.."
# The builds do not recover from a UBSan report (-fno-sanitize-recover); halt_on_error says the
# same at run time, so that any report stops the run and keeps its input as a crash.
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
build=$1
seconds=$2
only=${3:-}
shopt -s nullglob
status=0
ran=0
for exe in "$build"/fuzz_*; do
  [ -x "$exe" ] || continue
  name=${exe##*/fuzz_}
  if [ -n "$only" ] && [ "$name" != "$only" ]; then continue; fi
  work=$(mktemp -d)
  if [ -d "fuzz/corpus/$name" ]; then cp -r "fuzz/corpus/$name/." "$work/"; fi
  mkdir -p "$build/fuzz-artifacts"
  echo "fuzz $name: ${seconds}s"
  if ! (cd "$work" && "$OLDPWD/$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$OLDPWD/$build/fuzz-artifacts/$name-" -print_final_stats=1 . \
        2>"$work/log.txt"); then
    tail -n 40 "$work/log.txt"
    status=1
  else
    grep -E "stat::number_of_executed_units|Done" "$work/log.txt" | tail -n 2 || true
  fi
  rm -rf "$work"
  ran=$((ran + 1))
done
if [ "$ran" -eq 0 ]; then echo "no fuzz targets in $build"; fi
exit $status
