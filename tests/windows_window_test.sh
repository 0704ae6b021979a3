#!/usr/bin/env bash
# The Windows program's window under wine, on an Xvfb display with a
# window manager, driven as a user would with xdotool and read back through
# screenshots and the clipboard: typing, DISEGNA and its results, the plot's
# pixels against the Linux program's PNG of the same texts, a failure box
# and its copied text, the separator changed in the regional settings and
# broadcast, "Svuota" and "Esci". In a wine prefix of its own, made in
# Italian, ended with its wineserver.
#   windows_window_test.sh WINDOWS-PROGRAM.exe SETTINGS-PROGRAM.exe ACCESSIBLE-PROGRAM.exe PRINTERS-PROGRAM.exe
#                          DESKTOP-START.exe CONSOLE-CTRL.exe [LINUX-PROGRAM]
set -euo pipefail
program="$1" settings="$2" accessible="$3" printers_program="$4" desktop_start="$5" console_ctrl="$6" linux="${7:-}"

source "$(dirname "$0")/support/session.sh"
source "$(dirname "$0")/support/cups.sh"
start_display 1280x1024
start_window_manager

export LC_ALL=it_IT.UTF-8
start_wine_prefix

passed=0
pass() { echo "ok: $*"; passed=$((passed + 1)); }

# The printers wine offers are those of the CUPS server it reaches: in
# this session one where no server listens, so none (the machine's own,
# if it has one, is never asked).
export CUPS_SERVER="$work/no-cups.sock"
printers() { "$run_wine" "$printers_program" | tr -d '\r'; }

# The reference plot's texts on the reference client size.
"$run_wine" "$program" --a -1 --b 6,28 --size 827x645 >"$work/app.log" 2>&1 &
app=$!
main="$(window_named Grafici)" || fail "no window captioned Grafici"
source "$(dirname "$0")/support/window_driver.sh"
pass "the window is found by its caption"
client_geometry

olive="128,128,0" purple="128,0,128"
expect_pixel() { expect "$3" "$4" pixel "$1" "$2"; }  # x y rgb what

# The keyboard: the focus starts in a; Tab goes along the tab order (b,
# then DISEGNA) and Enter clicks the button that has the focus.
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ]; }
poll 10 active || fail "the window is not the active one"
xdotool key ctrl+a
xdotool type --delay 20 "0,5"
xdotool key Tab Tab Return
at_min="$("$run_wine" "$program" --a 0,5 --b 6,28 --results | sed -n 's/^Ymin=.* per X=\([^ ]*\).*/\1/p' | tr -d '\r')"
expect_box 60 336 "$at_min" "typed into the first box, Tab, Tab and Enter: drawn, x at Ymin"
type_into 80 192 "-1"
click 72 264

# What a screen reader is told of the controls, asked through the system's
# accessibility library: edit boxes and buttons by their system classes,
# each box by its tag. Where that library makes
# no accessible object of an edit box (wine's does not), the names are not
# there to read, and the window goes on as before.
told="$("$run_wine" "$accessible" | tr -d '\r')" || fail "the controls could not be asked"
[ "$(cut -d'|' -f1 <<<"$told" | sort | uniq -c | tr -s ' ' | tr '\n' ';')" = " 3 Button; 13 Edit;" ] ||
  fail "the controls are not edit boxes and buttons to a screen reader: $told"
pass "to a screen reader the controls are 13 edit boxes and 3 buttons"
if grep -q '^Edit|[^|]' <<<"$told"; then
  for line in "Edit|a|inizio dell'intervallo|42" "Edit|b|fine dell'intervallo|42" \
    "Button|DISEGNA|disegna il grafico e ne mostra gli estremi|43"; do
    grep -qxF "$line" <<<"$told" || fail "a screen reader is not told '$line': $told"
  done
  pass "a screen reader is told each box's tag and each button's caption"
else
  echo "note: this system's accessibility library makes no objects of edit boxes; no names to read"
fi

# Each edit box's name where every Windows screen reader looks for it: in
# the static text just before it in z-order (hidden; the captions are
# painted). The boxes in tab order: a, b, the choice, the results, the
# coefficients.
names="$("$run_wine" "$accessible" names | tr -d '\r' | sort | tr '\n' ';')"
expected_names="$(printf '%s\n' "Static|Scegli" "Static|a" "Static|b" "Static|Ymin" "Static|Ymax" "Static|x di Ymin" \
  "Static|x di Ymax" "Static|p" "Static|q" "Static|r" "Static|w" "Static|L" "Static|M" | sort | tr '\n' ';')"
[ "$names" = "$expected_names" ] || fail "the static texts before the edit boxes: $names, not $expected_names"
pass "each edit box has its name in a static text just before it"

# Drawn as the options asked: the results in the locale's notation.
expect_box 60 392 "-2,29" "Ymin"
expect_box 60 336 "-1,00" "x at Ymin"
expect_box 60 520 "0,32" "Ymax"
expect_box 60 464 "0,80" "x at Ymax"
expect_pixel 251 400 "255,0,0" "the vertical axis at x = 251"

# The plot as a screen reader finds it: a graphic of the client area with
# the Linux window's name and description, over the plot box.
image="$("$run_wine" "$accessible" image | tr -d '\r')"
described="Grafico|Grafico della funzione 1: Exp(px).[L.Sen(qx)+M.Cos(rx)+W] su [-1,00; 6,28]; minimo -2,29 per x = -1,00, massimo 0,32 per x = 0,80|$((left + 158)) $((top + 128)) 666 509"
if [ -n "$image" ]; then
  [ "$image" = "$described" ] || fail "the plot's accessible image: '$image', not '$described'"
  pass "the plot is an image to a screen reader, named and described as on Linux"
else
  echo "note: this system's accessibility library makes no object of the window's client area; no image to read"
fi

# The plot's frame, axes and curve: the very pixels of the Linux window.
if [ -n "$linux" ]; then
  "$linux" --a -1 --b 6,28 --size 827x645 --export "$work/linux.png"
  same_plot() {
    import -window root -crop 666x509+$((left + 158))+$((top + 128)) +repage "$work/windows.png" 2>/dev/null
    [ "$(compare -metric AE "$work/linux.png" "$work/windows.png" null: 2>&1)" = 0 ]
  }
  poll 10 same_plot || fail "the plot differs from the Linux program's in $(compare -metric AE "$work/linux.png" "$work/windows.png" null: 2>&1) pixels"
  pass "the plot equals the Linux program's, pixel for pixel"
fi

# Scrolled away and back (a page each way on the horizontal bar's track):
# the plot moves with the content and comes back whole, as it was kept.
if [ -n "$linux" ]; then
  xdotool mousemove $((left + 700)) $((top + 653)) click 1
  expect_pixel $((251 - (976 - 827))) 400 "255,0,0" "a page to the right moves the plot with the content"
  xdotool mousemove $((left + 30)) $((top + 653)) click 1
  xdotool mousemove 1 1
  poll 10 same_plot || fail "scrolled back, the plot differs from the Linux program's"
  pass "scrolled back, the plot is whole again"
fi

# The plot's commands: on the clipboard, in a file through the system's
# save dialog, and a printer that is not there.
plot_matches() {  # png: the same pixels as the Linux program's PNG of the same texts
  [ -z "$linux" ] || [ "$(compare -metric AE "$work/linux.png" "$1" null: 2>&1)" = 0 ]
}
clear_clipboard
click 400 300  # a click on the plot changes nothing
xdotool key ctrl+shift+c
has_png() { timeout 2 xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -q '^image/png$'; }
poll 10 has_png || fail "no PNG on the clipboard after Ctrl+Shift+C"
timeout 2 xclip -selection clipboard -t image/png -o >"$work/clip.png"
plot_matches "$work/clip.png" || fail "the copied plot differs from the Linux program's"
pass "Ctrl+Shift+C puts the plot on the clipboard as PNG, the Linux program's pixels"

if [ -n "$linux" ]; then
  clear_clipboard
  xdotool key ctrl+shift+t
  "$linux" --a -1 --b 6,28 --table - | tr ',.' '\t,' >"$work/values.tsv"
  copied_values() { clipboard | cmp -s - "$work/values.tsv" && echo same; }
  expect same "Ctrl+Shift+T copies the table of values, the locale's separator in it" copied_values
fi

xdotool key ctrl+s
dialog="$(window_named "Salva grafico")" || fail "no save dialog after Ctrl+S"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool type --delay 20 "Z:$(tr / '\\' <<<"$work")\\saved"  # wine's drive Z: is /
xdotool key Return
poll 10 test -s "$work/saved.png" || fail "Ctrl+S, a name and Enter saved nothing"
poll 10 no_window_named "Salva grafico" || fail "the save dialog is still up"
plot_matches "$work/saved.png" || fail "the saved plot differs from the Linux program's"
pass "Ctrl+S saves the plot through the system's dialog, the PNG suffix added"

# What the program will see: the printers wine lists.
listed="$(printers)"
[ -z "$listed" ] || fail "wine lists printers where no CUPS server listens: $listed"
xdotool key ctrl+p
box="$(window_named grafici)" || fail "no failure box for a print without a printer"
expect "Cannot print. No printer is installed." "with no printer listed, a print says so" copy_box
dismiss_box

# A drag across the plot chooses the interval and draws it; Alt+Left goes
# back; the wheel zooms around the abscissa under the pointer.
xdotool mousemove $((left + 500)) $((top + 300)) mousedown 1
xdotool mousemove $((left + 400)) $((top + 300)) mousemove $((left + 300)) $((top + 300)) mouseup 1
expect_box 80 192 "0,54" "a, after a drag from column 500 to 300"
expect_box 80 224 "2,74" "b, after that drag"
if [ -n "$linux" ]; then
  "$linux" --a 0,54 --b 2,74 --size 827x645 --export "$work/linux.png"
  xdotool mousemove 1 1  # no tooltip over the plot
  poll 10 same_plot || fail "the zoomed plot differs from the Linux program's"
  pass "the zoomed plot equals the Linux program's, pixel for pixel"
  "$linux" --a -1 --b 6,28 --size 827x645 --export "$work/linux.png"
fi
xdotool key alt+Left
expect_box 80 192 "-1" "Alt+Left: a as before the zoom"
xdotool mousemove $((left + 491)) $((top + 300)) click 4
expect_box 80 224 "5,55" "the wheel narrows the span around the abscissa under the pointer"
xdotool key alt+Left
expect_box 80 224 "6,28" "Alt+Left after the wheel"
# Escape during a drag: nothing changes, the band goes without a trace.
xdotool mousemove $((left + 300)) $((top + 300)) mousedown 1
xdotool mousemove $((left + 400)) $((top + 300)) mousemove $((left + 500)) $((top + 300))
xdotool key Escape
xdotool mouseup 1
xdotool mousemove 1 1
expect_box 80 224 "6,28" "b, after a drag that Escape cancelled"
if [ -n "$linux" ]; then
  poll 10 same_plot || fail "after Escape the plot differs from the Linux program's"
  pass "Escape leaves the plot as it was, no band on it"
fi

# A failure's box during a drag (Ctrl+- widens the interval to where the
# exponential overflows) ends the drag as Escape does: the band goes with
# the box, the release does nothing, and the next drag starts where it is
# pressed.
type_into 140 104 "1000"
type_into 80 192 "0"
type_into 80 224 "11"
click 72 264
expect_box 60 336 "11,00" "the steep curve drawn, x at Ymin"
xdotool mousemove $((left + 400)) $((top + 300)) mousedown 1
xdotool mousemove $((left + 500)) $((top + 300)) mousemove $((left + 600)) $((top + 300))
xdotool key ctrl+minus
box="$(window_named grafici)" || fail "no failure box for a zoom that overflows"
expect "Floating point overflow." "a zoom during a drag that overflows shows its box" copy_box
xdotool mouseup 1
dismiss_box
xdotool mousemove 1 1
if [ -n "$linux" ]; then
  "$linux" --p 1000 --a 0 --b 11 --size 827x645 --export "$work/linux.png"
  poll 10 same_plot || fail "after the box the plot differs from the Linux program's (a band left?)"
  pass "the box ended the drag: no band on the plot"
fi
xdotool key alt+Left
expect_box 80 224 "11" "Alt+Left: b as before the zoom that failed"
xdotool mousemove $((left + 700)) $((top + 300)) mousedown 1
xdotool mousemove $((left + 720)) $((top + 300)) mousemove $((left + 750)) $((top + 300)) mouseup 1
expect_box 80 192 "8,97" "a, after the next drag from column 700 to 750"
expect_box 80 224 "9,8" "b, after that drag"
type_into 140 104 "-1"
type_into 80 192 "-1"
type_into 80 224 "6,28"
click 72 264
[ -z "$linux" ] || "$linux" --a -1 --b 6,28 --size 827x645 --export "$work/linux.png"

# A text that is not a number: the failure box, captioned with the
# application title, its text copied by Ctrl+C.
type_into 80 192 "abc"
click 72 264
box="$(window_named grafici)" || fail "no failure box"
expect "'abc' is not a valid floating point value." "the failure box's text, copied by Ctrl+C" copy_box
dismiss_box
pass "the failure box is dismissed by Return"

# The regional settings change, and the system says so: the separator is
# read again, so b's "6,28" is no number any more.
type_into 80 192 "-1"
"$run_wine" "$settings" . || fail "the separator could not be set"
click 72 264
box="$(window_named grafici)" || fail "no failure box after the separator changed"
expect "'6,28' is not a valid floating point value." "the separator read again after the broadcast" copy_box
dismiss_box
"$run_wine" "$settings" ,
type_into 80 224 "0,5"
click 72 264
expect_box 60 464 "0,50" "drawn again with the comma, x at Ymax"

# "Svuota": the plot goes, every box is empty (so the next draw takes the
# defaults again).
click 50 552
expect_pixel 400 400 "$olive" "Svuota paints the background over the plot"
click 72 264
expect_box 60 464 "0,80" "after Svuota a draw takes the default b, x at Ymax"

# The window made larger: the content fits, the scroll bar goes, and the
# plot stays as it was drawn (it is kept, not drawn again).
if [ -n "$linux" ]; then
  xdotool windowsize "$main" 1100 800
  expect_pixel 400 653 "$olive" "larger, the client shows where the scroll bar was"
  xdotool mousemove 1 1
  poll 10 same_plot || fail "after the window grew the plot differs from the Linux program's"
  pass "after the window grew the plot is as it was drawn"
fi

# "Esci": the program ends with exit code 0.
click 50 584
app_ends || fail "Esci did not end the program"
[ "$app_code" -eq 0 ] || fail "Esci ended the program with exit code $app_code"
pass "Esci ends the program with exit code 0"

# Started from the desktop with the command line's options: no console
# is made for it, and what it would print is in a box.
from_desktop="$("$run_wine" "$desktop_start" "$program" --a x --results | tr -d '\r')"
[ "$from_desktop" = "$(printf "box: grafici: 'x' is not a valid floating point value.\nexit code: 1\nconsole: none")" ] ||
  fail "started from the desktop: $from_desktop"
pass "started from the desktop: no console, the failure in a box, exit code 1"

# Started with the texts of a draw and no size, under the window manager:
# the plot drawn at the start is laid out for the client area the window
# keeps, the one DISEGNA draws for.
"$run_wine" "$program" --curve 3 --a -10 --b 10 >"$work/started.log" 2>&1 &
app=$!
main="$(window_named Grafici)" || fail "no window for the draw at the start"
poll 10 active || fail "the window of the draw at the start is not the active one"
client_geometry
expect_pixel 158 300 "$purple" "the plot is drawn at the start"
xdotool mousemove 1 1
plot_area="$(( WIDTH - 158 ))x$(( HEIGHT - 128 ))+$(( left + 158 ))+$(( top + 128 ))"
import -window root -crop "$plot_area" +repage "$work/started.png"
click 72 264
xdotool mousemove 1 1
same_start() {
  import -window root -crop "$plot_area" +repage "$work/redrawn.png" 2>/dev/null
  [ "$(compare -metric AE "$work/started.png" "$work/redrawn.png" null: 2>&1)" = 0 ]
}
poll 10 same_start || fail "the plot drawn at the start differs from DISEGNA's"
pass "the plot drawn at the start is DISEGNA's, pixel for pixel (client ${WIDTH}x$HEIGHT)"
# X while following asks for an x in a box of its own (the system's dialog,
# made in memory): the point of the curve there, copied.
go_to_x_and_copy
pass "X, then 2 in the box: the point of the curve at x = 2"
click 50 584
app_ends || fail "Esci did not end the program"

# Ctrl+C and Ctrl+Break in the console where `grafici` runs (grafici.com,
# then grafici.exe with its window open) end both as they end a console
# program: in a console of its own (a terminal for wine), grafici.com ends
# with the code such a program ends with, and the window goes.
in_console() {
  script -qec "$(printf '%q ' "$run_wine" "$console_ctrl" "$@")" /dev/null 2>/dev/null |
    tr -d '\r' | sed 's/\x1b\[[0-9]*C/ /g; s/\x1b\[[0-9;?]*[a-zA-Z]//g' | grep -E '^(ended|still|no window|cannot)' || true
}
for key in c break; do
  console="$(in_console "$key")"
  # (wine 8 leaves a console program running on Ctrl+Break to its console;
  # wine 10 ends the console's every program with it, the test's too)
  if [[ "$console" != "ended 0x"* ]]; then
    echo "note: wine does not end a console program alone on Ctrl+$key (${console:-no answer}): not tried with grafici"
    continue
  fi
  told="$(in_console "$key" "${program%.exe}.com")"
  [ "$told" = "$console, the window gone" ] || fail "grafici and Ctrl+$key: '$told', a console program: '$console'"
  pass "Ctrl+$key in the console ends grafici and its window as a console program ($console)"
done

# A printer that makes a file, of the test's own CUPS server: the page
# printed is one, and on it the plot at its own aspect ratio, centred within
# the printer's margins, its frame, axes and curve where the window has them.
if start_cups; then
  listed="$(printers)"
  [ "$listed" = "grafici-file" ] || fail "wine does not list the test's printer alone: '$listed'"
  pass "wine lists the test's printer"
  "$run_wine" "$program" --a -1 --b 6,28 --size 827x645 >"$work/print.log" 2>&1 &
  app=$!
  main="$(window_named Grafici)" || fail "no window to print from"
  client_geometry
  poll 10 active || fail "the window to print from is not the active one"
  expect_box 60 392 "-2,29" "the plot to print is drawn, Ymin"
  xdotool key ctrl+p
  dialog="$(window_named Stampa)" || fail "no print dialog after Ctrl+P"
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  xdotool key Return
  poll 30 test -s "$printed" || fail "nothing printed into the printer's file: $(tail -3 "$work/cups/error_log" 2>/dev/null)"
  gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=ppmraw -r150 -sOutputFile="$work/page-%d.ppm" "$printed" ||
    fail "the printout cannot be read"
  pages=("$work"/page-*.ppm)
  [ "${#pages[@]}" -eq 1 ] || fail "the printout has ${#pages[@]} pages"
  pass "the printout is one page"
  [ -n "$linux" ] || fail "the printout is checked against the Linux program's plot: none given"
  "$linux" --a -1 --b 6,28 --size 827x645 --export "$work/linux.png"
  convert "$work/linux.png" "$work/reference.ppm"
  python3 "$(dirname "$0")/support/check_printout.py" "${pages[0]}" "$work/reference.ppm" 150 >"$work/printout.txt" ||
    fail "the printed page: $(tail -1 "$work/printout.txt")"
  sed 's/^/  /' "$work/printout.txt"
  pass "the printed page holds the plot within the margins, centred, its frame, axes and curve in place"
  click 50 584
  wait "$app" || fail "Esci after printing ended the program with an error"
  app=""
fi

echo "$passed passed, 0 failed"
