#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes sure Debian packages are there:
#   tools/install-deps.sh --for build,test   the packages of packages.txt for those targets
#   tools/install-deps.sh PACKAGE...         these packages
#   tools/install-deps.sh                    every package of packages.txt
#
# - A line of packages.txt is a package and the targets that need it (build, test, fuzz, bench,
#   package, measure); a line without targets counts as build.
# - Every package present: nothing else happens, apt is never called.
# - Some missing, and apt-get can be used (as root, or through sudo): they are installed.
# - Some missing, and no apt-get, or neither root nor sudo: the missing packages are named on
#   stderr and the script stops with status 1, so the build does not go on without them.
#
# Whether a package is present is asked of dpkg-query. On a machine without dpkg the package
# is looked for by what it provides: a command, a pkg-config module or a file (the table
# below); a package of packages.txt that the table does not know is then taken as present, and
# said so.
set -euo pipefail
cd "$(dirname "$0")/.."

# What a package provides, for machines without dpkg: command:NAME, pc:MODULE or file:GLOB.
probe() {
  case "$1" in
    g++) echo command:g++ ;;
    clang) echo command:clang++ ;;
    python3 | cmake | make | pkg-config | file | help2man | lintian) echo "command:$1" ;;
    man-db) echo command:man ;;
    dpkg-dev) echo command:dpkg-buildflags ;;
    desktop-file-utils) echo command:desktop-file-validate ;;
    appstream) echo command:appstreamcli ;;
    libgtest-dev) echo pc:gtest ;;
    libgmock-dev) echo pc:gmock ;;
    libbenchmark-dev) echo pc:benchmark ;;
    libsdl2-dev) echo pc:sdl2 ;;
    libpng-dev) echo pc:libpng ;;
    libx11-dev) echo pc:x11 ;;
    xvfb) echo command:Xvfb ;;
    python3-xlib) echo "file:/usr/lib/python3/dist-packages/Xlib/__init__.py" ;;
    liberfa-dev) echo pc:erfa ;;
    libhowardhinnant-date-dev) echo "file:/usr/include/date/tz.h" ;;
    tzdata) echo "file:/usr/share/zoneinfo/zone1970.tab" ;;
    libnova-dev) echo "file:/usr/include/libnova/libnova.h /usr/local/include/libnova/libnova.h" ;;
    libclang-rt-*-dev) echo "file:/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a" ;;
    *) echo unknown ;;
  esac
}

# Succeeds when the package is present.
present() {
  if command -v dpkg-query >/dev/null 2>&1; then
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
    return
  fi
  local what
  what=$(probe "$1")
  case "$what" in
    command:*) command -v "${what#command:}" >/dev/null 2>&1 ;;
    pc:*) command -v pkg-config >/dev/null 2>&1 && pkg-config --exists "${what#pc:}" ;;
    file:*)
      local path
      for path in ${what#file:}; do [ -e "$path" ] && return 0; done
      return 1
      ;;
    *)
      echo "install-deps: cannot tell whether $1 is installed here (no dpkg); taken as present" >&2
      ;;
  esac
}

targets=""
if [ "${1:-}" = "--for" ]; then
  [ $# -ge 2 ] || { echo "install-deps: --for needs targets, such as build,test" >&2; exit 2; }
  targets=",$2,"
  shift 2
fi
packages=("$@")
if [ ${#packages[@]} -eq 0 ]; then
  while read -r pkg tags; do
    [ -z "$pkg" ] && continue
    case "$pkg" in \#*) continue ;; esac
    wanted=""
    if [ -z "$targets" ]; then wanted=yes; fi
    for tag in ${tags:-build}; do
      case "$targets" in *",$tag,"*) wanted=yes ;; esac
    done
    if [ -n "$wanted" ]; then packages+=("$pkg"); fi
  done < packages.txt
fi

missing=()
for pkg in "${packages[@]}"; do
  present "$pkg" || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

stop() {
  echo "install-deps: missing packages: ${missing[*]}" >&2
  echo "install-deps: $1" >&2
  exit 1
}
command -v apt-get >/dev/null 2>&1 ||
  stop "this machine has no apt-get; install them (or what they provide) with its own tools"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 ||
    stop "installing them needs root, and there is no sudo; run: apt-get install ${missing[*]}"
  sudo=(sudo)
fi
# Runs apt-get; when another program holds apt's lock, says so in one line naming the lock and
# its holder and stops.
apt() {
  local errors
  errors=$("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@" 2>&1 >/dev/null) && return 0
  local held='Could not get lock ([^ ]+)\. It is held by (process [0-9]+( \([^)]*\))?)'
  local lock='Could not get lock ([^ ]+)'
  if [[ $errors =~ $held ]]; then
    echo "install-deps: cannot install ${missing[*]}: the apt lock ${BASH_REMATCH[1]} is held by ${BASH_REMATCH[2]}; run again when it is done" >&2
    exit 1
  elif [[ $errors =~ $lock ]]; then
    echo "install-deps: cannot install ${missing[*]}: the apt lock ${BASH_REMATCH[1]%.} is held by another program; run again when it is done" >&2
    exit 1
  fi
  printf '%s\n' "$errors" >&2
  return 1
}
echo "Installing missing packages: ${missing[*]}"
apt update -qq || stop "apt-get update failed"
apt install -y -qq "${missing[@]}" || stop "apt-get install failed"
