#!/usr/bin/env bash
# The command line without a window (--results, --table -, --version)
# against a bare C++ program that prints one line, against gnuplot writing
# a 301-point table of the same function (set table) and, when given,
# against another build of grafici. Rounds of hyperfine, the order of the
# commands turned round every other round.
#   bench/cli.sh [build-dir] [rounds] [other-grafici]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
rounds="${2:-8}"
other="${3:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
grafici="$build/app/grafici"
commands=("$build/bench/bare_line" "$grafici --results" "$grafici --table -" "$grafici --version")
[ -n "$other" ] && commands+=("$other --results" "$other --table -" "$other --version")
commands+=("gnuplot -e \"set table '/dev/null'; set samples 301; plot [-1:6.28] exp(-x)*sin(x)\"")
for round in $(seq "$rounds"); do
  order=("${commands[@]}")
  if (( round % 2 == 0 )); then
    order=()
    for (( i = ${#commands[@]} - 1; i >= 0; i-- )); do order+=("${commands[i]}"); done
  fi
  hyperfine -N --warmup 3 --runs 10 --style none --export-json "$work/round$round.json" "${order[@]}" >/dev/null
done
python3 - "$work" "$rounds" <<'PY'
import json, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
times = {}
for r in range(1, rounds + 1):
    for result in json.load(open(f"{work}/round{r}.json"))["results"]:
        times.setdefault(result["command"], []).extend(result["times"])
median = {command: statistics.median(t) * 1000 for command, t in times.items()}
bare = next(v for c, v in median.items() if c.endswith("bare_line"))
gnuplot = next(v for c, v in median.items() if c.startswith("gnuplot"))
print("  median      bare    gnuplot  command")
for command, ms in median.items():
    print(f"  {ms:6.2f} ms  {ms / bare:4.2f} x  {ms / gnuplot:4.2f} x  {command[:70]}")
PY
