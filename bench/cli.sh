#!/usr/bin/env bash
# The command line without a window against gnuplot writing a 301-point
# table of the same function (set table), alternated in rounds of hyperfine.
#   bench/cli.sh [build-dir] [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
rounds="${2:-8}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
grafici="$build/app/grafici"
gnuplot_table="gnuplot -e \"set table '/dev/null'; set samples 301; plot [-1:6.28] exp(-x)*sin(x)\""
for round in $(seq "$rounds"); do
  hyperfine -N --warmup 3 --runs 10 --style none --export-json "$work/round$round.json" \
    "$grafici --results" "$grafici --table -" "$gnuplot_table" >/dev/null
done
python3 - "$work" "$rounds" <<'PY'
import json, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
times = {}
for r in range(1, rounds + 1):
    for result in json.load(open(f"{work}/round{r}.json"))["results"]:
        times.setdefault(result["command"], []).extend(result["times"])
mean = {command: statistics.mean(t) * 1000 for command, t in times.items()}
gnuplot = next(v for c, v in mean.items() if c.startswith("gnuplot"))
for command, ms in mean.items():
    name = command if command.startswith("gnuplot") else command.split("/")[-1]
    print(f"  {ms:6.1f} ms  {ms / gnuplot:4.2f} x gnuplot  {name}")
PY
