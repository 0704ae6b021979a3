#!/usr/bin/env bash
# The window under Wayland: the built program as a client of a weston
# compositor without a screen (qt6-wayland), driven through the
# accessibility bus as a screen reader or a test tool would: the texts
# set, "DISEGNA" pressed, the results read back, and the plot's pixels
# compared with those of the same window at the same client size under
# an X server.
#   wayland_test.sh PROGRAM
set -euo pipefail
program="$1"

source "$(dirname "$0")/support/session.sh"
probe() { /usr/bin/python3 "$(dirname "$0")/accessible.py" grafici "$@" 2>/dev/null; }

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
start_accessibility_bus
export QT_ENABLE_HIGHDPI_SCALING=0 QT_SCALE_FACTOR=1 LC_ALL=it_IT.UTF-8
unset QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI

# The plot's frame and what it holds, cut from a screenshot: the frame is
# the purple whose horizontal runs are long (the window's icon has a
# little purple too).
purple="rgb(128,0,128)"
frame_of() {
  convert "$1" -fill black +opaque "$purple" -fill white -opaque "$purple" -morphology Open rectangle:60x1 \
    -trim -format '%wx%h%X%Y' info: 2>/dev/null || true
}
plot_from() { # screenshot out.png
  local frame
  frame="$(frame_of "$1")"
  [[ "$frame" =~ ^[0-9]+x[0-9]+\+[0-9]+\+[0-9]+$ ]] || return 1
  convert "$1" -crop "$frame" +repage "$2"
}

# Draws function 1 over [-1; 6,28] through the accessibility bus and reads
# the results back.
draw_and_read() { # what
  app_on_bus() { probe tree | grep '^frame|Grafici|' >/dev/null; }  # (grep -q would end the pipe early)
  poll 20 app_on_bus || fail "$1: the window is not on the accessibility bus"
  probe set Scegli 1
  probe set a -1
  probe set b 6,28
  probe press DISEGNA
  result() { probe box Ymin | cut -d'|' -f1; }
  expect_result() { [ "$(result)" = "-2,29" ]; }
  poll 10 expect_result || fail "$1: Ymin reads '$(result)', not -2,29"
  [ "$(probe box Ymax | cut -d'|' -f1)" = "0,32" ] || fail "$1: Ymax"
  [ "$(probe box 'x di Ymin' | cut -d'|' -f1)" = "-1,00" ] || fail "$1: x di Ymin"
  [ "$(probe box 'x di Ymax' | cut -d'|' -f1)" = "0,80" ] || fail "$1: x di Ymax"
  pass "$1: set and drawn through the accessibility bus; Ymin -2,29 at -1,00, Ymax 0,32 at 0,80"
}
end_program() {
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=""
}
size=800x600

# ---- the reference: the same window under an X server ----
start_display 1280x1024
QT_QPA_PLATFORM=xcb "$program" --size "$size" >"$work/x11.log" 2>&1 &
app=$!
draw_and_read "X11"
x11_plot() { import -window root "$work/x11.png" 2>/dev/null && plot_from "$work/x11.png" "$work/x11-plot.png"; }
poll 10 x11_plot || fail "X11: no plot on the screen"
end_program

# ---- Wayland ----
start_compositor 1280x1024
(unset DISPLAY; QT_QPA_PLATFORM=wayland exec "$program" --size "$size" >"$work/wayland.log" 2>&1) &
app=$!
draw_and_read "Wayland"
! grep -qi 'xcb' "$work/wayland.log" || fail "the program used X under Wayland: $(cat "$work/wayland.log")"
mkdir -p "$work/shots"
wayland_plot() {
  rm -f "$work/shots/"*.png
  (cd "$work/shots" && weston-screenshooter >/dev/null 2>&1) || return 1
  plot_from "$(ls "$work/shots/"*.png | head -1)" "$work/wayland-plot.png"
}
poll 10 wayland_plot || fail "Wayland: no plot on the screen"
differing="$(compare -metric AE "$work/x11-plot.png" "$work/wayland-plot.png" null: 2>&1 || true)"
[ "$differing" = 0 ] ||
  fail "the plot under Wayland differs from X11's in $differing pixels ($(identify -format '%wx%h' "$work/x11-plot.png") and $(identify -format '%wx%h' "$work/wayland-plot.png"))"
pass "the plot under Wayland equals X11's, pixel for pixel ($(identify -format '%wx%h' "$work/wayland-plot.png"))"
end_program
echo "1 passed, 0 failed"
