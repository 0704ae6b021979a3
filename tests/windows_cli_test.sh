#!/usr/bin/env bash
# The command line on Windows, under wine, against the Linux program on
# the same arguments: the same standard output, the same message on the
# standard error, the same exit code, the same bytes in the files and the
# same pixels in the images.
#   windows_cli_test.sh LINUX-PROGRAM WINDOWS-PROGRAM.exe
# WINEPREFIX names the test run's own prefix.
set -uo pipefail
linux="$1" windows="$2"
run_wine="$(dirname "$0")/../scripts/wine-run"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export LC_ALL=it_IT.UTF-8

# What an SVG draws: its view box, title, and each rect, polyline and text
# with its geometry and the fill and stroke it inherits, a line each.
svg_shapes() {
  python3 - "$1" <<'PY'
import sys
import xml.etree.ElementTree as ET
def walk(node, inherited):
    attributes = dict(inherited, **node.attrib)
    tag = node.tag.split('}')[-1]
    if tag == 'svg':
        print('svg', attributes.get('viewBox'))
    elif tag == 'title':
        print('title', node.text)
    elif tag == 'rect':
        print('rect', *(attributes.get(k) for k in ('x', 'y', 'width', 'height', 'fill', 'stroke')))
    elif tag == 'polyline':
        print('polyline', ' '.join(attributes['points'].split()), attributes.get('stroke'))
    elif tag == 'text':
        print('text', *(attributes.get(k) for k in ('x', 'y', 'fill', 'text-anchor')), node.text)
    for child in node:
        walk(child, attributes)
walk(ET.parse(sys.argv[1]).getroot(), {})
PY
}

passed=0 failed=0
# Counts the outcome of the condition just tested (its status $1): ok with
# what held, or FAIL with what was found.
verdict() {
  if [ "$1" = 0 ]; then
    echo "ok: $2"
    passed=$((passed + 1))
  else
    echo "FAIL: $3"
    failed=$((failed + 1))
  fi
}
check() {  # name, then the arguments; FILE in them stands for an output file
  local name="$1"
  shift
  local linuxArgs=() windowsArgs=()
  for argument in "$@"; do
    linuxArgs+=("${argument//FILE/$work/linux.out}")
    windowsArgs+=("${argument//FILE/$work/windows.out}")
  done
  rm -f "$work"/linux.* "$work"/windows.*
  rm -f "$work"/linux.out.png "$work"/windows.out.png "$work"/linux.out.svg "$work"/windows.out.svg
  local linuxCode=0 windowsCode=0
  "$linux" "${linuxArgs[@]}" >"$work/linux.stdout" 2>"$work/linux.stderr" || linuxCode=$?
  "$run_wine" "$windows" "${windowsArgs[@]}" >"$work/windows.stdout" 2>"$work/windows.stderr" || windowsCode=$?
  sed -i "s|$work/windows.out|$work/linux.out|g" "$work/windows.stderr"
  local differs=""
  [ "$linuxCode" = "$windowsCode" ] || differs+=" exit code $windowsCode, not $linuxCode;"
  cmp -s "$work/linux.stdout" "$work/windows.stdout" || differs+=" standard output;"
  cmp -s "$work/linux.stderr" "$work/windows.stderr" || differs+=" standard error: $(head -c 200 "$work/windows.stderr");"
  if [ -e "$work/linux.out.svg" ] || [ -e "$work/windows.out.svg" ]; then
    # A drawing: the same shapes, read by a real parser (the writers differ).
    [ "$(svg_shapes "$work/linux.out.svg")" = "$(svg_shapes "$work/windows.out.svg")" ] &&
      [ -n "$(svg_shapes "$work/windows.out.svg")" ] || differs+=" the drawing's shapes differ;"
  elif [ -e "$work/linux.out.png" ] || [ -e "$work/windows.out.png" ]; then
    # An image: the same pixels (the PNG encoders differ).
    local pixels
    pixels="$(compare -metric AE "$work/linux.out.png" "$work/windows.out.png" null: 2>&1 || true)"
    [ "$pixels" = 0 ] || differs+=" the image differs in $pixels pixels;"
  elif [ -e "$work/linux.out" ] || [ -e "$work/windows.out" ]; then
    cmp -s "$work/linux.out" "$work/windows.out" || differs+=" the file written;"
  fi
  [ -z "$differs" ]
  verdict $? "$name" "$name:$differs"
}

check "results as the window shows them" --results
check "results of Sen(x)/x" --curve 3 --a -10 --b 10 --results
check "the coefficients" --p -0,25 --q 3 --r 2 --w 0,5 --L 2 --M 1 --results
check "a reversed interval" --curve 2 --a 5 --b -3 --M 7 --results
check "huge values" --p 3 --a 1000 --b 3000 --results
check "the table on the standard output" --table -
check "the table in a file" --curve 4 --table FILE
check "results and table together" --results --table FILE --a -2 --b 2
check "the plot's image" --export FILE.png
check "the image of Sen(x)/x" --curve 3 --a -10 --b 10 --export FILE.png
check "the image of a reversed interval" --curve 2 --a 5 --b -3 --M 7 --export FILE.png
check "the image of huge values" --p 3 --a 1000 --b 3000 --export FILE.png
check "the image of a small client area" --curve 4 --size 300x200 --export FILE.png --results
check "the image and the table together" --table FILE --export FILE.png
check "the drawing as SVG" --export FILE.svg
check "the drawing of Sen(x)/x as SVG" --curve 3 --a -10 --b 10 --size 500x400 --export FILE.svg
check "the drawing with its scale as SVG" --grid --curve 2 --a -3 --b 3 --export FILE.svg
check "the curve as sound" --sound FILE
check "the sound on the standard output" --curve 4 --sound -
check "a failure: Sen(x)/x at 0" --curve 3 --a 0 --results
check "a failure: an overflow" --p 1E4000 --results
check "a text that is not a number, in UTF-16 at the system" --a "è½" --results
check "an unknown option" --bogus
check "a missing value" --a
check "an argument that is no option" -10
check "a size out of range" --size 10x10 --results
check "the same file twice" --table FILE.png --export FILE.png

# The help, as Linux's but for the formats this build makes: no PDF (the
# system's PDF printer makes it, from the window).
without_export() { tr -d '\r' | awk '/^  --export/ { skip = 1; next } /^  -/ { skip = 0 } !skip'; }
help_linux="$("$linux" --help)"
help_windows="$("$run_wine" "$windows" --help | tr -d '\r')"
export_windows="$(awk '/^  --export/ { on = 1 } /^  --scale/ { on = 0 } on' <<<"$help_windows" | tr -s ' \n' ' ')"
[ "$(without_export <<<"$help_linux")" = "$(without_export <<<"$help_windows")" ] &&
  [[ "$export_windows" == *"PNG o SVG"*"stampante PDF del sistema"* ]]
verdict $? "the help, the formats this build makes" \
  "the help: --export says '$export_windows', or the rest differs from Linux's"
code=0
said="$("$run_wine" "$windows" --export "$work/a.pdf" 2>&1 >/dev/null | tr -d '\r')" || code=$?
[ "$code" = 2 ] && [[ "$said" == *"--export writes .png or .svg files here"*"system's PDF printer"* ]] &&
  [ ! -e "$work/a.pdf" ]
verdict $? "a PDF asked of --export: a usage error that says how" \
  "--export a.pdf: exit code $code, said '$said'"
# A PNG at twice the pixels: twice the size, its resolution 192 dots per
# inch, lines two pixels wide (the frame's left edge, the axes).
code=0
"$run_wine" "$windows" --export "$work/twice.png" --scale 2 --size 827x645 || code=$?
geometry="$(identify -units PixelsPerInch -format '%w %h %x' "$work/twice.png" 2>&1)"
column() { convert "$work/twice.png" -crop "1x1+$1+$2" -format '%[pixel:p{0,0}]' info: 2>/dev/null; }
[ "$code" = 0 ] && [[ "$geometry" == "1332 1018 192"* ]] && [ "$(column 0 300)" = "$(column 1 300)" ] &&
  [ "$(column 2 300)" = "srgb(255,255,255)" ] && [ "$(column 0 300)" = "srgb(128,0,128)" ]
verdict $? "--scale 2: twice the pixels, 192 dots per inch, lines two pixels wide" \
  "--scale 2: exit code $code, '$geometry', the frame's columns $(column 0 300) $(column 1 300) $(column 2 300)"

# Without an output the window opens; with no display for wine to show it
# on, one line says that it cannot, with exit code 1, as on Linux.
code=0
said="$(env -u DISPLAY -u WAYLAND_DISPLAY "$run_wine" "$windows" --curve 3 2>&1 >/dev/null)" || code=$?
hint="; 'grafici --help' shows how to compute without a window"
[ "$code" = 1 ] && [[ "$said" == "grafici: cannot open the window: "*"$hint" ]] && [ "$(wc -l <<<"$said")" = 1 ]
verdict $? "no display: the window that cannot open is said in one line" \
  "without an output and a display: exit code $code, said '$said'"

# A window program (no console from the desktop) and, beside it, the
# command that shells run for `grafici`: grafici.com, a console program.
subsystem() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^Subsystem[[:space:]]*[0-9a-f]*[[:space:]]*//p'; }
command="${windows%.exe}.com"
[ "$(subsystem "$windows")" = "(Windows GUI)" ] && [ "$(subsystem "$command")" = "(Windows CUI)" ]
verdict $? "grafici.exe is a window program, grafici.com a console one" \
  "subsystems: grafici.exe $(subsystem "$windows"), grafici.com $(subsystem "$command")"
# `grafici` typed in cmd.exe, in the program's folder: grafici.com runs,
# the text comes before cmd.exe goes on, and the exit code is the
# program's (what goes to the standard error and output, in order).
folder="$(dirname "$windows")"
code=0
typed="$(cd "$folder" && "$run_wine" cmd /c 'grafici --curve 4 --results & grafici --a x --results' 2>&1 | tr -d '\r')" ||
  code=$?
expected="$(printf "Ymin=-1,00 per X=3,15\nYmax=1,00 per X=1,57\ngrafici: 'x' is not a valid floating point value.")"
[ "$typed" = "$expected" ] && [ "$code" = 1 ]
verdict $? "typed in cmd.exe, grafici runs grafici.com: its text, then its exit code" \
  "typed in cmd.exe: '$typed', exit code $code"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
