#!/usr/bin/env bash
# The layering of the source folders, as the libraries' links declare it.
# CMake writes, in the build tree, layers.txt ("folder: the folders its
# libraries link", lowest first; a folder may nest in another, as
# toolkit/logic in toolkit) and layer-targets.txt ("target folder: the
# folders it links | its sources"). Checks that
# - each folder links only folders below it, and includes only from itself
#   and what it links (an include belongs to the deepest folder it names);
# - each target's sources, and the headers of its own folder they include,
#   include only from what that target links: the program file, which
#   links no window toolkit, reaches no window header;
# - a side of the window toolkit (toolkit/qt/, toolkit/win32/) is included
#   only by the toolkit itself and by tests;
# - Qt headers are included only by toolkit/qt/ (and by tests and
#   benchmarks), Windows' headers only by the Windows twins of system code
#   (*Windows.cpp), toolkit/win32/ and the sound outputs (toolkit/sound/);
# - the toolkit's public headers (toolkit/, toolkit/logic/) name no Qt type
#   and no class of either side.
# Prints every break.
#   check_layers.sh SOURCE-ROOT LAYERS-FILE
set -uo pipefail
layers_file="$(realpath "${2:?usage: check_layers.sh SOURCE-ROOT LAYERS-FILE}")"
targets_file="$(dirname "$layers_file")/layer-targets.txt"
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

# The folder an include names: the deepest layer folder its path begins
# with; empty for none (a system header, a test's own).
folder_of_include() {
  local path="$1" best="" folder
  for folder in "${order[@]}"; do
    [[ "$path" == "$folder/"* ]] && [ "${#folder}" -gt "${#best}" ] && best="$folder"
  done
  echo "$best"
}
# The folder a source file belongs to, the same way.
folder_of_file() { folder_of_include "$1"; }
# The project's includes of a file, "line:path" each.
includes_of() { grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+/[^"]+"' "$1" | sed -E 's/^([0-9]+):.*"([^"]+)".*/\1:\2/'; }

for folder in "${order[@]}"; do
  [ -d "$folder" ] || { report "missing folder $folder"; continue; }
  while IFS= read -r file; do
    [ "$(folder_of_file "$file")" = "$folder" ] || continue  # a nested folder's own
    while IFS=: read -r line path; do
      target="$(folder_of_include "$path")"
      [ -z "$target" ] || [ "$target" = "$folder" ] && continue
      [[ " ${allowed[$folder]} " == *" $target "* ]] || report "$file:$line: $folder may not include from $target"
    done < <(includes_of "$file")
  done < <(find "$folder" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.xpm' \) | sort)
done

# Each target's sources against what it links, through the headers of its
# own folder that they include.
while IFS= read -r entry; do
  name="${entry%% *}"
  rest="${entry#* }"
  folder="${rest%%:*}"
  reach="${rest#*: }"
  reach="${reach%%|*}"
  read -ra sources <<<"${rest#*| }"
  declare -A seen=()
  queue=("${sources[@]}")
  while [ "${#queue[@]}" -gt 0 ]; do
    file="${queue[0]}"
    queue=("${queue[@]:1}")
    [ -f "$file" ] && [ -z "${seen[$file]:-}" ] || continue
    seen[$file]=1
    while IFS=: read -r line path; do
      target="$(folder_of_include "$path")"
      [ -z "$target" ] && continue
      if [ "$target" = "$folder" ]; then
        queue+=("$path")
      elif [[ " $reach " != *" $target "* ]]; then
        report "$file:$line: $name (in $folder) reaches $path, but does not link $target"
      fi
    done < <(includes_of "$file")
  done
  unset seen
done <"$targets_file"

# The sides of the window toolkit: the toolkit's own and the tests'.
while IFS=: read -r file line _; do
  case "$file" in
    toolkit/*) ;;
    *) report "$file:$line: a side of the window toolkit is included outside the toolkit" ;;
  esac
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"toolkit/(qt|win32)/' "${order[@]}" --include='*.h' --include='*.cpp')

for folder in "${order[@]}"; do
  while IFS=: read -r file line _; do
    case "$file" in
      toolkit/qt/*) ;;
      *) report "$file:$line: Qt is included outside toolkit/qt/" ;;
    esac
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$folder" --include='*.h' --include='*.cpp')

  # Windows' own headers only in the Windows twins of system code
  # (FilesWindows.cpp ...), in toolkit/win32/ and in the sound output of
  # Windows (toolkit/sound/, one file an operating system).
  while IFS=: read -r file line _; do
    case "$file" in
      *Windows.cpp | toolkit/win32/* | toolkit/sound/*) ;;
      *) report "$file:$line: a Windows header outside a *Windows.cpp source, toolkit/win32/ or toolkit/sound/" ;;
    esac
  done < <(grep -rnEi '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(windows|winuser|wingdi|commctrl|shlobj|shellapi|io|wincodec|objbase)\.h>' \
    "$folder" --include='*.h' --include='*.cpp')
done

# The toolkit's public headers name no Qt type and no class of either
# side's own: what they declare is the toolkit's own (toolkit/qt/ holds
# the Qt side, toolkit/win32/ the Windows side).
public=(toolkit/*.h toolkit/logic/*.h)
while IFS=: read -r file line _; do
  report "$file:$line: a public toolkit header names a Qt type"
done < <(grep -nE '\bQ[A-Z][A-Za-z]*\b' "${public[@]}")
mapfile -t side_classes < <(cat toolkit/qt/*.h toolkit/win32/*.h 2>/dev/null | sed -nE 's/^(class|struct) ([A-Za-z]+)( final)?( *:[^:].*| *\{.*)?$/\2/p' | sort -u)
for name in "${side_classes[@]}"; do
  while IFS=: read -r file line _; do
    report "$file:$line: a public toolkit header names $name, a class of one window system's side"
  done < <(grep -nwE "$name" "${public[@]}")
done

[ "$bad" -eq 0 ] && echo "layering holds"
exit "$bad"
