#!/usr/bin/env bash
# What a screen reader says: Orca listens to the built program under an
# Xvfb display with a window manager and an accessibility bus of the
# test's own, and the keys are typed as a user types them. Orca's speech
# is generated but not sounded: no speech server is started (the speech
# client's spawn command is false), and what it would say is read from its
# debug log. The test walks the task: Tab through every stop, a value
# typed, "DISEGNA", the results heard, a failure heard.
#   screen_reader_test.sh PROGRAM [TRANSCRIPT]
# TRANSCRIPT, if given, receives what Orca said.
set -euo pipefail
program="$1"
transcript="${2:-}"

source "$(dirname "$0")/support/session.sh"
command -v orca >/dev/null || fail "orca is not installed"

start_display 1280x1024
start_window_manager
# A home of the test's own: Orca's settings and state, no one else's.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
  XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export SPEECHD_CMD=/bin/false NO_AT_BRIDGE=0
start_accessibility_bus
export QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 QT_SCALE_FACTOR=1 LC_ALL=it_IT.UTF-8

# Orca writes its debug log in blocks to a file, line by line to a
# terminal: it gets a terminal of its own from script, which copies it to
# the log as it comes.
log="$work/orca.log"
script --quiet --flush --command \
  "exec orca --replace --user-prefs '$work/orca' --debug-file /dev/tty --disable braille" "$log" \
  </dev/null >/dev/null 2>&1 &
terminal=$!
started+=("$terminal")
orca_started() { pgrep -P "$terminal" >/dev/null; }
poll 10 orca_started || fail "orca did not start"
started+=("$(pgrep -P "$terminal")")

# What Orca has said so far, one utterance a line (the keys it echoes
# among them).
said() {
  sed -n "s/^.*SPEECH OUTPUT: '\\(.*\\)' \\?{.*$/\\1/p" "$log" 2>/dev/null || true
}
spoken_count() { said | wc -l; }
mark=0
# True when what was said since the mark holds every pattern, in order,
# each matched by an utterance of its own (grep -E expressions).
heard_in_order() {
  said | tail -n +$(( mark + 1 )) |
    awk 'BEGIN { for (i = 1; i < ARGC; i++) p[i] = ARGV[i]; n = ARGC - 1; ARGC = 1; k = 1 }
         k <= n && $0 ~ p[k] { k++ }
         END { exit k <= n }' "$@"
}
heard() { # what keys... -- patterns...
  local what="$1" keys=() patterns=()
  shift
  while [ "$#" -gt 0 ] && [ "$1" != -- ]; do keys+=("$1"); shift; done
  shift
  patterns=("$@")
  mark="$(spoken_count)"
  [ "${#keys[@]}" -eq 0 ] || xdotool key --delay 100 "${keys[@]}"
  # (longer than D-Bus's 25 s call timeout, after which a stalled call
  # lets Orca go on)
  if poll 30 heard_in_order "${patterns[@]}"; then
    pass "$what: $(said | tail -n +$(( mark + 1 )) | paste -sd '|')"
  else
    echo "Orca's log, its end:" >&2
    tail -n 60 "$log" >&2 || true
    fail "$what: Orca said '$(said | tail -n +$(( mark + 1 )) | paste -sd '|')'"
  fi
}

# The screen reader runs first, as it does for its user; it reads the
# window once it is up: the focus is in "a".
orca_speaks() { [ -n "$(said)" ]; }
poll 20 orca_speaks || fail "orca says nothing"
"$program" >"$work/app.log" 2>&1 &
app=$!
heard "The window opens, the focus in a" -- "^a " "inizio dell'intervallo"
# Every Tab stop by its name and what it is for.
heard "Tab to b" Tab -- "^b " "fine dell'intervallo"
heard "Tab to DISEGNA" Tab -- "^DISEGNA " "disegna il grafico e ne mostra gli estremi"
heard "Tab to Esci" Tab -- "^Esci " "chiude il programma"
heard "Tab to Svuota" Tab -- "^Svuota " "cancella il grafico e svuota le caselle"
heard "Tab to Scegli" Tab -- "^Scegli " "la funzione, da 1 a 4"
heard "Tab to x di Ymax" Tab -- "^x di Ymax " "l'ascissa del valore massimo, risultato"
heard "Tab to x di Ymin" Tab -- "^x di Ymin " "l'ascissa del valore minimo, risultato"
for c in p q r w L M; do
  heard "Tab to $c" Tab -- "^$c " "coefficiente $c delle funzioni 1 e 2"
done
heard "Tab round to a" Tab -- "^a " "inizio dell'intervallo"
# A value typed, then DISEGNA: the outcome is spoken before any other key.
xdotool type --delay 50 -- "-1"
heard "Tab to b, type 6,28" Tab -- "^b "
xdotool type --delay 50 -- "6,28"
heard "Tab to DISEGNA" Tab -- "^DISEGNA "
heard "Return on DISEGNA: the results" Return -- "^Minimo -2,29 per x = -1,00, massimo 0,32 per x = 0,80"
# The results, each value whole.
heard "Tab to Esci" Tab -- "^Esci "
heard "Tab to Ymin: its value whole" Tab -- "^Ymin " "^-2,29( |$)" "il valore minimo, risultato"
heard "Tab to Ymax: its value whole" Tab -- "^Ymax " "^0,32( |$)" "il valore massimo, risultato"
# A failure: the box and its message.
heard "Tab to Svuota" Tab -- "^Svuota "
heard "Tab to Scegli" Tab -- "^Scegli "
xdotool key ctrl+a
xdotool type --delay 50 -- "3.5"
heard "Shift+Tab back to DISEGNA" shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab -- "^DISEGNA "
heard "Return on DISEGNA: the failure" Return -- "grafici" "^'3\\.5' is not a valid integer value\\.$"
heard "Return closes the box: back on DISEGNA" Return -- "^DISEGNA "
# Following the curve, then a zoom, while Orca reads the texts that change
# by their words: each point said, the zoom's outcome said, and the window
# goes on.
heard "Tab on to Scegli" Tab Tab Tab Tab Tab -- "^Scegli "
xdotool key ctrl+a
xdotool type --delay 50 -- "1"
heard "Shift+Tab back to DISEGNA" shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab -- "^DISEGNA "
heard "Return on DISEGNA: the results again" Return -- "^Minimo -2,29 per x = -1,00, massimo 0,32 per x = 0,80"
heard "Ctrl+Shift+F: the point followed" ctrl+shift+f -- "^x 2,64, y 0,034\\.?$"
heard "Right: the next point" Right -- "^x 2,66, y 0,032\\.?$"
heard "Home: the first point" Home -- "^x -1,00, y -2,29, minimo, primo punto, un cambio di segno"
heard "Z: the next change of sign" z -- "^x .*cambio di segno"
heard "Up: the maximum" Up -- "^x 0,80, y 0,32, massimo"
heard "End: the last point" End -- "^x 6,28, .*ultimo punto"
heard "Ctrl++: the zoom's outcome" ctrl+plus -- "^Minimo "
heard "Tab after the zoom: Esci" Tab -- "^Esci "
# A box read word by word, as Orca's word navigation reads it.
heard "Shift+Tab back to a" shift+Tab shift+Tab shift+Tab -- "^a "
heard "Ctrl+Right in a: its word" End ctrl+Left -- "^-?[0-9]"
heard "Tab to b: the window goes on" Tab -- "^b "

[ -z "$transcript" ] || said >"$transcript"
echo "1 passed, 0 failed"
