#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Brings the Debian source packages of ERFA and libnova into FOLDER (usually
# build-web/precise-sources) for the browser page's precise sky, unpacked as erfa/ and
# libnova/.
#
#   tools/fetch-precise-sources.sh FOLDER
#
# - Already there (FOLDER/unpacked names both): nothing is done, apt is not called.
# - Otherwise: a deb-src list is made from the Debian archive this machine already uses (the
#   URIs, suites, components and Signed-By keyring of its own deb entries whose suite is the
#   system's release), apt reads it with a list, state and cache folder of its own under FOLDER
#   (the system's apt configuration and lists are not touched), `apt-get source
#   --download-only` brings the packages (apt checks the archive's signature and the files'
#   hashes) and `dpkg-source -x` unpacks them (it checks the .dsc checksums).
# - When that cannot be done: one line on stderr naming the cause, status 1.
set -euo pipefail

fail() {
  echo "make web: the precise sky's sources: $1 (make web WEB_SKY=classic builds the page without them)" >&2
  exit 1
}

[ $# -eq 1 ] || { echo "usage: $0 FOLDER" >&2; exit 2; }
mkdir -p "$1"
folder=$(cd "$1" && pwd)
done_file="$folder/unpacked"
if [ -f "$done_file" ] && [ -d "$folder/erfa" ] && [ -d "$folder/libnova" ]; then
  exit 0
fi

command -v apt-get >/dev/null 2>&1 || fail "no apt-get on this machine"
command -v dpkg-source >/dev/null 2>&1 || fail "no dpkg-source (Debian's dpkg-dev) on this machine"

# The system's release name: the suites of its own archive are it and it-updates, it-security ...
release=""
if [ -r /etc/os-release ]; then
  release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
fi
[ -n "$release" ] || fail "the system names no release (VERSION_CODENAME in /etc/os-release)"

apt_dir="$folder/apt"
rm -rf "$apt_dir"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
list="$apt_dir/sources.list.d/debian-sources.sources"
: >"$list"

# A stanza of the list for one archive: URIs, suites, components, keyring.
stanza() {
  local uris=$1 suites=$2 components=$3 keyring=$4 kept="" suite
  for suite in $suites; do
    case "$suite" in "$release" | "$release"-*) kept="$kept $suite" ;; esac
  done
  [ -n "$kept" ] && [ -n "$uris" ] || return 0
  {
    echo "Types: deb-src"
    echo "URIs: $uris"
    echo "Suites:${kept}"
    echo "Components: $components"
    [ -n "$keyring" ] && echo "Signed-By: $keyring"
    echo
  } >>"$list"
}

# deb822 files: stanzas separated by blank lines; comments skipped; "Enabled: no" honoured.
read_deb822() {
  local types="" uris="" suites="" components="" keyring="" enabled=yes line key value
  flush() {
    if [ "$enabled" != no ] && [[ " $types " == *" deb "* ]]; then
      stanza "$uris" "$suites" "$components" "$keyring"
    fi
    types="" uris="" suites="" components="" keyring="" enabled=yes
  }
  while IFS= read -r line || [ -n "$line" ]; do
    [[ "$line" =~ ^[[:space:]]*# ]] && continue
    line=${line%%#*}
    if [[ -z "${line//[[:space:]]/}" ]]; then flush; continue; fi
    [[ "$line" == *:* ]] || continue
    key=${line%%:*}
    value=$(echo "${line#*:}" | xargs)
    case "${key,,}" in
      types) types=$value ;;
      uris) uris=$value ;;
      suites) suites=$value ;;
      components) components=$value ;;
      signed-by) keyring=$value ;;
      enabled) enabled=${value,,} ;;
    esac
  done <"$1"
  flush
}

# One-line files: deb [options] URI SUITE COMPONENT...
read_one_line() {
  local line options keyring uri suite
  while IFS= read -r line || [ -n "$line" ]; do
    line=$(echo "${line%%#*}" | xargs)
    [[ "$line" == "deb "* ]] || continue
    line=${line#deb }
    keyring=""
    if [[ "$line" == "["* ]]; then
      options=${line%%]*}
      line=$(echo "${line#*]}" | xargs)
      if [[ "$options" =~ signed-by=([^[:space:]\]]+) ]]; then keyring=${BASH_REMATCH[1]}; fi
    fi
    read -r uri suite components <<<"$line"
    stanza "$uri" "$suite" "${components:-main}" "$keyring"
  done <"$1"
}

shopt -s nullglob
for file in /etc/apt/sources.list.d/*.sources; do read_deb822 "$file"; done
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$file" ] && read_one_line "$file"
done
shopt -u nullglob
[ -s "$list" ] || fail "no Debian archive for '$release' is configured in /etc/apt (sources.list, sources.list.d)"

apt_options=(
  -o "Dir::Etc::sourcelist=/dev/null"
  -o "Dir::Etc::sourceparts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
)
log="$apt_dir/log"
if ! apt-get "${apt_options[@]}" -q update >"$log" 2>&1 || grep -q '^[EW]: Failed to fetch' "$log"; then
  fail "apt could not read the source lists of the configured Debian archive (no network?), see $log"
fi

downloads="$folder/downloads"
rm -rf "$downloads"
mkdir -p "$downloads"
if ! (cd "$downloads" && apt-get "${apt_options[@]}" -q source --download-only erfa libnova) >>"$log" 2>&1; then
  fail "apt-get source --download-only erfa libnova failed, see $log"
fi

rm -f "$done_file.new"
for package in erfa libnova; do
  dsc=$(ls "$downloads/${package}"_*.dsc 2>/dev/null | head -n 1)
  [ -n "$dsc" ] || fail "apt brought no ${package} .dsc, see $log"
  rm -rf "${folder:?}/$package" "$downloads/unpack-$package"
  dpkg-source -x "$dsc" "$downloads/unpack-$package" >>"$log" 2>&1 || fail "dpkg-source -x $dsc failed, see $log"
  mv "$downloads/unpack-$package" "$folder/$package"
  basename "$dsc" >>"$done_file.new"
done
mv "$done_file.new" "$done_file"
