#!/bin/sh
# Checks the Debian package as a user would meet it.
#
#   tools/check-package.sh PACKAGE.deb [--apt]
#
# 1. lintian: no errors (warnings and notes are printed).
# 2. The package unpacked into a scratch root (dpkg-deb -x): the desktop entry passes
#    desktop-file-validate, the software-centre entry passes `appstreamcli validate-tree --no-net`
#    (the project has no web home yet, so its URLs cannot be fetched), the manual page has its
#    sections, and the unpacked program, run from another, empty folder, finds its catalogues
#    beside itself: --ephemeris lists the asteroids of asteroid.osc, --snapshot writes a PNG,
#    a scripted run keeps its setup.zdq in $XDG_CONFIG_HOME/zodique, and none of them leaves a
#    file in the folder.
# 3. With --apt (as root): `apt-get install ./PACKAGE.deb`, the installed program runs, and
#    `apt-get remove zodique` leaves none of the package's files behind.
set -eu

deb=${1:?usage: tools/check-package.sh PACKAGE.deb [--apt]}
apt=${2:-}
deb=$(realpath "$deb")
fail() {
  echo "check-package: $*" >&2
  exit 1
}
for tool in lintian desktop-file-validate appstreamcli dpkg-deb; do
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

if [ "$apt" = "--apt" ]; then
  echo "== apt-get install and remove"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
  dpkg-query -L zodique >"$scratch/files.txt"
  /usr/bin/zodique --ephemeris --date 2026-12-22 >/dev/null || fail "installed program failed"
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq zodique >/dev/null
  while read -r path; do
    # Shared folders (/usr, /usr/share, ...) stay; every file and own folder must be gone.
    if [ -f "$path" ] || [ -L "$path" ]; then fail "left behind after removal: $path"; fi
    case "$path" in
      */zodique) [ -d "$path" ] && fail "left behind after removal: $path" ;;
    esac
  done <"$scratch/files.txt"
  if dpkg-query -W -f='${Status}' zodique 2>/dev/null | grep -q 'ok installed'; then
    fail "zodique is still installed"
  fi
fi
echo "package checks passed"
