#!/usr/bin/env bash
# The Windows program's start-up under wine and Xvfb, to the first paint of
# its window, against a bare Win32 window with the same controls and texts
# built the same way (bench/windows/). The two are alternated: several
# rounds of hyperfine over both, every other round in the reverse order.
# On a screen of `dpi` dots per inch (the prefix's LogPixels; 96 unless
# given). In a wine prefix of its own, ended with its wineserver.
#   bench/startup_windows.sh [build-windows-dir] [rounds] [dpi]
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build-windows}")"
rounds="${2:-8}"
dpi="${3:-96}"
work="$(mktemp -d)"
# A screen of 1280 x 1024 layout pixels at that resolution.
screen="$((1280 * dpi / 96))x$((1024 * dpi / 96))"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -noreset -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
export WINEPREFIX="$work/prefix"
trap 'wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"
mkdir -p "$WINEPREFIX"
wineserver -p  # one wineserver throughout, as a desktop session has
scripts/wine-run cmd /c exit 0 >/dev/null 2>&1 || true  # makes the prefix
scripts/wine-run reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1

run="$PWD/scripts/wine-run"
grafici="$run $build/bench/windows/startup_grafici_windows.exe"
bare="$run $build/bench/windows/startup_bare_windows.exe"
source bench/rounds.sh
for round in $(seq "$rounds"); do
  mapfile -t painted < <(in_order "$round" "$grafici" "$bare")
  hyperfine -N --warmup 2 --runs 5 --style none --export-json "$work/painted$round.json" "${painted[@]}" >/dev/null
done

python3 - "$work" "$rounds" "$dpi" <<'PY'
import json, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
times = {}
for r in range(1, rounds + 1):
    for result in json.load(open(f"{work}/painted{r}.json"))["results"]:
        times.setdefault(result["command"].split("/")[-1], []).extend(result["times"])
print(f"start to first paint, under wine, at {sys.argv[3]} dots per inch")
for command, t in sorted(times.items()):
    print(f"  {statistics.mean(t) * 1000:7.1f} ms (median {statistics.median(t) * 1000:5.1f})  {command}")
ratio = statistics.mean(times["startup_grafici_windows.exe"]) / statistics.mean(times["startup_bare_windows.exe"])
print(f"first paint: grafici / bare Win32 window with the same controls and texts = {ratio:.2f} (target at most 1.10)")
PY
