#!/usr/bin/env bash
# The layering of the source folders, as the libraries' links declare it
# (layers.txt, which CMake writes in the build tree: "folder: the folders
# it links", lowest first). Checks that each folder links only folders
# below it, that it includes only from itself and what it links, that Qt
# headers are included only by toolkit's Qt side (toolkit/qt/), and by
# tests and benchmarks, that Windows' headers are included only by the
# Windows twins of system code (*Windows.cpp) and toolkit/win32/, and
# that toolkit's public headers name no Qt type and no class of either
# side. Prints every break.
#   check_layers.sh SOURCE-ROOT LAYERS-FILE
set -uo pipefail
layers_file="$(realpath "${2:?usage: check_layers.sh SOURCE-ROOT LAYERS-FILE}")"
cd "$1"

bad=0
report() { echo "$1"; bad=1; }

declare -A allowed=()
order=()
while IFS=: read -r folder uses; do
  for used in $uses; do
    [[ " ${order[*]} " == *" $used "* ]] || report "$layers_file: $folder links $used, which is not below it"
  done
  allowed[$folder]="$uses"
  order+=("$folder")
done <"$layers_file"
[ "${#order[@]}" -gt 0 ] || report "$layers_file: no layers"
layers=" ${order[*]} "

for folder in "${order[@]}"; do
  [ -d "$folder" ] || { report "missing folder $folder"; continue; }
  while IFS=: read -r file line text; do
    target="$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^/"]+)\/.*/\1/' <<<"$text")"
    [[ "$layers" == *" $target "* ]] || continue
    [ "$target" = "$folder" ] && continue
    [[ " ${allowed[$folder]} " == *" $target "* ]] || report "$file:$line: $folder may not include from $target"
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "$folder" --include='*.h' --include='*.cpp' --include='*.xpm')

  while IFS=: read -r file line _; do
    case "$file" in
      toolkit/qt/*) ;;
      *) report "$file:$line: Qt is included outside toolkit/qt/" ;;
    esac
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$folder" --include='*.h' --include='*.cpp')

  # Windows' own headers only in the Windows twins of system code
  # (FilesWindows.cpp ...) and in toolkit/win32/.
  while IFS=: read -r file line _; do
    case "$file" in
      *Windows.cpp | toolkit/win32/*) ;;
      *) report "$file:$line: a Windows header outside a *Windows.cpp source or toolkit/win32/" ;;
    esac
  done < <(grep -rnEi '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(windows|winuser|wingdi|commctrl|shlobj|shellapi|io|wincodec|objbase)\.h>' \
    "$folder" --include='*.h' --include='*.cpp')
done

# The toolkit's public headers name no Qt type and no class of either
# side's own: what they declare is the toolkit's own (toolkit/qt/ holds
# the Qt side, toolkit/win32/ the Windows side).
while IFS=: read -r file line _; do
  report "$file:$line: a public toolkit header names a Qt type"
done < <(grep -nE '\bQ[A-Z][A-Za-z]*\b' toolkit/*.h)
mapfile -t side_classes < <(cat toolkit/qt/*.h toolkit/win32/*.h 2>/dev/null | sed -nE 's/^(class|struct) ([A-Za-z]+)( final)?( *:[^:].*| *\{.*)?$/\2/p' | sort -u)
for name in "${side_classes[@]}"; do
  while IFS=: read -r file line _; do
    report "$file:$line: a public toolkit header names $name, a class of one window system's side"
  done < <(grep -nwE "$name" toolkit/*.h)
done

[ "$bad" -eq 0 ] && echo "layering holds"
exit "$bad"
