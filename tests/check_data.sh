#!/usr/bin/env bash
# The desktop entry, the AppStream metainfo and the manual page, checked
# by the tools that read them: each must pass without an error or a warning.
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
check "desktop entry" desktop-file-validate "$source_dir/data/it.grafici.Grafici.desktop"
check "AppStream metainfo" appstreamcli validate --no-net "$generated/it.grafici.Grafici.metainfo.xml"
# groff reports problems on standard error and nothing else.
groff_messages="$(groff -ww -z -man "$generated/grafici.1" 2>&1)"
if [ -z "$groff_messages" ]; then echo "ok: manual page"; else echo "FAIL: manual page"; echo "$groff_messages"; bad=1; fi
exit "$bad"
