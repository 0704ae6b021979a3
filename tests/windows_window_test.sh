#!/usr/bin/env bash
# The Windows program's window under wine, on an Xvfb display with a
# window manager, driven as a user would with xdotool and read back through
# screenshots and the clipboard: typing, DISEGNA and its results, the plot's
# pixels against the Linux program's PNG of the same texts, a failure box
# and its copied text, the separator changed in the regional settings and
# broadcast, "Svuota" and "Esci". In a wine prefix of its own, made in
# Italian, ended with its wineserver.
#   windows_window_test.sh WINDOWS-PROGRAM.exe SETTINGS-PROGRAM.exe [LINUX-PROGRAM]
set -euo pipefail
program="$1" settings="$2" linux="${3:-}"
run_wine="$(realpath "$(dirname "$0")/../scripts/wine-run")"

source "$(dirname "$0")/support/session.sh"
start_display 1280x1024
start_window_manager

export LC_ALL=it_IT.UTF-8
export WINEPREFIX="$work/prefix"
mkdir -p "$WINEPREFIX"
wineserver -p
end_wine() { wineserver -k 2>/dev/null || true; end_session; }
trap end_wine EXIT
"$run_wine" cmd /c exit 0 >/dev/null 2>&1 || true  # makes the prefix

passed=0
pass() { echo "ok: $*"; passed=$((passed + 1)); }

# The reference plot's texts on the reference client size.
"$run_wine" "$program" --a -1 --b 6,28 --size 827x645 >"$work/app.log" 2>&1 &
app=$!
main="$(window_named Grafici)" || fail "no window captioned Grafici"
source "$(dirname "$0")/support/window_driver.sh"
pass "the window is found by its caption"
client_geometry

olive="128,128,0" purple="128,0,128"
expect_pixel() { expect "$3" "$4" pixel "$1" "$2"; }  # x y rgb what

# Drawn at once, as the options ask: the results in the locale's notation.
expect_box 60 392 "-2,29" "Ymin"
expect_box 60 336 "-1,00" "x at Ymin"
expect_box 60 520 "0,32" "Ymax"
expect_box 60 464 "0,80" "x at Ymax"
expect_pixel 251 400 "255,0,0" "the vertical axis at x = 251"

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

# "Esci": the program ends with exit code 0.
click 50 584
code=0
wait "$app" || code=$?
app=""
[ "$code" -eq 0 ] || fail "Esci ended the program with exit code $code"
pass "Esci ends the program with exit code 0"

echo "$passed passed, 0 failed"
