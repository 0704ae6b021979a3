# Shared by the start-up benchmarks, which alternate the programs they
# compare: the arguments in round $1's order, as given in odd rounds and
# reversed in even ones (the one that runs first in a round comes out
# slower). Sourced.
in_order() {
  if (($1 % 2)); then printf '%s\n' "${@:2}"; else printf '%s\n' "${@:2}" | tac; fi
}
