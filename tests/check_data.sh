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
# groff reports problems on standard error and nothing else.
groff_messages="$(groff -ww -z -man "$generated/grafici.1" 2>&1)"
if [ -z "$groff_messages" ]; then echo "ok: manual page"; else echo "FAIL: manual page"; echo "$groff_messages"; bad=1; fi
exit "$bad"
