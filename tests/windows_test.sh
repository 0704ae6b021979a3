#!/usr/bin/env bash
# Runs the Windows build's tests under wine, in a wine prefix of this run's
# own (never the user's ~/.wine), ended with its wineserver when done, on
# an Xvfb display of the run's own with a window manager, for the window's
# suites (the tests that need a display of their own, or none, make it).
#   windows_test.sh BUILD-DIR
set -euo pipefail
build="$1"
source "$(dirname "$0")/support/session.sh"
start_display 1280x1024
start_window_manager  # (without one, wine waits two seconds for each window that goes)
export WINEPREFIX="$(realpath "$build")/wine-prefix"
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
end_wine() { wineserver -k 2>/dev/null || true; end_session; }
trap end_wine EXIT
export LC_ALL=it_IT.UTF-8
# No sound server: a sound is a failure box (as it is where there is none).
export PULSE_SERVER=unix:/nonexistent/grafici
# One wineserver for the whole run: left to itself it ends a few seconds
# after its last program, and a program that starts just then loses it.
wineserver -p
# The prefix's first start makes it (about 20 s): once, before the tests.
"$(dirname "$0")/../scripts/wine-run" cmd /c exit 0 >/dev/null 2>&1 || true

# Now and then (about one run in five, among some 460 wine processes
# started alongside the window's) wine fails to start a program at all:
# no output, a hundredth of a second. A test that fails is run once more;
# one that fails twice fails.
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --repeat until-pass:2
