# Driving the program's window as a user would, on a display started by
# session.sh: clicks and keys with xdotool, what is shown read back through
# screenshots and the clipboard. Sourced once the window $main is found;
# sets $left, $top, $WIDTH and $HEIGHT, the client area on the screen.

# The client area's place on the screen and its size.
client_geometry() {
  eval "$(xwininfo -id "$main" | awk '/Absolute upper-left X/ {print "left=" $4} /Absolute upper-left Y/ {print "top=" $4}
                                      /Width:/ {print "WIDTH=" $2} /Height:/ {print "HEIGHT=" $2}')"
}
# The colour of a pixel at client coordinates, as "r,g,b".
pixel() {
  import -window root "$work/shot.png" 2>/dev/null
  convert "$work/shot.png" -format "%[fx:int(255*p{$(( left + $1 )),$(( top + $2 ))}.r)],%[fx:int(255*p{$(( left + $1 )),$(( top + $2 ))}.g)],%[fx:int(255*p{$(( left + $1 )),$(( top + $2 ))}.b)]" info:
}
# Reads until the reading gives the expected value, up to a deadline: a
# slow machine may not have painted or copied yet.
expect() {  # expected what reader [args...]
  local expected="$1" what="$2" got=""
  shift 2
  local deadline=$(( $(date +%s) + 10 ))
  while :; do
    got="$("$@" || true)"  # a reader that finds nothing yet is read again
    [ "$got" = "$expected" ] && { pass "$what"; return 0; }
    [ "$(date +%s)" -lt "$deadline" ] || fail "$what: read '$got', expected '$expected'"
    sleep 0.1
  done
}
# Input goes to the program in order, so one action needs no wait before
# the next; only what is read back is waited for.
click() { xdotool mousemove $(( left + $1 )) $(( top + $2 )) click 1; }
type_into() {  # x y text
  click "$1" "$2"
  xdotool key ctrl+a BackSpace
  xdotool type --delay 20 -- "$3"
}
clipboard() { timeout 2 xclip -o -selection clipboard 2>/dev/null || true; }
clear_clipboard() { xclip -selection clipboard -i /dev/null; }
has_clipboard() { [ -n "$(clipboard)" ]; }
# The text of an edit box, selected and copied as a user would.
read_box() {
  clear_clipboard
  click "$1" "$2"
  xdotool key ctrl+a ctrl+c
  poll 2 has_clipboard || true
  clipboard
}
expect_box() { expect "$3" "$4 reads $3" read_box "$1" "$2"; }  # x y text what
# The failure box $box: its text, copied by Ctrl+C as a user would; then
# closed by Return.
copy_box() {
  clear_clipboard
  xdotool key --window "$box" ctrl+c
  poll 2 has_clipboard || true
  clipboard
}
dismiss_box() {
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool key Return
  poll 10 no_window_named grafici || fail "the failure box is still up"
}

# Following the curve, X asks for an x in a box of its own; 2 typed there
# puts the marker on the curve's point at x = 2, and Ctrl+C copies it:
# the copy must read x = 2, y = sin(2) / 2 (the window shows curve 3).
go_to_x_and_copy() {
  xdotool key --clearmodifiers ctrl+shift+f
  xdotool key x
  asked="$(window_named "Vai a x")" || fail "no box asking for x"
  xdotool windowfocus --sync "$asked" 2>/dev/null || true
  xdotool key ctrl+a
  xdotool type --delay 30 "2"
  xdotool key Return
  poll 10 no_window_named "Vai a x" || fail "the box asking for x is still up"
  clear_clipboard
  xdotool key ctrl+c
  poll 5 has_clipboard || fail "nothing copied of the point"
  copied="$(clipboard | tr -d '\r')"
  /usr/bin/python3 -c 'import math, sys; x, y = (float(v.replace(",", ".")) for v in sys.argv[1].split("\t"));
sys.exit(0 if x == 2 and abs(y - math.sin(2) / 2) < 1e-15 else 1)' "$copied" || fail "the point at x = 2: '$copied'"
}
