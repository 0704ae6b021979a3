#!/usr/bin/env bash
# Real-window tests: the built program under an Xvfb display of its own,
# driven as a user would with xdotool, read back through screenshots and
# the clipboard. Every wait polls for its condition up to a deadline.
#   real_window_test.sh PROGRAM layout|scaled|twice|session|framed|small|accessible|options|options_framed|eight_bits|zoom
# framed, options_framed and small run under a reparenting window manager (openbox), small
# on a 640 x 480 screen; accessible reads the window through the
# accessibility bus (AT-SPI) on a private D-Bus session bus; eight_bits
# offers a display of 8 bits a pixel, which the window cannot draw on.
set -euo pipefail
program="$1"
which="${2:-session}"

source "$(dirname "$0")/support/session.sh"

screen=1280x1024
[ "$which" = small ] && screen=640x480
[ "$which" = twice ] && screen=2560x2048
if [ "$which" = eight_bits ]; then
  start_display "$screen" 8
  code=0
  QT_QPA_PLATFORM=xcb timeout 60 "$program" >"$work/out.log" 2>"$work/err.log" || code=$?
  expected="grafici: cannot draw on the display '$DISPLAY': it has 8 bits per pixel, and the window needs 16 or more; 'grafici --help' shows how to compute without a window"
  [ "$code" -eq 1 ] || fail "exit code $code on a display of 8 bits a pixel"
  [ "$(cat "$work/err.log")" = "$expected" ] || fail "said: $(head -c 300 "$work/err.log")"
  [ ! -s "$work/out.log" ] || fail "wrote to its standard output"
  pass "a display of 8 bits a pixel is one line and exit code 1"
  echo "1 passed, 0 failed"
  exit 0
fi
start_display "$screen"
[ "$which" = framed ] || [ "$which" = small ] || [ "$which" = options_framed ] && start_window_manager

export QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 QT_SCALE_FACTOR=1 LC_ALL=it_IT.UTF-8
unset QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI
# A screen of 120 pixels per inch: the layout grows by 16/13.
[ "$which" = scaled ] && export QT_FONT_DPI=120
# A screen of twice the pixels (200 %): the layout in logical pixels, each
# on 2 x 2 device pixels.
[ "$which" = twice ] && export QT_ENABLE_HIGHDPI_SCALING=1 QT_SCALE_FACTOR=2

[ "$which" = accessible ] && start_accessibility_bus

args=()
# Options without an output: the window opens with their texts and draws once.
[ "$which" = options ] || [ "$which" = options_framed ] && args=(--curve 3 --a -10 --b 10)
# The zoom session starts on the reference plot: [-1, 6,28] on 827 x 645.
[ "$which" = zoom ] && args=(--a -1 --b 6,28 --size 827x645)
# Without XDG_RUNTIME_DIR, about which Qt would warn on the terminal.
env -u XDG_RUNTIME_DIR "$program" "${args[@]}" >"$work/app.log" 2>&1 &
app=$!

main="$(window_named Grafici)" || fail "no window captioned Grafici"
source "$(dirname "$0")/support/window_driver.sh"
pass "window found by its caption"

# The outer frame around the client, "x,y WxH", from the frame's extents
# that the window manager publishes (none without one).
outer_frame() {
  local extents l=0 r=0 t=0 b=0
  extents="$(xprop -id "$main" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')"
  [ -n "$extents" ] && IFS=, read -r l r t b <<<"$extents"
  client_geometry
  echo "$((left - l)),$((top - t)) $((WIDTH + l + r))x$((HEIGHT + t + b))"
}
client_geometry

expect_pixel() { expect "$3" "$4" pixel "$1" "$2"; }  # x y rgb what

olive="128,128,0" silver="192,192,192" purple="128,0,128" red="255,0,0"

# A screen of twice the pixels: the plot drawn at once, read in device pixels.
if [ "$which" = twice ]; then
  expect_pixel 280 1200 "$olive" "olive background, at 140,600 of the layout"
  xdotool mousemove $(( left + 144 )) $(( top + 528 )) click 1  # DISEGNA, at 72,264 of the layout
  expect_pixel 316 600 "$purple" "the frame's left side at 158 of the layout, twice over"
  expect_pixel 317 600 "$purple" "two device pixels wide"
  expect_pixel 318 600 "255,255,255" "and no wider"
  row() { import -window root -crop "$WIDTH"x1+"$left"+$(( top + 600 )) +repage txt:- 2>/dev/null |
            awk 'NR > 1 {print $NF}' | uniq -c | awk '$2 == "red" {print $1}' | head -1; }
  expect 2 "the vertical axis is two device pixels wide" row
  xdotool mousemove 1 1
  import -window "$main" "$work/window.png"
  [ -n "${GRAFICI_SCREENSHOT_TWICE:-}" ] && cp "$work/window.png" "$GRAFICI_SCREENSHOT_TWICE"
  clear_clipboard
  xdotool mousemove $(( left + 800 )) $(( top + 600 )) click 1 key ctrl+shift+c
  has_png() { xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -q '^image/png$'; }
  poll 10 has_png || fail "no PNG on the clipboard after Ctrl+Shift+C"
  xclip -selection clipboard -t image/png -o >"$work/clip.png"
  size="$(identify -format '%wx%h' "$work/clip.png")"  # the frame's area: 158, 128 onwards, twice over
  import -window root -crop "$size+$(( left + 316 ))+$(( top + 256 ))" +repage "$work/screen.png"
  differing="$(compare -metric AE "$work/clip.png" "$work/screen.png" null: 2>&1 || true)"
  [ "$differing" = 0 ] && [ "${size%x*}" -gt 1300 ] ||
    fail "the copied plot ($size) differs from the screen's device pixels in $differing pixels"
  pass "Copia grafico gives the screen's device pixels ($size)"
  echo "1 passed, 0 failed"
  exit 0
fi

# The first paint has happened once the background shows (left of the
# plot, which the options session draws at once).
if [ "$which" = options ] || [ "$which" = options_framed ] || [ "$which" = zoom ]; then
  expect_pixel 140 600 "$olive" "olive background"
else
  expect_pixel 400 250 "$olive" "olive background"
fi

# ---- choosing the interval on the plot, with the real pointer ----
if [ "$which" = zoom ]; then
  client_geometry
  white="255,255,255"
  expect_pixel 251 400 "$red" "the plot drawn at once, its axis at 251"
  drag() {  # from to [then]: the left button held from one column to the other, at row 300
    xdotool mousemove $(( left + $1 )) $(( top + 300 )) mousedown 1
    xdotool mousemove $(( left + ($1 + $2) / 2 )) $(( top + 300 )) mousemove $(( left + $2 )) $(( top + 300 ))
  }
  banded() { local p; p="$(pixel "$1" 300)"; IFS=, read -r r g b <<<"$p"; [ "$r" -lt 250 ] && [ "$b" -gt "$r" ] && echo banded || echo "$p"; }

  drag 300 500
  expect banded "the band shows the span while the button is held" banded 450
  xdotool key Escape
  xdotool mouseup 1
  expect_pixel 450 300 "$white" "Escape removes the band without a trace"
  expect_box 80 192 "-1" "a, after Escape"

  click 400 300
  expect_box 80 224 "6,28" "b, after a plain click on the plot"

  drag 500 300
  if [ -n "${GRAFICI_SCREENSHOT_ZOOM:-}" ]; then  # a folder: the README's pictures of a zoom
    expect banded "the band, for the picture" banded 450
    import -window "$main" "$GRAFICI_SCREENSHOT_ZOOM/zoom-before.png"
  fi
  xdotool mouseup 1
  expect_box 80 192 "0,54" "a, the shortest text in the column where the drag ended"
  expect_box 80 224 "2,74" "b, the shortest text in the column where it began"
  expect_box 56 392 "$("$program" --a 0,54 --b 2,74 --results | sed -n 's/^Ymin=\([^ ]*\) .*/\1/p')" "Ymin, as the command line finds it"

  # The window's plot is the command line's for the same texts.
  "$program" --a 0,54 --b 2,74 --size 827x645 --export "$work/export.png" || fail "the command line's export"
  size="$(identify -format '%wx%h' "$work/export.png")"
  xdotool mousemove 1 1  # no tooltip over the plot
  same_plot() {
    import -window root -crop "$size+$(( left + 158 ))+$(( top + 128 ))" +repage "$work/screen.png" 2>/dev/null
    compare -metric AE "$work/export.png" "$work/screen.png" null: 2>&1 || true
  }
  expect 0 "the zoomed plot equals the command line's --export of the same texts, pixel for pixel" same_plot
  [ -n "${GRAFICI_SCREENSHOT_ZOOM:-}" ] && import -window "$main" "$GRAFICI_SCREENSHOT_ZOOM/zoom-after.png"

  xdotool key alt+Left
  expect_box 80 192 "-1" "Alt+Left: a as before the zoom"
  expect_box 80 224 "6,28" "Alt+Left: b as before the zoom"

  xdotool mousemove $(( left + 491 )) $(( top + 300 )) click 4  # a notch away from the user
  expect_box 80 224 "5,55" "the wheel narrows the span around the abscissa under the pointer"

  xdotool key alt+Left
  expect_box 80 224 "6,28" "Alt+Left after the wheel"

  # A zoom that fails: its box, and a and b as the zoom set them.
  type_into 48 144 "3"
  click 72 264
  expect_pixel 251 400 "$red" "Sen(x)/x drawn"
  drag 251 400
  xdotool mouseup 1
  box="$(window_named grafici)" || fail "no failure box after a zoom onto x = 0"
  expect "Invalid floating point operation." "the zoom's failure, as DISEGNA's" copy_box
  dismiss_box
  expect_box 80 192 "0" "a, as the zoom set it"
  echo "1 passed, 0 failed"
  exit 0
fi

if [ "$which" = layout ]; then
  expect_pixel 748 40 "$silver" "Label2's silver background"
  expect_pixel 30 390 "$olive" "the hidden Ymin box is not shown"
  expect_pixel 60 330 "$silver" "the 'per X=' result box is shown"
  kill "$app"
  wait "$app" 2>/dev/null || true
  app=""
  pass "ended by its process id"
  echo "1 passed, 0 failed"
  exit 0
fi

if [ "$which" = framed ]; then
  expect "6,86 835x672" "the outer frame is laid out at 6,86 835x672 under a window manager" outer_frame
  # Another client destroys the window: the program ends, with exit code 0.
  xdotool windowclose "$main"
  app_ends || fail "the program lives on without its window"
  [ "$app_code" -eq 0 ] || fail "exit code $app_code after the window was destroyed"
  pass "destroyed from outside, the program ends with exit code 0"
  echo "1 passed, 0 failed"
  exit 0
fi

if [ "$which" = small ]; then
  expect "0,0 640x480" "on a 640 x 480 screen the window is placed and sized to fit it" outer_frame
  echo "1 passed, 0 failed"
  exit 0
fi

if [ "$which" = accessible ]; then
  probe() { /usr/bin/python3 "$(dirname "$0")/accessible.py" grafici "$@" 2>/dev/null; }
  listen() { exec /usr/bin/python3 "$(dirname "$0")/accessible.py" grafici listen 2>/dev/null; }
  tree() { probe tree; }
  # Every caption a label; every box and button by the name of its label
  # and what it is for, in the order of the layout; the window a frame;
  # the plot area an image.
  labels="label|Kelvandrupino|
label|GRAFICO di  FUNZIONI nel dominio  [a,b]|
label|a=|
label|b=|
label|Ymin=|
label|Ymax=|
label|1..4|
label|1: Exp(px).[L.Sen(qx)+M.Cos(rx)+W];  2: (px^2+qx+r)/(Wx^2+Lx+M); 3: Sen(x)/x; 4: Cos^3(x)+Sen^3(x).|
label|Scegli|
label|per X=|
label|per X=|
label|p=|
label|q=|
label|r=|
label|w=|
label|L?|
label|L=|
label|M=|"
  boxes="text|a|inizio dell'intervallo
text|b|fine dell'intervallo
push button|DISEGNA|disegna il grafico e ne mostra gli estremi
push button|Esci|chiude il programma"
  results="text|Ymin|il valore minimo, risultato
text|Ymax|il valore massimo, risultato"
  rest="push button|Svuota|cancella il grafico e svuota le caselle
text|Scegli|la funzione, da 1 a 4
text|x di Ymax|l'ascissa del valore massimo, risultato
text|x di Ymin|l'ascissa del valore minimo, risultato
text|p|coefficiente p delle funzioni 1 e 2
text|q|coefficiente q delle funzioni 1 e 2
text|r|coefficiente r delle funzioni 1 e 2
text|w|coefficiente w delle funzioni 1 e 2
text|L|coefficiente L delle funzioni 1 e 2
text|M|coefficiente M delle funzioni 1 e 2"
  expected="frame|Grafici|Grafici di funzioni. Menu del grafico Ctrl+Shift+M o il tasto Menu; segui la curva Ctrl+Shift+F; ascolta il grafico Ctrl+Shift+L; mostra la griglia Ctrl+Shift+G
image|Grafico|Nessun grafico disegnato. Menu del grafico Ctrl+Shift+M o il tasto Menu; segui la curva Ctrl+Shift+F; ascolta il grafico Ctrl+Shift+L; mostra la griglia Ctrl+Shift+G
$labels
$boxes
$rest"
  expect "$expected" "the window, the plot area, every caption and every visible box and button, named in Italian" tree
  # What is announced, heard as a screen reader hears it.
  listen >"$work/heard" &
  started+=($!)
  listening() { grep -q '^listening$' "$work/heard"; }
  poll 10 listening || fail "the announcement listener does not start"
  click 72 264  # DISEGNA: the results appear, the image says what it shows
  heard() { grep '^announcement|' "$work/heard" | tail -1; }
  expect "announcement|Minimo -2,29 per x = -1,00, massimo 0,32 per x = 0,80" \
    "after DISEGNA the results and their abscissae are announced" heard
  expected="frame|Grafici|Grafici di funzioni. Menu del grafico Ctrl+Shift+M o il tasto Menu; segui la curva Ctrl+Shift+F; ascolta il grafico Ctrl+Shift+L; mostra la griglia Ctrl+Shift+G
image|Grafico|Grafico della funzione 1: Exp(px).[L.Sen(qx)+M.Cos(rx)+W] su [-1,00; 6,28]; minimo -2,29 per x = -1,00, massimo 0,32 per x = 0,80. Menu del grafico Ctrl+Shift+M o il tasto Menu; segui la curva Ctrl+Shift+F; ascolta il grafico Ctrl+Shift+L; mostra la griglia Ctrl+Shift+G
$labels
$boxes
$results
$rest"
  expect "$expected" "after a draw: the results named, the plot described" tree
  # Every text asked for by every unit a screen reader reads by, at every
  # offset, before, at and after it: each question answered at once.
  texts_answered() {  # what
    timeout 60 /usr/bin/python3 "$(dirname "$0")/accessible.py" grafici texts >"$work/texts" 2>&1 ||
      fail "$1: a question went unanswered after: $(tail -1 "$work/texts")"
  }
  texts_answered "the boxes' texts by every unit"
  grep -qxF "a|-1|'-1'" "$work/texts" || fail "the word of a: $(grep '^a|' "$work/texts")"
  grep -qxF "Ymin|-2,29|'-2,29'" "$work/texts" || fail "the word of Ymin: $(grep '^Ymin|' "$work/texts")"
  pass "every box's text answered by character, word, sentence and line ($(wc -l <"$work/texts") texts)"
  # The plot area's menu: every entry named, described, with its shortcut,
  # as a screen reader finds them from the entry that takes the focus.
  /usr/bin/python3 "$(dirname "$0")/accessible.py" grafici menu >"$work/menu" 2>/dev/null &
  started+=($!)
  menu_listening() { grep -q '^listening$' "$work/menu"; }
  poll 10 menu_listening || fail "the menu listener does not start"
  xdotool mousemove $(( left + 400 )) $(( top + 300 )) click 3
  app_windows() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l; }
  menu_up() { [ "$(app_windows)" -ge 2 ]; }
  poll 10 menu_up || fail "no menu on a right-click in the plot box"
  xdotool key Down
  menu_entries() { grep -v '^listening$' "$work/menu"; }
  expect "Copia grafico|copia il grafico come immagine|Ctrl+Shift+C|on
Salva grafico…|salva il grafico in PNG, SVG o PDF|Ctrl+S|on
Stampa…|stampa il grafico|Ctrl+P|on
Copia valori|copia la tabella dei valori|Ctrl+Shift+T|on
Salva valori…|salva la tabella dei valori in CSV|Ctrl+Shift+S|on
Copia coordinate|copia x e y del punto sotto il puntatore||on
Ingrandisci|restringe l'intervallo attorno al suo centro e ridisegna|Ctrl++|on
Riduci|allarga l'intervallo attorno al suo centro e ridisegna|Ctrl+-|on
Indietro|torna all'intervallo di prima dell'ultimo ingrandimento o spostamento|Alt+Sinistra|off
Sposta a sinistra|sposta l'intervallo a sinistra di un decimo e ridisegna|Ctrl+Shift+Pag↓|on
Sposta a destra|sposta l'intervallo a destra di un decimo e ridisegna|Ctrl+Shift+Pag↑|on
Segui la curva|segue la curva punto per punto: frecce, Pagina su e giù, Inizio e Fine; Su il massimo, Giù il minimo; Z il prossimo cambio di segno, Shift+Z il precedente; X va a una x; Shift+frecce spostano l'intervallo; Ctrl+C copia il punto; Esc per finire|Ctrl+Shift+F|on
Vai a x…|segna il punto della curva alla x che scrivi, e ne dice la y||on
Mostra la griglia|mostra o nasconde tacche, numeri e griglia sugli assi|Ctrl+Shift+G|on
Ascolta il grafico|suona la curva in tre secondi: l'altezza del suono segue y, il suono va da sinistra a destra con x; V più veloce, L più lento, + e - il volume; Esc per fermare|Ctrl+Shift+L|on" \
    "the plot area's menu: each entry with its name, description and shortcut" menu_entries
  xdotool key Escape
  poll 10 test "$(app_windows)" -eq 1 || fail "the menu is still open"
  # A zoom's outcome is announced as DISEGNA's: Ctrl+- widens [-1; 6,28] to [-1,91; 7,19].
  xdotool key ctrl+minus
  outcome="$(LC_ALL=it_IT.UTF-8 "$program" --a -1,91 --b 7,19 --results |
    sed -n '1s/^Ymin=\(.*\) per X=\(.*\)$/Minimo \1 per x = \2/p; 2s/^Ymax=\(.*\) per X=\(.*\)$/, massimo \1 per x = \2/p' | tr -d '\n')"
  expect "announcement|$outcome" "after a zoom its results are announced" heard
  xdotool key alt+Left
  expect "announcement|Minimo -2,29 per x = -1,00, massimo 0,32 per x = 0,80" "and after Indietro" heard
  # Following the curve: each move said briefly, with what it reached (the
  # numbers' digits are the model's tests'; here the words).
  said() { heard | sed -E 's/-?[0-9]+(,[0-9]+)?(E-?[0-9]+)?/N/g'; }
  xdotool key ctrl+shift+f
  expect "announcement|x N, y N" "following the curve: the point is said" said
  xdotool key End
  expect "announcement|x N, y N per N alla N, ultimo punto, un cambio di segno" \
    "End: the last point, a power of ten in words, one change of sign on the way" said
  xdotool key Up
  expect "announcement|x N, y N, massimo, un cambio di segno" "Up: the maximum, one change of sign on the way back" said
  xdotool key Home
  expect "announcement|x N, y N, minimo, primo punto, un cambio di segno" "Home: the first point, here the minimum" said
  xdotool key Escape
  # A value is read whole: the text one run, Tab's selection all of it.
  xdotool key Tab Tab  # from DISEGNA past Esci to Ymin
  expect "-2,29|-2,29|0-5" "Ymin reads -2,29, selected whole, one run of text" probe box Ymin
  # A failure: a modal alert whose text has no direction marks.
  type_into 48 144 "3.5"
  click 72 264
  expect "alert|grafici|modal|'3.5' is not a valid integer value." \
    "the failure box is a modal alert, its text without direction marks" probe alert
  texts_answered "the texts with the failure box up"
  pass "and with the failure box up ($(wc -l <"$work/texts") texts)"
  echo "1 passed, 0 failed"
  exit 0
fi

if [ "$which" = options ] || [ "$which" = options_framed ]; then
  expect_pixel 158 300 "$purple" "the plot is drawn"
  # The plot drawn at the start lies where DISEGNA puts it: laid out for
  # the client area the window has once shown (its scroll bar taken).
  xdotool mousemove 1 1
  client_geometry
  plot_area="$(( WIDTH - 158 ))x$(( HEIGHT - 128 ))+$(( left + 158 ))+$(( top + 128 ))"  # the frame's, and below it
  import -window root -crop "$plot_area" +repage "$work/started.png"
  click 72 264  # DISEGNA
  xdotool mousemove 1 1
  same_plot() {
    import -window root -crop "$plot_area" +repage "$work/drawn.png" 2>/dev/null
    [ "$(compare -metric AE "$work/started.png" "$work/drawn.png" null: 2>&1)" = 0 ]
  }
  poll 10 same_plot || fail "the plot drawn at the start differs from DISEGNA's: $(compare -metric AE "$work/started.png" "$work/drawn.png" null: 2>&1) pixels"
  pass "the plot drawn at the start is DISEGNA's, pixel for pixel (client ${WIDTH}x$HEIGHT)"
  expect_box 56 392 "-0,22" "Ymin of the draw the options asked for"
  expect_box 56 336 "-4,47" "its abscissa"
  expect_box 48 144 "3" "the choice, as given"
  if [ "$which" = options_framed ]; then
    # The move's keys arrive under openbox's stock configuration (which
    # keeps Alt+Shift+arrows for sending a window to another desktop).
    xdotool key --clearmodifiers ctrl+shift+Next
    expect_box 80 192 "-12" "Ctrl+Shift+PgDown moves a tenth to the left under openbox"
    xdotool key --clearmodifiers ctrl+shift+Prior
    expect_box 80 224 "10" "Ctrl+Shift+PgUp moves b back"
    # X while following asks for an x in a box of its own: the point of the
    # curve there, copied.
    xdotool mousemove 1 1
    go_to_x_and_copy
    pass "X, then 2: the point of the curve at x = 2 ($copied)"
  fi
  echo "1 passed, 0 failed"
  exit 0
fi

if [ "$which" = scaled ]; then
  expect_pixel 770 50 "$silver" "Label2 reaches 443 + 482 at 16/13"
  expect_pixel 130 230 "$silver" "Edit1 reaches 49 + 100 at 16/13"
  echo "1 passed, 0 failed"
  exit 0
fi

# ---- a session: draw, read the results, fail, leave ----
type_into 48 144 "1"          # Edit5: the choice
type_into 80 192 "-1"         # Edit1: a
type_into 80 224 "6,28"       # Edit2: b
click 72 264                  # DISEGNA

# The window with its plot, as the README shows it: the pointer away, the
# focus on DISEGNA. It must stay what the window looks like.
xdotool mousemove 1 1
client_width=$(( WIDTH ))
axis=$(( 160 + ( (client_width - 165) * 100 + 364 ) / 728 ))  # round(662-like span / 7.28)
expect_pixel "$axis" 400 "$red" "the plot is drawn"
shot="$(dirname "$0")/../data/screenshots/grafici.png"
import -window "$main" "$work/window.png"
if [ -n "${GRAFICI_SCREENSHOT:-}" ]; then
  cp "$work/window.png" "$shot"
  pass "screenshot written to $shot"
fi
# What the program draws, not what Qt's style draws: the push buttons'
# faces and the scroll bar along the bottom (with the olive strip between
# it and the plot's frame, 22 rows in all) are left out of the comparison,
# as Qt versions draw them differently.
style_drawn=(-fill black -draw "rectangle 24,248 120,280" -draw "rectangle 24,576 80,600"
  -draw "rectangle 16,544 88,568" -draw "rectangle 0,$(( HEIGHT - 22 )) $(( WIDTH - 1 )),$(( HEIGHT - 1 ))")
convert "$work/window.png" "${style_drawn[@]}" "$work/window-drawn.png"
convert "$shot" "${style_drawn[@]}" "$work/shot-drawn.png"
differing="$(compare -metric AE "$work/window-drawn.png" "$work/shot-drawn.png" null: 2>&1 || true)"
[ "$differing" = 0 ] || fail "the window differs from data/screenshots/grafici.png in $differing pixels outside the buttons and the scroll bar (GRAFICI_SCREENSHOT=1 writes it anew)"
pass "the window looks as data/screenshots/grafici.png shows it"

expect_box 56 392 "-2,29" "Ymin"
expect_box 56 336 "-1,00" "x at Ymin"
expect_box 56 520 "0,32" "Ymax"
expect_box 56 464 "0,80" "x at Ymax"
expect_box 144 104 "-1" "p, filled with its default"

# The plot: frame at 158, vertical axis where 0 lies between a and b.
expect_pixel 158 300 "$purple" "the frame's left edge"
expect_pixel "$axis" 400 "$red" "the vertical axis"

# The window runs without Qt's SVG and print libraries: it writes its SVG
# itself (the clipboard's image formats may still bring Qt's SVG plugin),
# and prints through the media module, loaded on first use.
loaded() { grep -qE "/lib$1\.so" "/proc/$app/maps"; }
! loaded Qt6Svg && ! loaded Qt6PrintSupport || fail "the window loaded the SVG or print library before any command"
pass "the window runs without the SVG and print libraries"

# The plot area's menu: a right-click in the plot box opens it, Escape closes it.
app_windows() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l; }
windows_before="$(app_windows)"
xdotool mousemove $(( left + 400 )) $(( top + 300 )) click 3
menu_open() { [ "$(app_windows)" -gt "$windows_before" ]; }
poll 10 menu_open || fail "no menu on a right-click in the plot box"
pass "right-click in the plot box opens the menu"
xdotool key Escape
menu_closed() { [ "$(app_windows)" -eq "$windows_before" ]; }
poll 10 menu_closed || fail "the menu is still open"

# Ctrl+Shift+C: the plot on the clipboard as PNG (and SVG), equal to the screen.
clear_clipboard
click 80 192  # the focus in an edit box: the shortcut works from there too
xdotool key ctrl+shift+c
has_png() { xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -q '^image/png$'; }
poll 10 has_png || fail "no PNG on the clipboard after Ctrl+Shift+C"
xclip -selection clipboard -t TARGETS -o | grep -q '^image/svg+xml$' || fail "no SVG beside the PNG"
xclip -selection clipboard -t image/png -o >"$work/clip.png"
size="$(identify -format '%wx%h' "$work/clip.png")"  # the frame's area: 158, 128 to Right + 2, Bottom + 2
import -window root -crop "$size+$(( left + 158 ))+$(( top + 128 ))" +repage "$work/screen.png"
differing="$(compare -metric AE "$work/clip.png" "$work/screen.png" null: 2>&1 || true)"
[ "$differing" = 0 ] || fail "the copied plot differs from the screen in $differing pixels"
pass "Ctrl+Shift+C copies the plot as PNG, equal to the screen, and SVG"
! loaded Qt6PrintSupport || fail "the copy loaded the print library"
pass "a copy leaves the print library to the media module"

# A failure: its box, captioned with the application title, copied by Ctrl+C.
type_into 48 144 "3.5"
click 72 264
box="$(window_named grafici)" || fail "no failure box captioned grafici"
pass "failure box captioned with the application title"
expect "'3.5' is not a valid integer value." "failure box text copied" copy_box
dismiss_box
pass "failure box dismissed"
expect_pixel "$axis" 400 "$red" "the plot stays after the failure"

# Saving the values into a FIFO that no one reads: the failure box comes at
# once, and the window is not held waiting for a reader.
mkfifo "$work/pipe.csv"
click 80 192
xdotool key ctrl+shift+s
dialog="$(window_named "Salva valori")" || fail "no save dialog on Ctrl+Shift+S"
asking() { [ "$(windows_named "Salva valori" | wc -l)" -ge 2 ]; }
# The name typed into the dialog once it has the keyboard; a loaded
# machine (the sanitizer build) may map the dialog before it takes keys,
# so a name that went nowhere is typed again.
for attempt in 1 2 3; do
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  xdotool key ctrl+a
  xdotool type --delay 20 -- "$work/pipe.csv"
  xdotool key Return
  poll 10 asking && break
done
asking || fail "no question before replacing the FIFO"
xdotool key alt+s  # "Sì"
box="$(window_named grafici)" || fail "no failure box after saving into a FIFO that no one reads"
expect "Cannot create file \"$work/pipe.csv\". No one is reading it." "the FIFO without a reader reported" copy_box
dismiss_box
[ -p "$work/pipe.csv" ] || fail "the FIFO is not a FIFO any more"
expect_pixel "$axis" 400 "$red" "the window paints on after the FIFO"

# Esci: a queued quit and exit code 0.
click 52 588
app_ends || fail "the program did not end"
[ "$app_code" -eq 0 ] || fail "exit code $app_code"
pass "Esci ends the program with exit code 0"
[ ! -s "$work/app.log" ] || fail "the program wrote to the terminal: $(head -c 300 "$work/app.log")"
pass "nothing of Qt's own on the terminal"
echo "1 passed, 0 failed"
