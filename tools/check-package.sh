#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package as a user would meet it.
#
#   tools/check-package.sh PACKAGE.deb [--apt]
#
# 1. lintian: no errors (warnings and notes are printed).
# 2. The package unpacked into a scratch root (dpkg-deb -x): the desktop entry passes
#    desktop-file-validate, the software-centre entry passes `appstreamcli validate-tree --no-net`
#    (the project has no web home yet, so its URLs cannot be fetched), the manual page has its
#    sections and man finds nothing to warn about in it, and the unpacked program, run from
#    another, empty folder, finds its catalogues beside itself: --ephemeris lists the asteroids
#    of asteroid.osc, --snapshot writes a PNG, a scripted run keeps its setup.zdq in
#    $XDG_CONFIG_HOME/zodique, and none of them leaves a file in the folder.
# 3. With --apt (as root, with zodique not installed): `apt-get install ./PACKAGE.deb`, the
#    installed program runs from another folder, and `apt-get remove zodique` leaves nothing
#    behind: the files and folders below /etc, /opt, /usr and /var (but apt's and the system's
#    logs and caches) are the same as before the install, and dpkg keeps no record of it.
set -eu

deb=${1:?usage: tools/check-package.sh PACKAGE.deb [--apt]}
apt=${2:-}
deb=$(realpath "$deb")
fail() {
  echo "check-package: $*" >&2
  exit 1
}
for tool in lintian desktop-file-validate appstreamcli dpkg-deb man; do
  command -v $tool >/dev/null || fail "$tool is missing (see packages.txt)"
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo "== lintian"
# lintian warns when run as root; the package is only read.
lintian -I "$deb" 2>&1 | grep -v 'running with root privileges' | tee "$scratch/lintian.txt" || true
if grep -q '^E:' "$scratch/lintian.txt"; then fail "lintian reports errors"; fi

echo "== unpacked into $scratch/root"
dpkg-deb -x "$deb" "$scratch/root"
root=$scratch/root
desktop-file-validate "$root/usr/share/applications/zodique.desktop" || fail "desktop entry"
# validate-tree also checks that the entry's desktop file is there.
[ -n "$(ls "$root"/usr/share/metainfo/*.metainfo.xml)" ] || fail "no software-centre entry"
appstreamcli validate-tree --no-net "$root" || fail "software-centre entry"
for icon in scalable/apps/zodique.svg 48x48/apps/zodique.png 256x256/apps/zodique.png; do
  [ -s "$root/usr/share/icons/hicolor/$icon" ] || fail "icon $icon missing"
done
manual=$root/usr/share/man/man1/zodique.1.gz
[ -s "$manual" ] || fail "manual page missing"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES 'EXIT STATUS' EXAMPLES; do
  gzip -dc "$manual" | grep -q "^\.SH \"*$section\"*\$" || fail "manual page lacks $section"
done
gzip -dc "$manual" | grep -qF '\-\-snapshot' || fail "manual page lacks the options"
LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -l "$manual" 2>"$scratch/man.txt" >/dev/null ||
  fail "man cannot show the manual page"
[ ! -s "$scratch/man.txt" ] || fail "the manual page has faults: $(cat "$scratch/man.txt")"

echo "== the unpacked program, run from another folder"
mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere"
# The user's own setup stays out of the check.
export XDG_CONFIG_HOME="$scratch/config"
"$root/usr/bin/zodique" --version
"$root/usr/bin/zodique" --ephemeris --date 2026-12-22 --time 20:00:00 --lat 51.48N \
  --lon 0.01W >ephemeris.txt || fail "--ephemeris failed"
for body in Sun Moon Saturn "(1)" "(4)"; do
  grep -qF "$body " ephemeris.txt || fail "--ephemeris lacks $body (catalogues not found?)"
done
"$root/usr/bin/zodique" --snapshot chart.png --date 2026-12-22 --time 20:00:00 --lat 51.48N \
  --lon 0.01W --screen ega || fail "--snapshot failed"
[ "$(head -c 4 chart.png | od -An -c | tr -d ' ')" = "211PNG" ] || fail "--snapshot wrote no PNG"
# Started in a folder of no setup of its own, the program keeps setup.zdq in the config folder.
"$root/usr/bin/zodique" --headless --clock 2026-12-22T20:00:00 \
  --keys "+2s ESC TAB TAB TAB TAB TAB TAB CR" || fail "--headless failed"
[ -s "$XDG_CONFIG_HOME/zodique/setup.zdq" ] || fail "no setup.zdq in the config folder"
rm ephemeris.txt chart.png
[ -z "$(ls -A)" ] || fail "the program left files in the folder: $(ls -A)"
cd /

# What a package can leave on the system: every file and folder below /etc, /opt, /usr and
# /var, without the logs and caches (apt's downloads and lists, the manual page index).
system_files() {
  find /etc /opt /usr /var -xdev \( -path /var/log -o -path /var/cache -o -path /var/lib/apt \
    -o -path /var/tmp \) -prune -o -printf '%y %p\n' 2>/dev/null | LC_ALL=C sort
}

if [ "$apt" = "--apt" ]; then
  echo "== apt-get install and remove"
  if dpkg-query -W -f='${Status}' zodique 2>/dev/null | grep -q 'installed'; then
    fail "zodique is installed already; remove it first (the check removes what it installs)"
  fi
  system_files >"$scratch/before.txt"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
  mkdir "$scratch/installed"
  (cd "$scratch/installed" && /usr/bin/zodique --ephemeris --date 2026-12-22 --time 20:00:00 \
    --lat 51.48N --lon 0.01W >ephemeris.txt) || fail "the installed program failed"
  grep -qF "(4) " "$scratch/installed/ephemeris.txt" ||
    fail "the installed program lacks the asteroids (catalogues not found?)"
  [ -s /usr/share/zodique/stars.cat ] || fail "apt-get did not install the catalogues"
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq zodique >/dev/null
  if dpkg-query -W zodique >/dev/null 2>&1; then
    fail "dpkg still knows zodique after removal: $(dpkg-query -W -f='${Status}' zodique)"
  fi
  system_files >"$scratch/after.txt"
  if ! diff "$scratch/before.txt" "$scratch/after.txt" >"$scratch/left.txt"; then
    fail "the system differs after removal (< gone, > left behind):
$(cat "$scratch/left.txt")"
  fi
fi
echo "package checks passed"
