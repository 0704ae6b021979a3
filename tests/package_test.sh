#!/usr/bin/env bash
# The Debian package as a user gets it: its fields, its files unpacked into
# a scratch root and run from there, and lintian's verdict.
#   tests/package_test.sh [package.deb]
set -euo pipefail
cd "$(dirname "$0")/.."
deb="${1:-$(ls -t build-package/grafici_*.deb | head -1)}"
fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "ok: $*"; }

version="$(dpkg-deb -f "$deb" Version)"
[ "$(basename "$deb")" = "grafici_${version}_amd64.deb" ] || fail "package named $(basename "$deb")"
pass "package $(basename "$deb")"
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libc6 fonts-liberation2 qt6-qpa-plugins; do
  [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
pass "Depends: $depends"

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
for file in usr/bin/grafici usr/share/applications/it.grafici.Grafici.desktop \
  usr/share/metainfo/it.grafici.Grafici.metainfo.xml usr/share/icons/hicolor/scalable/apps/it.grafici.Grafici.svg \
  usr/share/icons/hicolor/48x48/apps/it.grafici.Grafici.png usr/share/man/man1/grafici.1.gz \
  usr/share/doc/grafici/copyright; do
  [ -f "$root/$file" ] || fail "the package lacks /$file"
done
[ -n "$(find "$root/usr/lib" -name grafici-gui.so)" ] || fail "the package lacks the window module"
pass "files in place"

[ "$("$root/usr/bin/grafici" --version)" = "grafici $version" ] || fail "--version of the unpacked program"
pass "unpacked --version: grafici $version"
results="$(env -u DISPLAY LC_ALL=C "$root/usr/bin/grafici" --results --curve 4)"
[ "$results" = "$(printf 'Ymin=-1.00 per X=3.15\nYmax=1.00 per X=1.57')" ] || fail "--results of the unpacked program: $results"
pass "unpacked --results"
image="$root/plot.png"
env -u DISPLAY "$root/usr/bin/grafici" --export "$image" || fail "--export of the unpacked program"
[ "$(identify -format '%wx%h' "$image")" = "666x509" ] || fail "the exported image is not the plot box"
pass "unpacked --export, through the installed window module"

# lintian runs as another user when it can; as root it only warns.
if ! lintian --fail-on error --tag-display-limit 0 "$deb" >"$root/lintian.txt" 2>&1; then
  cat "$root/lintian.txt" >&2
  fail "lintian reports errors"
fi
sed 's/^/  lintian: /' "$root/lintian.txt"
pass "lintian: no errors"
