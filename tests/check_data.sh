#!/usr/bin/env bash
# The desktop entry, the AppStream metainfo (both as built and with every
# address given) and the manual page, checked by the tools that read them:
# each must pass without an error or a warning.
#   check_data.sh SOURCE-DIR GENERATED-DIR
set -uo pipefail
source_dir="$1" generated="$2"
bad=0
check() {  # what command...
  local what="$1" out
  shift
  if out="$("$@" 2>&1)" && ! grep -qiE '(^|[^a-z])(error|warning)' <<<"$out"; then
    echo "ok: $what"
  else
    echo "FAIL: $what"
    echo "$out" | sed 's/^/  /'
    bad=1
  fi
}
# The metainfo: no error and no warning, but for the addresses that the
# build leaves out when it was given none (newer validators ask for a
# home page). Notes (I:, P:) are listed, not failed on.
check_metainfo() {  # what file [tolerated-tag...]
  local what="$1" file="$2" out problems tag
  shift 2
  out="$(appstreamcli validate --no-net "$file" 2>&1)"
  problems="$(grep -E '^[EW]: ' <<<"$out")"
  for tag in "$@"; do problems="$(grep -vF -- ": $tag" <<<"$problems")"; done
  if [ -s "$file" ] && [ -z "$problems" ]; then
    echo "ok: $what"
  else
    echo "FAIL: $what"
    echo "$out" | sed 's/^/  /'
    bad=1
  fi
}
check "desktop entry" desktop-file-validate "$source_dir/data/it.grafici.Grafici.desktop"
check_metainfo "AppStream metainfo" "$generated/it.grafici.Grafici.metainfo.xml" url-homepage-missing
check_metainfo "AppStream metainfo with its addresses given" \
  "$generated/with-addresses/it.grafici.Grafici.metainfo.xml"
# One main category of the menu (Education), the others additional.
main="$(grep '^Categories=' "$source_dir/data/it.grafici.Grafici.desktop" | tr ';=' '\n\n' |
  grep -cxE 'AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility')"
if [ "$main" = 1 ] && grep -q '^Categories=Education;' "$source_dir/data/it.grafici.Grafici.desktop"; then
  echo "ok: one main category, Education"
else
  echo "FAIL: the desktop entry has $main main categories, or Education is not first"; bad=1
fi
# The smallest icons are drawn on whole pixels: only the drawing's five
# colours and the transparent corners, no blend of a shrunk curve.
for size in 16 22; do
  colours="$(convert "$generated/icons/$size.png" -format %k info: 2>/dev/null)"
  if [ -n "$colours" ] && [ "$colours" -le 6 ]; then echo "ok: the $size-pixel icon, drawn by hand"
  else echo "FAIL: the $size-pixel icon has ${colours:-no} colours"; bad=1; fi
done
# groff reports problems on standard error and nothing else; every
# section a user looks for is there.
for page in grafici.1 it/grafici.1; do
  groff_messages="$(groff -ww -z -man -Kutf8 "$generated/$page" 2>&1)"
  if [ -z "$groff_messages" ]; then echo "ok: manual page $page"; else echo "FAIL: manual page $page"; echo "$groff_messages"; bad=1; fi
done
for section in 'EXIT STATUS' ENVIRONMENT 'SEE ALSO'; do
  grep -q "^\.SH \"\?$section" "$generated/grafici.1" || { echo "FAIL: the manual page lacks $section"; bad=1; }
done
exit "$bad"
