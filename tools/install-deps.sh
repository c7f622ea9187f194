#!/usr/bin/env bash
# Makes sure the Debian packages named in packages.txt (or on the command line) are there.
#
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

packages=("$@")
if [ ${#packages[@]} -eq 0 ]; then
  while read -r pkg; do
    [ -z "$pkg" ] && continue
    case "$pkg" in \#*) continue ;; esac
    packages+=("$pkg")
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
echo "Installing missing packages: ${missing[*]}"
"${sudo[@]}" apt-get update -qq || stop "apt-get update failed"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" ||
  stop "apt-get install failed"
