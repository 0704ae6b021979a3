# Shared by the tests that run the built program on a real display: a
# display server, a window manager and an accessibility bus of the test's
# own, each started here and ended by its process id when the test ends
# (the program, $app, first). Every wait polls for its condition up to a
# deadline. Sourced; sets $work, a folder removed at the end.

fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "ok: $*"; }

# Runs a command until it succeeds, for at most $1 seconds.
poll() {
  local deadline=$(( $(date +%s%N) + ${1%.*} * 1000000000 ))
  shift
  until "$@"; do
    [ "$(date +%s%N)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

work="$(mktemp -d)"
app=""
# Waits up to 10 s for the program ($app) to end; false if it lives on.
# Its exit code is then in $app_code, and $app is no longer set.
app_ends() {
  ended() { ! kill -0 "$app" 2>/dev/null; }
  poll 10 ended || return 1
  app_code=0
  wait "$app" || app_code=$?
  app=""
}
started=()
end_session() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  local i
  for (( i = ${#started[@]} - 1; i >= 0; i-- )); do
    kill "${started[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap end_session EXIT

# An Xvfb display of WxH pixels, of $2 bits a pixel (24 unless given);
# Xvfb picks a free number itself.
start_display() {
  Xvfb -displayfd 3 -screen 0 "$1x${2:-24}" -noreset -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  started+=($!)
  poll 10 test -s "$work/display" || fail "Xvfb did not start"
  export DISPLAY=":$(head -1 "$work/display")"
  answers() { xdpyinfo >/dev/null 2>&1; }
  poll 10 answers || fail "Xvfb does not answer on $DISPLAY"
}

# A wine prefix of the test's own ($work/prefix), made now, with one
# wineserver for all its programs, ended with the session; $run_wine runs
# a Windows program in it.
start_wine_prefix() {
  run_wine="$(realpath "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine-run")"
  export WINEPREFIX="$work/prefix"
  mkdir -p "$WINEPREFIX"
  wineserver -p
  end_wine() { wineserver -k 2>/dev/null || true; end_session; }
  trap end_wine EXIT
  "$run_wine" cmd /c exit 0 >/dev/null 2>&1 || true  # makes the prefix
}

# openbox, a reparenting window manager, on the display.
start_window_manager() {
  openbox --sm-disable >/dev/null 2>&1 &
  started+=($!)
  managing() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  poll 10 managing || fail "openbox does not manage the display"
}

# A private D-Bus session bus with the accessibility bus on it; the
# programs started afterwards speak to screen readers on it.
start_accessibility_bus() {
  dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid" 2>/dev/null
  started+=("$(cat "$work/bus.pid")")
  export DBUS_SESSION_BUS_ADDRESS="$(head -1 "$work/bus")"
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  started+=($!)
  accessibility_bus() {
    dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
  }
  poll 10 accessibility_bus || fail "the accessibility bus does not start"
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# The visible windows whose name is exactly $1 (xdotool's search ignores case).
windows_named() {
  local id
  for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && echo "$id"
  done
  return 0
}
first_window_named() { windows_named "$1" | head -1 | grep .; }
# Waits until such a window exists; prints its id.
window_named() { poll 10 first_window_named "$1"; }
no_window_named() { [ -z "$(windows_named "$1")" ]; }

# A weston compositor without a screen (its headless back end, drawing
# with pixman), its desktop shell and the screenshot protocol on; the
# programs started afterwards are its Wayland clients.
start_compositor() {
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  weston --backend=headless-backend.so --use-pixman --width="${1%x*}" --height="${1#*x}" \
    --shell=desktop-shell.so --socket=grafici-test --idle-time=0 --debug >"$work/weston.log" 2>&1 &
  started+=($!)
  poll 10 test -S "$XDG_RUNTIME_DIR/grafici-test" || fail "weston did not start"
  export WAYLAND_DISPLAY=grafici-test
}
