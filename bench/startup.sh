#!/usr/bin/env bash
# Start-up under Xvfb, against bare Qt windows built the same way. The
# programs are alternated: several rounds of hyperfine over all of them,
# so that a change in the machine's load falls on all alike, and every
# other round takes them in the reverse order, as the one that runs first
# in a round comes out slower.
#   bench/startup.sh [build-dir] [rounds]
# Prints, for each milestone (window mapped, first paint), the mean over all
# rounds and the ratios the targets speak of, then the resident memory at
# the first paint (median of the runs).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
rounds="${2:-8}"
work="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")" QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 QT_SCALE_FACTOR=1
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

grafici="$build/bench/startup_grafici" bare="$build/bench/startup_bare"
source bench/rounds.sh
for round in $(seq "$rounds"); do
  mapfile -t mapped < <(in_order "$round" "$grafici --mapped" "$bare --edit-and-button --mapped")
  mapfile -t painted < <(in_order "$round" "$grafici" "$bare --widgets" "$bare")
  hyperfine -N --warmup 2 --runs 5 --style none --export-json "$work/mapped$round.json" "${mapped[@]}" >/dev/null
  hyperfine -N --warmup 2 --runs 5 --style none --export-json "$work/painted$round.json" "${painted[@]}" >/dev/null
done

for round in $(seq "$rounds"); do
  for program in "$grafici" "$bare --widgets" "$bare"; do
    /usr/bin/time -f "$program	%M" $program 2>>"$work/memory.tsv" >/dev/null
  done
done

python3 - "$work" "$rounds" <<'PY'
import json, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
def samples(kind):
    times = {}
    for r in range(1, rounds + 1):
        for result in json.load(open(f"{work}/{kind}{r}.json"))["results"]:
            times.setdefault(result["command"], []).extend(result["times"])
    return dict(sorted(times.items(), key=lambda item: "grafici" not in item[0]))
runs = {"mapped": samples("mapped"), "painted": samples("painted")}
mapped = {command: statistics.mean(t) * 1000 for command, t in runs["mapped"].items()}
painted = {command: statistics.mean(t) * 1000 for command, t in runs["painted"].items()}
for title, kind, table in (("start to window mapped", "mapped", mapped), ("start to first paint", "painted", painted)):
    print(title)
    for command, ms in table.items():
        median = statistics.median(runs[kind][command]) * 1000
        print(f"  {ms:7.1f} ms (median {median:5.1f})  {command.split('/')[-1]}")
g = lambda table, name: next(v for c, v in table.items() if c.split("/")[-1] == name)
print(f"mapped: grafici / bare with an edit box and a button = "
      f"{g(mapped, 'startup_grafici --mapped') / g(mapped, 'startup_bare --edit-and-button --mapped'):.2f} (target 1.0)")
print(f"first paint: grafici / bare with the same widgets and texts = "
      f"{g(painted, 'startup_grafici') / g(painted, 'startup_bare --widgets'):.2f} (target at most 1.05)")
memory = {}
for line in open(f"{work}/memory.tsv"):
    if "\t" in line:
        program, kib = line.rstrip("\n").rsplit("\t", 1)
        memory.setdefault(program.split("/")[-1], []).append(int(kib))
print("resident memory at the first paint (median)")
for program, values in memory.items():
    print(f"  {statistics.median(values) / 1024:6.1f} MB  {program}")
excess = (statistics.median(memory["startup_grafici"]) - statistics.median(memory["startup_bare --widgets"])) / 1024
print(f"memory: grafici - bare with the same widgets and texts = {excess:+.1f} MB (target at most +2)")
PY
