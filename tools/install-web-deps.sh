#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs from Debian what the browser page and its test need, when missing: emscripten and binaryen for
# `make web`; chromium, node and npm as well for `make web-test` (argument "test"). A node and
# npm from elsewhere (already on PATH) are kept. Installs through install-deps.sh.
set -euo pipefail
missing=()
need() {  # command package
  command -v "$1" >/dev/null 2>&1 || missing+=("$2")
}
need emcc emscripten
need wasm-dis binaryen
if [ "${1:-}" = test ]; then
  need chromium chromium
  need node nodejs
  need npm npm
fi
[ ${#missing[@]} -eq 0 ] && exit 0
# Installed with apt, or named with the reason when that cannot be done.
exec "$(dirname "$0")/install-deps.sh" "${missing[@]}"
