#!/usr/bin/env bash
# A software-core build computes without the x87 and without long double:
# the libraries of the numbers and the window's logic (runtime, curves,
# plot, model, ui, the toolkit's logic) hold no x87 instruction, and no
# call of the compiler's helpers for a 128-bit long double (what a long
# double computes in on ARM64 and WebAssembly); their sources name long
# double only where a constant is read while compiling.
#   check_software_core.sh SOURCE-ROOT LIBRARY...
set -uo pipefail
root="$1"
shift
bad=0
x87='^\s*[0-9a-f]+:\s+(f(ld|st|add|sub|mul|div|ild|ist|isttp|xch|sin|cos|sincos|2xm1|scale|rndint|ucom|com|chs|abs|nstsw|nclex|ldcw|nstcw|prem|sqrt|yl2x|patan|ptan|xam|tst|free|init|cmov)[a-z0-9]*)\s'
quad='(__(add|sub|mul|div|extend|trunc|fix|fixuns|float|floatun|eq|ne|lt|le|gt|ge|unord|cmp)[a-z]*tf[0-9]|__(add|sub|mul|div)xf3)'
for library in "$@"; do
  instructions="$(objdump -d --no-show-raw-insn "$library" | grep -cE "$x87")"
  calls="$(objdump -dr "$library" | grep -cE "$quad")"
  echo "$(basename "$library"): $instructions x87 instructions, $calls long double helper calls"
  if [ "$instructions" != 0 ] || [ "$calls" != 0 ]; then
    objdump -d --no-show-raw-insn "$library" | grep -E "$x87" | head -5
    bad=1
  fi
done
# long double in the sources: only as the literal a constant is read from.
cd "$root"
found="$(grep -rn --include='*.cpp' --include='*.h' -w 'long double' runtime curves plot model ui toolkit/logic \
  | grep -vE '^[^:]+:[0-9]+:\s*//' | grep -v -e '^runtime/X87\.h:' -e '^runtime/soft/Real\.h:' -e '^runtime/RealMath\.' -e '^runtime/Unit\.h:' \
      -e '^runtime/ExtReal\.h:.*consteval' -e '^runtime/soft/Float80\.h:' || true)"
if [ -n "$found" ]; then
  echo "long double computed in the sources:"
  echo "$found"
  bad=1
fi
[ "$bad" = 0 ] && echo "no x87 instruction, no long double arithmetic"
exit "$bad"
