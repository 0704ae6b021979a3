#!/usr/bin/env bash
# Real-window tests: the built program under an Xvfb display of its own,
# driven as a user would with xdotool, read back through screenshots and
# the clipboard.
#   real_window_test.sh PROGRAM layout|scaled|session
set -euo pipefail
program="$1"
which="${2:-session}"

fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "ok: $*"; }

# ---- a display of our own; Xvfb picks a free number itself ----
work="$(mktemp -d)"
app=""
xvfb=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb does not answer on $DISPLAY"

export QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 QT_SCALE_FACTOR=1 LC_ALL=it_IT.UTF-8
unset QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI
# A screen of 120 pixels per inch: the layout grows by 16/13.
[ "$which" = scaled ] && export QT_FONT_DPI=120

"$program" >"$work/app.log" 2>&1 &
app=$!

# The visible windows whose name is exactly $1 (xdotool's search ignores case).
windows_named() {
  local id
  for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && echo "$id"
  done
  return 0
}
# Waits until such a window exists; prints its id.
window_named() {
  local id=""
  for _ in $(seq 100); do
    id="$(windows_named "$1" | head -1)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

main="$(window_named Grafici)" || fail "no window captioned Grafici"
pass "window found by its caption"
eval "$(xdotool getwindowgeometry --shell "$main")"
left=$X top=$Y
sleep 0.5

# The colour of a pixel at client coordinates, as "r,g,b".
pixel() {
  import -window root "$work/shot.png" 2>/dev/null
  convert "$work/shot.png" -format "%[fx:int(255*p{$(( left + $1 )),$(( top + $2 ))}.r)],%[fx:int(255*p{$(( left + $1 )),$(( top + $2 ))}.g)],%[fx:int(255*p{$(( left + $1 )),$(( top + $2 ))}.b)]" info:
}
# Runs a reading until it gives the expected value, a few times at most:
# a slow machine may not have painted yet.
expect() {  # expected what reader [args...]
  local expected="$1" what="$2" got=""
  shift 2
  for _ in 1 2 3 4 5; do
    got="$("$@")"
    [ "$got" = "$expected" ] && { pass "$what"; return 0; }
    sleep 0.3
  done
  fail "$what: read '$got', expected '$expected'"
}
expect_pixel() { expect "$3" "$4" pixel "$1" "$2"; }  # x y rgb what

olive="128,128,0" silver="192,192,192" purple="128,0,128" red="255,0,0"

click() { xdotool mousemove $(( left + $1 )) $(( top + $2 )) click 1; sleep 0.15; }
type_into() {  # x y text
  click "$1" "$2"
  xdotool key ctrl+a BackSpace
  xdotool type --delay 20 -- "$3"
  sleep 0.1
}
# The text of an edit box, selected and copied as a user would.
read_box() {
  click "$1" "$2"
  xdotool key ctrl+a ctrl+c
  sleep 0.2
  xclip -o -selection clipboard 2>/dev/null || true
}
expect_box() { expect "$3" "$4 reads $3" read_box "$1" "$2"; }  # x y text what

if [ "$which" = layout ]; then
  expect_pixel 400 250 "$olive" "olive background"
  expect_pixel 748 40 "$silver" "Label2's silver background"
  expect_pixel 30 390 "$olive" "the hidden Ymin box is not shown"
  expect_pixel 60 330 "$silver" "the 'per X=' result box is shown"
  import -window root "$work/layout.png" 2>/dev/null
  [ -n "${GRAFICI_SCREENSHOT:-}" ] && cp "$work/layout.png" "$GRAFICI_SCREENSHOT"
  kill "$app"
  wait "$app" 2>/dev/null || true
  app=""
  pass "ended by its process id"
  echo "1 passed, 0 failed"
  exit 0
fi

if [ "$which" = scaled ]; then
  expect_pixel 770 50 "$silver" "Label2 reaches 443 + 482 at 16/13"
  expect_pixel 130 230 "$silver" "Edit1 reaches 49 + 100 at 16/13"
  expect_pixel 400 300 "$olive" "olive background"
  echo "1 passed, 0 failed"
  exit 0
fi

# ---- a session: draw, read the results, fail, leave ----
type_into 48 144 "1"          # Edit5: the choice
type_into 80 192 "-1"         # Edit1: a
type_into 80 224 "6,28"       # Edit2: b
click 72 264                  # DISEGNA
sleep 0.3
expect_box 56 392 "-2,29" "Ymin"
expect_box 56 336 "-1,00" "x at Ymin"
expect_box 56 520 "0,32" "Ymax"
expect_box 56 464 "0,80" "x at Ymax"
expect_box 144 104 "-1" "p, filled with its default"

# The plot: frame at 158, vertical axis where 0 lies between a and b.
client_width=$(( WIDTH ))
axis=$(( 160 + ( (client_width - 165) * 100 + 364 ) / 728 ))  # round(662-like span / 7.28)
expect_pixel 158 300 "$purple" "the frame's left edge"
expect_pixel "$axis" 400 "$red" "the vertical axis"

# A failure: its box, captioned with the application title, copied by Ctrl+C.
type_into 48 144 "3.5"
click 72 264
box="$(window_named grafici)" || fail "no failure box captioned grafici"
pass "failure box captioned with the application title"
sleep 0.3
message=""
for _ in 1 2 3 4 5; do
  xdotool key --window "$box" ctrl+c
  sleep 0.3
  message="$(xclip -o -selection clipboard 2>/dev/null || true)"
  [ "$message" = "'3.5' is not a valid integer value." ] && break
done
[ "$message" = "'3.5' is not a valid integer value." ] || fail "failure box text is '$message'"
pass "failure box text copied: $message"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
for _ in $(seq 20); do [ -z "$(windows_named grafici)" ] && break; sleep 0.2; done
[ -z "$(windows_named grafici)" ] || fail "the failure box is still up"
pass "failure box dismissed"
expect_pixel "$axis" 400 "$red" "the plot stays after the failure"

# Esci: a queued quit and exit code 0.
click 52 588
code=0
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
wait "$app" || code=$?
app=""
[ "$code" -eq 0 ] || fail "exit code $code"
pass "Esci ends the program with exit code 0"
echo "1 passed, 0 failed"
