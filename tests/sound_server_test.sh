#!/usr/bin/env bash
# The curve heard through a real sound server: the window, on an Xvfb
# display of the test's own, plays "Ascolta il grafico" (Ctrl+Shift+L)
# into a PulseAudio of the test's own, whose sink's monitor is recorded.
# What is heard lasts the curve's three seconds, moves from the left ear
# to the right, rises to the maximum's pitch and falls; Escape stops it.
# The Windows program plays through the wave output, which wine gives to
# the same server, in a wine prefix of the test's own (made while the
# server runs: a prefix whose programs found none keeps to that).
#   sound_server_test.sh PROGRAM            (the Linux program)
#   sound_server_test.sh PROGRAM.exe wine   (the Windows program, under wine)
set -euo pipefail
program="$1" under="${2:-}"
here="$(dirname "$0")"
source "$here/support/session.sh"
source "$here/support/sound_server.sh"
start_display 1280x1024
start_window_manager
start_sound_server
export LC_ALL=it_IT.UTF-8 QT_QPA_PLATFORM=xcb

if [ "$under" = wine ]; then
  start_wine_prefix
  "$run_wine" "$program" --a -1 --b 6,28 >"$work/app.log" 2>&1 &
else
  "$program" --a -1 --b 6,28 >"$work/app.log" 2>&1 &
fi
app=$!
main="$(window_named Grafici)" || fail "no window captioned Grafici"
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ]; }
poll 10 active || fail "the window is not the active one"

# What the recording holds: where the sound is, how long, and what it does.
analyse() {  # recording what
  /usr/bin/python3 - "$1" "$2" <<'PY'
import array, math, sys
frames = array.array('h', open(sys.argv[1], 'rb').read())
left, right = frames[0::2], frames[1::2]
loud = [i for i in range(len(left)) if abs(left[i]) > 300 or abs(right[i]) > 300]
if not loud:
    print("silence"); sys.exit()
start, end = loud[0], loud[-1]
seconds = (end - start) / 44100
def rms(channel, a, b):
    return math.sqrt(sum(v * v for v in channel[a:b]) / max(b - a, 1))
def pitch(a, b):
    both = [left[i] + right[i] for i in range(a, b)]
    ups = sum(1 for i in range(1, len(both)) if both[i - 1] < 0 <= both[i])
    return ups * 44100 / (b - a)
tenth = int(44100 * 0.3)
if sys.argv[2] == "length":
    print(f"{seconds:.1f}")
elif sys.argv[2] in ("ears", "ears-from-where-heard"):
    # (from where it is heard: its start may be lost, and with it the
    # left ear's alone; left of the middle is still more left than right)
    ratio = 4 if sys.argv[2] == "ears" else 1.5
    early = rms(left, start, start + tenth) > ratio * rms(right, start, start + tenth)
    late = rms(right, end - tenth, end) > 4 * rms(left, end - tenth, end)
    print("left to right" if early and late else "not left to right")
elif sys.argv[2] == "pitch":
    # The default curve: its minimum at a, its maximum near x = 0,8 (a
    # quarter of the way), then down towards zero.
    at = lambda t: pitch(start + int(t * 44100) - 2000, start + int(t * 44100) + 2000)
    low, high, later = at(0.05), at(0.75), at(1.8)
    # (two octaves and a half from the minimum to the maximum: more than
    # twice the frequency however the start is placed)
    print("rises and falls" if low * 2 < high and later < high else f"{low:.0f} {high:.0f} {later:.0f}")
PY
}

start_recording "$work/heard.raw"
xdotool key --clearmodifiers ctrl+shift+l
# Played in three seconds: recorded until well past them.
heard_enough_of() { [ "$(stat -c %s "$1")" -gt $(( 44100 * 4 * 5 )) ]; }
heard_enough() { heard_enough_of "$work/heard.raw"; }
poll 20 heard_enough || fail "nothing recorded from the sound server"
stop_recording
[ "$under" = wine ] || [ -z "$(grep -v '^$' "$work/app.log" || true)" ] || fail "the program said: $(cat "$work/app.log")"
length="$(analyse "$work/heard.raw" length)"
if [ "$under" = wine ]; then
  # wine 10, the moment it starts its stream, drops what it should have
  # played while the stream was being made: a loaded machine loses up to
  # a second of the start. What is heard is the curve's from there on to
  # its end; that the samples are the curve's, pitch for y, the command
  # line's test shows (the Windows program's WAV is the Linux one's bytes).
  awk -v s="$length" 'BEGIN { exit !(s >= 1.8 && s <= 3.3) }' || fail "heard for $length s"
  pass "the curve is heard to its end ($length s)"
  [ "$(analyse "$work/heard.raw" ears-from-where-heard)" = "left to right" ] ||
    fail "the sound does not move from the left ear to the right"
  pass "from the left ear to the right"
else
  awk -v s="$length" 'BEGIN { exit !(s >= 2.7 && s <= 3.3) }' || fail "heard for $length s, not the curve's three"
  pass "the curve is heard for three seconds ($length s)"
  [ "$(analyse "$work/heard.raw" ears)" = "left to right" ] || fail "the sound does not move from the left ear to the right"
  pass "from the left ear to the right"
  got="$(analyse "$work/heard.raw" pitch)"
  [ "$got" = "rises and falls" ] || fail "the pitch does not follow the curve: $got"
  pass "the pitch rises to the maximum and falls"
fi

# Escape stops it.
start_recording "$work/stopped.raw"
xdotool key --clearmodifiers ctrl+shift+l
# (half a second heard, then Escape)
sounding_in() { awk -v s="$(analyse "$1" length)" 'BEGIN { exit !(s + 0 >= 0.5) }'; }
sounding() { sounding_in "$work/stopped.raw"; }
poll 10 sounding || fail "nothing heard the second time"
xdotool key Escape
recorded_on() { [ "$(stat -c %s "$work/stopped.raw")" -gt $(( 44100 * 4 * 4 )) ]; }
poll 20 recorded_on || fail "the recording stopped"
stop_recording
length="$(analyse "$work/stopped.raw" length)"
awk -v s="$length" 'BEGIN { exit !(s < 2) }' || fail "Escape did not stop it: heard for $length s"
pass "Escape stops it ($length s heard)"

# ---- a sound server that stops answering, goes away and comes back ----
source "$here/support/window_driver.sh"
client_geometry
run() { if [ "$under" = wine ]; then "$run_wine" "$program" "$@" | tr -d '\r'; else "$program" "$@"; fi; }
# Sample i as Ctrl+C copies it while following: the table's line, in the
# window's notation.
run --a -1 --b 6,28 --table - >"$work/table.csv"
sample() { sed -n "$(( $1 + 2 ))p" "$work/table.csv" | sed 's/,/\t/; s/\./,/g'; }
copied_is() { [ "$(clipboard)" = "$1" ]; }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
# The keys given, then Ctrl+C: the clipboard holds sample $1 within two
# seconds (a window that waits on the server takes a tone's time a key).
keys_taken() {  # sample what keys...
  local wanted="$1" what="$2" start
  shift 2
  clear_clipboard
  start="$(now_ms)"
  xdotool key --clearmodifiers "$@" ctrl+c
  poll 10 copied_is "$(sample "$wanted")" || fail "$what: the window did not take the keys (copied '$(clipboard)')"
  local took=$(( $(now_ms) - start ))
  [ "$took" -lt 2000 ] || fail "$what: $took ms for the keys"
  pass "$what ($took ms)"
}
rights() { local i; for (( i = 0; i < $1; i++ )); do printf 'Right '; done; }

xdotool key --clearmodifiers ctrl+shift+f
keys_taken 151 "a key while following, the server running" Right
kill -STOP "$sound_server"
# shellcheck disable=SC2046
keys_taken 171 "20 keys while following, the server stopped" $(rights 20)
xdotool key Escape ctrl+shift+l
xdotool key Escape
xdotool key --clearmodifiers ctrl+shift+f
keys_taken 151 "the curve's sound asked for and stopped, the server stopped" Right
click 52 588  # Esci
app_ends || fail "Esci does not end the program while the server is stopped"
pass "Esci ends the program while the server is stopped (exit $app_code)"

stop_sound_server
if [ "$under" = wine ]; then
  "$run_wine" "$program" --a -1 --b 6,28 >"$work/app.log" 2>&1 &
else
  "$program" --a -1 --b 6,28 >"$work/app.log" 2>&1 &
fi
app=$!
main="$(window_named Grafici)" || fail "no window captioned Grafici"
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
poll 10 active || fail "the window is not the active one"
xdotool key --clearmodifiers ctrl+shift+l
box="$(window_named grafici)" || fail "no failure box without a sound server"
told="$(copy_box)"
# (in English, under the Italian locale too; one full stop)
[ "$under" = wine ] && expected="Cannot play the sound. No sound output device." ||
  expected="Cannot play the sound. Connection refused."
[ "$told" = "$expected" ] || fail "the box said '$told'"
pass "without a sound server, the box says so: $told"
dismiss_box
xdotool key --clearmodifiers ctrl+shift+f
keys_taken 152 "following goes on without a server, silently" Right Right
xdotool key Escape
no_window_named grafici || fail "a tone without a server opened a box"

start_sound_server
if [ "$under" = wine ]; then
  # (wine's wave output keeps to what it found at its first sound: a
  # server started after it found none is not looked for again)
  echo "note: a server started again is not tried under wine"
else
  start_recording "$work/back.raw"
  xdotool key --clearmodifiers ctrl+shift+l
  poll 20 heard_enough_of "$work/back.raw" || fail "nothing recorded from the server started again"
  stop_recording
  length="$(analyse "$work/back.raw" length)"
  [ "$length" != silence ] && awk -v s="$length" 'BEGIN { exit !(s >= 2.7) }' ||
    fail "heard for $length s from the server started again"
  pass "a server started again is used ($length s heard)"
  # The server killed while the curve plays: said once, and the window
  # goes on.
  start_recording "$work/killed.raw"
  xdotool key --clearmodifiers ctrl+shift+l
  poll 10 sounding_in "$work/killed.raw" || fail "nothing heard before the server is killed"
  stop_recording
  stop_sound_server
  box="$(window_named grafici)" || fail "no failure box when the server is killed"
  told="$(copy_box)"
  [ "$told" = "Cannot play the sound. Connection terminated." ] || fail "the box said '$told'"
  dismiss_box
  xdotool key --clearmodifiers ctrl+shift+f
  keys_taken 151 "the server killed in the middle of the sound: said once, and the window goes on" Right
  xdotool key Escape
fi
click 52 588
app_ends || fail "Esci does not end the program"
pass "Esci ends the program"
[ "$under" = wine ] && echo "10 passed, 0 failed" || echo "13 passed, 0 failed"
