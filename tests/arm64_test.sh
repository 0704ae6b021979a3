#!/usr/bin/env bash
# The ARM64 build under qemu-user: the numeric, plot, image, model and
# toolkit-logic suites and the software core against MPFR; one window,
# offscreen, whose plot is its export pixel for pixel; and the program
# against the x86 software build's on random command lines, every output
# the same (--results, --table, --export PNG and SVG, --sound).
#   arm64_test.sh BUILD-ARM64 X86-SOFTWARE-PROGRAM
set -uo pipefail
dir="$(realpath "$1")" x86="$(realpath "$2")"
cd "$(dirname "$0")/.."
qemu=(qemu-aarch64 -L /)
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
passed=0 failed=0
results="$(mktemp -d)"
trap 'rm -rf "$results"' EXIT
suites=(numeric_tests plot_tests image_tests model_tests toolkit_tests soft_core_reference_tests)
for suite in "${suites[@]}"; do
  echo "$suite"
done | xargs -P "$(nproc)" -I{} sh -c "${qemu[*]} '$dir/tests/{}' --gtest_brief=1 >'$results/{}.log' 2>&1; echo \$? >'$results/{}.rc'"
for suite in "${suites[@]}"; do
  ran="$(grep -aoE '\[==========\] [0-9]+ tests? from' "$results/$suite.log" | grep -oE '[0-9]+' | head -1)"
  failing="$(grep -acE '^\[  FAILED  \] .*\(' "$results/$suite.log")"
  echo "$suite: ${ran:-0} tests, $failing failed (exit $(cat "$results/$suite.rc"))"
  if [ "$(cat "$results/$suite.rc")" != 0 ]; then
    grep -a -A12 'Failure' "$results/$suite.log" | head -40
    failed=$((failed + ${failing:-1} + 0))
    [ "$failing" = 0 ] && failed=$((failed + 1))
  fi
  passed=$((passed + ${ran:-0} - failing))
done
# The window, offscreen: its plot is its PNG, pixel for pixel (the PNG is
# the x86 program's, below). (A test that starts the program itself would
# need the kernel to run ARM64 programs through qemu: not asked of it.)
if "${qemu[@]}" "$dir/tests/window_tests" --gtest_brief=1 \
  --gtest_filter='Export.PngIsThePlotBoxPixelForPixel:Export.PngForAScreenOfTwiceThePixels:Export.Svg*' \
  >"$results/window.log" 2>&1; then
  count="$(grep -aoE '\[==========\] [0-9]+ tests?' "$results/window.log" | grep -oE '[0-9]+' | head -1)"
  echo "the window under qemu: ${count:-0} tests of its plot's pixels passed"
  passed=$((passed + ${count:-0}))
else
  tail -30 "$results/window.log"
  failed=$((failed + 1))
fi
# The program against the x86 software build's.
if /usr/bin/python3 tests/core_compare.py --same "$x86" "${qemu[*]} $dir/app/grafici" 300 >"$results/compare.log" 2>&1; then
  head -1 "$results/compare.log"
  passed=$((passed + 1))
else
  cat "$results/compare.log"
  failed=$((failed + 1))
fi
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
