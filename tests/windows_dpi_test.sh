#!/usr/bin/env bash
# The Windows program's window on screens of 96, 120, 144 and 192 dots per
# inch (the prefix's LogPixels, as the display settings' scale sets it),
# under wine on an Xvfb display with openbox: the whole layout at the
# screen's scale (the controls at their scaled places, none over the plot
# box, the plot box and its lines scaled), at 192 the plot the very pixels
# of `--export --scale 2`. (A change of resolution while the window is up
# is tested in-process, windows_dpi_window_test.cpp: wine passes no
# WM_DPICHANGED between programs.) In a wine prefix of its own, made in
# Italian, ended with its wineserver. With SCREENSHOTS set to a folder,
# the window at each resolution is left there.
#   windows_dpi_test.sh WINDOWS-PROGRAM.exe LAYOUT-PROGRAM.exe
set -euo pipefail
program="$1" layout_program="$2"

source "$(dirname "$0")/support/session.sh"
start_display 2560x1600
start_window_manager

export LC_ALL=it_IT.UTF-8
start_wine_prefix

passed=0
# (numbers in the tools' own notation, whatever the locale)
awk() { LC_ALL=C command awk "$@"; }
pass() { echo "ok: $*"; passed=$((passed + 1)); }

use_dpi() {
  "$run_wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
# A layout place at a scale, as the window rounds it (image::DeviceEdge).
device() { awk -v v="$1" -v s="$2" 'BEGIN { x = v * s + 0.5; f = int(x); if (f > x) f--; print f }'; }
line_width() { awk -v s="$1" 'BEGIN { w = int(s + 0.5); print w < 1 ? 1 : w }'; }
# The colour of the client's pixel (x, y) in the last screenshot, as "r,g,b".
shot() { import -window root "$work/shot.png" 2>/dev/null; }
pixel_at() {
  convert "$work/shot.png" -format "%[fx:int(255*p{$((left + $1)),$((top + $2))}.r)],%[fx:int(255*p{$((left + $1)),$((top + $2))}.g)],%[fx:int(255*p{$((left + $1)),$((top + $2))}.b)]" info:
}
start_program() {
  "$run_wine" "$program" --a -1 --b 6,28 "$@" >"$work/app.log" 2>&1 &
  app=$!
  main="$(window_named Grafici)" || fail "no window captioned Grafici"
  source "$(dirname "$0")/support/window_driver.sh"
  client_geometry
  xdotool mousemove "$((left + WIDTH + 20))" 0  # no tooltip over the plot
}
stop_program() {
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=""
  poll 10 no_window_named Grafici || fail "the window did not go"
}
read_layout() { "$run_wine" "$layout_program" | tr -d '\r' >"$work/layout"; }
# A control's place on the client area, "left top right bottom", by its
# class and text (the boxes by their order: a is the first box made).
# Whether place "$1" is "$2": edge for edge, or within a pixel where wine
# presents the window scaled (it converts the places through its own scale
# for another program, rounding each edge as it likes).
same_place() {
  [ "$1" = "$2" ] && return 0
  [ "$shown_as_painted" = 0 ] || return 1
  paste -d' ' <(tr ' ' '\n' <<<"$1") <(tr ' ' '\n' <<<"$2") |
    awk 'NF != 2 || $1 - $2 > 1 || $2 - $1 > 1 { bad = 1 } END { exit bad }'
}
control_place() { grep -m1 "^control $1 .* $2\$" "$work/layout" | cut -d' ' -f3-6; }
box_place() { grep "^control Edit " "$work/layout" | sed -n "$1p" | cut -d' ' -f3-6; }
# Checks the window laid out at `scale` (device pixels a layout pixel).
check_layout() {  # dpi scale
  local dpi="$1" scale="$2"
  read_layout
  local width height
  read -r _ width height _ < <(grep '^client ' "$work/layout")
  # The display shows the program's pixels where the window on it is the
  # client area's size (the X window holds it and its scroll bars). wine 10
  # shows a window scaled to the display's own resolution instead: there
  # the pixels are not the program's to read, and only its places are.
  shown_as_painted=1
  if [ "$width" != "$WIDTH" ] || [ "$height" -gt "$HEIGHT" ]; then
    shown_as_painted=0
    [ "$dpi" = 96 ] && fail "96 dpi: client $width x $height, the X window $WIDTH x $HEIGHT"
  fi
  # The layout's client area, and its plot box's frame (as painted, from
  # (158, 128) up to the far edges' margins) in device pixels.
  local lw lh
  lw="$(awk -v d="$width" -v s="$scale" 'BEGIN { print int(d / s) }')"
  lh="$(awk -v d="$height" -v s="$scale" 'BEGIN { print int(d / s) }')"
  local fl ft fr fb
  fl="$(device 158 "$scale")" ft="$(device 128 "$scale")" fr="$(device $((lw - 3)) "$scale")" fb="$(device $((lh - 8)) "$scale")"
  # DISEGNA and a's box at their places times the scale.
  local expected
  expected="$(device 24 "$scale") $(device 248 "$scale") $(device 121 "$scale") $(device 281 "$scale")"
  same_place "$(control_place Button DISEGNA)" "$expected" ||
    fail "$dpi dpi: DISEGNA at $(control_place Button DISEGNA), not $expected"
  expected="$(device 40 "$scale") $(device 176 "$scale") $(device 121 "$scale") $(device 208 "$scale")"
  same_place "$(box_place 1)" "$expected" || fail "$dpi dpi: a's box at $(box_place 1), not $expected"
  # No control over the plot box.
  local over
  over="$(awk -v l="$fl" -v t="$ft" -v r="$fr" -v b="$fb" \
    '$1 == "control" && $3 < r && $5 > l && $4 < b && $6 > t { print $2, $3, $4, $5, $6, $7 }' "$work/layout")"
  [ -z "$over" ] || fail "$dpi dpi: controls over the plot box ($fl $ft $fr $fb): $over"
  pass "$dpi dpi: DISEGNA and a's box at their places times $scale, no control over the plot box"
  # The content is wider than the window and not as tall: one bar.
  # (wine 10, showing the window scaled, gives it at 144 a client area
  # shorter than the frame it reports: the vertical bar too, noted.)
  local bars
  bars="$(grep '^bars ' "$work/layout")"
  if [ "$bars" = "bars 1 1" ] && [ "$shown_as_painted" = 0 ]; then
    echo "note: $dpi dpi: this wine's client area is $width x $height, short of the layout's: both scroll bars"
  else
    [ "$bars" = "bars 1 0" ] || fail "$dpi dpi: scroll bars $bars for client $width x $height"
  fi
  pass "$dpi dpi: the horizontal scroll bar$([ "$bars" = "bars 1 0" ] && echo " alone")"
  if [ "$shown_as_painted" = 0 ]; then
    echo "note: $dpi dpi: this wine shows the window scaled to the display ($WIDTH x $HEIGHT for $width x $height); its pixels not read"
    return 0
  fi
  # The frame's left edge as wide as the lines are, then the white box.
  local w row
  w="$(line_width "$scale")" row=$(((ft + fb) / 2))
  framed() {
    shot
    local x
    for ((x = fl; x < fl + w; x++)); do [ "$(pixel_at "$x" "$row")" = "128,0,128" ] || return 1; done
    [ "$(pixel_at $((fl - 1)) "$row")" = "128,128,0" ] && [ "$(pixel_at $((fl + w)) "$row")" = "255,255,255" ]
  }
  poll 10 framed || fail "$dpi dpi: the frame's left edge is not $w pixels of purple at $fl (row $row)"
  pass "$dpi dpi: the plot box's frame at $fl, $w pixels wide"
  if [ -n "${SCREENSHOTS:-}" ]; then
    mkdir -p "$SCREENSHOTS"
    convert "$work/shot.png" -crop "${WIDTH}x${HEIGHT}+$left+$top" +repage "$SCREENSHOTS/grafici-windows-${dpi}dpi.png"
  fi
}

for dpi in 96 120 144 168 192; do
  use_dpi "$dpi"
  start_program
  scale="$(awk -v d="$dpi" 'BEGIN { print d / 96 }')"
  check_layout "$dpi" "$scale"
  if [ "$dpi" = 192 ] && [ "$shown_as_painted" = 1 ]; then
    # The plot as `--scale 2` exports it for the same client area.
    read -r _ cw ch _ < <(grep '^client ' "$work/layout")
    lw=$((cw / 2)) lh=$((ch / 2))
    "$run_wine" "$program" --a -1 --b 6,28 --size "${lw}x${lh}" --scale 2 --export "$work/twice.png"
    pw="$(identify -format %w "$work/twice.png")" ph="$(identify -format %h "$work/twice.png")"
    convert "$work/shot.png" -crop "${pw}x${ph}+$((left + 316))+$((top + 256))" +repage "$work/window.png"
    differ="$(compare -metric AE "$work/twice.png" "$work/window.png" null: 2>&1 || true)"
    [ "$differ" = 0 ] || fail "192 dpi: the plot differs from --scale 2's PNG in $differ pixels"
    pass "192 dpi: the plot is --scale 2's PNG, pixel for pixel"
  fi
  stop_program
  [ "$dpi" = 96 ] && continue
  # A client size asked for is the one the window keeps (827 x 645, which
  # at 125 % and 175 % falls between device pixels), and the plot drawn
  # for it the one --export draws for it at this scale.
  start_program --size 827x645
  read_layout
  read -r _ cw ch _ < <(grep '^client ' "$work/layout")
  expected="$(device 827 "$scale") $(device 645 "$scale")"
  if [ "$cw $ch" != "$expected" ] && [ "$shown_as_painted" = 0 ]; then
    echo "note: $dpi dpi: this wine's client area is $cw x $ch for the $expected asked for (shown scaled)"
  else
    [ "$cw $ch" = "$expected" ] || fail "$dpi dpi: the client asked for is $expected, the window's $cw $ch"
    pass "$dpi dpi: the client size asked for, 827 x 645, is the window's ($cw x $ch device pixels)"
  fi
  if [ "$shown_as_painted" = 1 ]; then
    "$run_wine" "$program" --a -1 --b 6,28 --size 827x645 --scale "$scale" --export "$work/exported.png"
    pw="$(identify -format %w "$work/exported.png")" ph="$(identify -format %h "$work/exported.png")"
    same_as_exported() {
      shot
      convert "$work/shot.png" -crop "${pw}x${ph}+$((left + $(device 158 "$scale")))+$((top + $(device 128 "$scale")))" \
        +repage "$work/window.png"
      [ "$(compare -metric AE "$work/exported.png" "$work/window.png" null: 2>&1 || true)" = 0 ]
    }
    poll 10 same_as_exported ||
      fail "$dpi dpi: the plot for 827 x 645 differs from --export's in $(compare -metric AE "$work/exported.png" "$work/window.png" null: 2>&1 || true) pixels"
    pass "$dpi dpi: the plot for 827 x 645 is --export's at this scale, pixel for pixel"
  fi
  stop_program
done

echo "$passed passed, 0 failed"
