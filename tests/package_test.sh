#!/usr/bin/env bash
# The Debian package as a user and a Debian maintainer get it: its fields,
# its files unpacked into a scratch root and run from there, hardening,
# a second build of the same source elsewhere byte for byte the same, and
# lintian's verdict.
#   tests/package_test.sh [package.deb]
set -euo pipefail
cd "$(dirname "$0")/.."
deb="${1:-$(ls -t build-package/grafici_*.deb | head -1)}"
fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "ok: $*"; }
checks=0
passed() { pass "$@"; checks=$((checks + 1)); }

version="$(dpkg-deb -f "$deb" Version)"
arch="$(dpkg-deb -f "$deb" Architecture)"
[ "$(basename "$deb")" = "grafici_${version}_${arch}.deb" ] || fail "package named $(basename "$deb")"
[ "$version" = "$(dpkg-parsechangelog -S Version)" ] || fail "version $version is not debian/changelog's"
passed "package $(basename "$deb")"
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libc6 fonts-liberation2 qt6-qpa-plugins \
  qt6-translations-l10n; do
  [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
# (SVG is the program's own writer: Qt's SVG library is used only to
# render the icons at build time.)
[[ "$depends" != *libqt6svg6* ]] || fail "Depends names Qt's SVG library: $depends"
# (the sound server's client, loaded when the curve is listened to)
[ "$(dpkg-deb -f "$deb" Recommends)" = "libpulse0, qt6-wayland" ] || fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"
! dpkg-deb -f "$deb" | grep -qi 'grafici\.it' || fail "the control fields name grafici.it"
passed "Depends: $depends; Recommends: libpulse0, qt6-wayland"

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
for file in usr/bin/grafici usr/share/applications/it.grafici.Grafici.desktop \
  usr/share/metainfo/it.grafici.Grafici.metainfo.xml usr/share/icons/hicolor/scalable/apps/it.grafici.Grafici.svg \
  usr/share/icons/hicolor/48x48/apps/it.grafici.Grafici.png usr/share/man/man1/grafici.1.gz \
  usr/share/man/it/man1/grafici.1.gz \
  usr/share/doc/grafici/copyright usr/share/doc/grafici/changelog.gz usr/share/doc/grafici/changelog.Debian.gz; do
  [ -f "$root/$file" ] || fail "the package lacks /$file"
done
module="$(find "$root/usr/lib" -name grafici-gui.so)"
[ -n "$module" ] || fail "the package lacks the window module"
media="$(dirname "$module")/grafici-media.so"
[ -f "$media" ] || fail "the package lacks the media module beside the window module"
zcat "$root/usr/share/doc/grafici/changelog.gz" | cmp -s - CHANGELOG.md || fail "changelog.gz is not CHANGELOG.md"
! grep -rqi 'grafici\.it' "$root/usr/share" || fail "an installed file names grafici.it"
passed "files in place; CHANGELOG.md as the upstream changelog"

[ "$("$root/usr/bin/grafici" --version | head -1)" = "grafici ${version%-*}" ] || fail "--version of the unpacked program"
passed "unpacked --version: grafici ${version%-*}"
results="$(env -u DISPLAY LC_ALL=C "$root/usr/bin/grafici" --results --curve 4)"
[ "$results" = "$(printf 'Ymin=-1.00 per X=3.15\nYmax=1.00 per X=1.57')" ] || fail "--results of the unpacked program: $results"
passed "unpacked --results"
image="$root/plot.png"
env -u DISPLAY "$root/usr/bin/grafici" --export "$image" || fail "--export of the unpacked program"
[ "$(identify -format '%wx%h' "$image")" = "666x509" ] || fail "the exported image is not the plot box"
passed "unpacked --export, through the installed window module"
env -u DISPLAY "$root/usr/bin/grafici" --export "$root/plot.svg" || fail "--export of an SVG by the unpacked program"
[ "$(head -c 5 "$root/plot.svg")" = "<?xml" ] || fail "the exported SVG is not XML"
passed "unpacked --export of an SVG, through the installed media module"

# Hardened: PIE, stack protector, fortify, relro, immediate binding.
# Control-flow and branch protection are other architectures' or newer
# releases' features, not asked of this package; newer hardening-check
# knows the latter.
skip=(--nocfprotection)
# (the help read whole: grep -q ending the pipe early would fail it)
help="$(hardening-check --help 2>&1 || true)"
[[ "$help" == *--nobranchprotection* ]] && skip+=(--nobranchprotection)
# The media module makes no libc call whose buffer size the compiler
# knows (its copies are of run-time sizes), so hardening-check finds no
# protected function in it and says no: that it was built with
# fortification is read from its compile lines instead.
log="$(dirname "$deb")/package.log"
compiled="$(grep -E 'grafici-media\.dir/.*\.o -c' "$log" || true)"
[ -n "$compiled" ] || fail "no compile line of the media module in $log"
! grep -vqE -- '-D_FORTIFY_SOURCE=[23]' <<<"$compiled" || fail "the media module was compiled without fortification"
for binary in "$root/usr/bin/grafici" "$module" "$media"; do
  checks_of=("${skip[@]}")
  [ "$binary" = "$media" ] && checks_of+=(--nofortify)
  report="$(hardening-check "${checks_of[@]}" "$binary" 2>&1)" || {
    echo "$report" >&2
    fail "hardening-check: $(basename "$binary") is not hardened"
  }
  echo "$report" | sed 's/^/  /'
done
passed "hardening-check: the program and its modules"

# Reproducible: the same source built again in another folder gives the
# same bytes.
again="build-package/again-$$"
scripts/package "$again" >/dev/null
cmp -s "$deb" "$again/$(basename "$deb")" || {
  fail "a second build differs: $(sha256sum "$deb" "$again/$(basename "$deb")" | tr '\n' ' ')"
}
passed "reproducible: $(sha256sum "$deb" | cut -c1-16)… twice, from two folders"
rm -rf "$again"

# lintian, pedantic: no error, warning or pedantic note; the rest listed.
lintian --pedantic --display-info --tag-display-limit 0 "$deb" >"$root/lintian.txt" 2>&1 || true
sed 's/^/  lintian: /' "$root/lintian.txt"
# Newer lintian fails the metainfo when appstreamcli does, and newer
# appstreamcli warns of a missing home page, which the project does not
# have (the build leaves the field out unless given one). That warning,
# and only when it is the validator's one complaint, is accepted.
accepted='^W: grafici: appstream-metadata-validation-failed'
if grep -qE "$accepted" "$root/lintian.txt"; then
  validation="$(appstreamcli validate-tree --no-net "$root" 2>&1 || true)"
  complaints="$(grep -E '^ *[EW]: ' <<<"$validation" | sed -E 's/^ *([EW]): [^:]*:[^:]*: /\1: /' || true)"
  [ "$complaints" = "W: url-homepage-missing" ] || {
    echo "$validation" >&2
    fail "appstreamcli rejects the metainfo for more than the missing home page"
  }
  echo "  accepted: the metainfo has no home page (appstreamcli: url-homepage-missing)"
  sed -i -E "/$accepted/d" "$root/lintian.txt"
fi
! grep -qE '^[EWP]: ' "$root/lintian.txt" || fail "lintian reports errors, warnings or pedantic notes"
passed "lintian --pedantic: no E:, W: or P: line"
echo "$checks passed, 0 failed"
