#!/usr/bin/env bash
# Start-up to first paint and exit, under Xvfb: the program against a
# bare Qt window built the same way. Also reports peak memory.
#   bench/startup.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
number="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$number" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$number"' EXIT
for _ in $(seq 100); do [ -s "$number" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$number")" QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 QT_SCALE_FACTOR=1
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

hyperfine --warmup 5 --runs 40 -N \
  "$build/bench/startup_grafici" "$build/bench/startup_bare" "$build/bench/startup_bare --widgets"
for program in startup_grafici startup_bare; do
  /usr/bin/time -f "$program: peak resident memory %M KiB" "$build/bench/$program"
done
