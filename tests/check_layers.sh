#!/usr/bin/env bash
# The layering of the source folders: each may include from itself and the
# folders listed for it, all of them below it. Qt headers are included only
# by toolkit's sources and its private headers (toolkit/qt/), and by tests
# and benchmarks. Prints every include that breaks a rule.
#   check_layers.sh [source-root]
set -uo pipefail
cd "${1:-$(dirname "$0")/..}"

declare -A allowed=(
  [runtime]=""
  [canvas]=""
  [curves]="runtime"
  [plot]="curves runtime canvas"
  [toolkit]="canvas runtime"
  [ui]="toolkit plot curves runtime canvas"
  [app]="ui toolkit plot curves runtime canvas"
)
layers=" ${!allowed[*]} "

bad=0
report() { echo "$1"; bad=1; }

for folder in "${!allowed[@]}"; do
  [ -d "$folder" ] || { report "missing folder $folder"; continue; }
  while IFS=: read -r file line text; do
    target="$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^/"]+)\/.*/\1/' <<<"$text")"
    [[ "$layers" == *" $target "* ]] || continue
    [ "$target" = "$folder" ] && continue
    [[ " ${allowed[$folder]} " == *" $target "* ]] || report "$file:$line: $folder may not include from $target"
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "$folder" --include='*.h' --include='*.cpp' --include='*.xpm')

  while IFS=: read -r file line _; do
    case "$file" in
      toolkit/*.cpp | toolkit/qt/*) ;;
      *) report "$file:$line: Qt is included outside toolkit's sources and private headers" ;;
    esac
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$folder" --include='*.h' --include='*.cpp')
done

[ "$bad" -eq 0 ] && echo "layering holds"
exit "$bad"
