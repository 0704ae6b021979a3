#!/usr/bin/env bash
# The scripts wait for a package manager that another program is using
# (a fresh machine's daily update), saying so, up to a limit, and go on
# once it is free; here on lock files of the test's own, held as apt and
# dpkg hold theirs. And a run's check finds what the run left running.
#   package_manager_test.sh SOURCE-DIR
set -euo pipefail
source "$1/scripts/lib.sh"
work="$(mktemp -d)"
holder=""
trap 'kill "$holder" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "ok: $*"; }
poll() {
  local deadline=$(( $(date +%s) + $1 ))
  shift
  until "$@"; do [ "$(date +%s)" -lt "$deadline" ] || return 1; sleep 0.1; done
}
hold() {  # lock file: held until the holder is killed
  perl -e 'use Fcntl; open(my $f, ">>", $ARGV[0]) or die; my $l = pack("s s x4 q q i x4", F_WRLCK, 0, 0, 0, 0); fcntl($f, F_SETLK, $l) or die;
           print "held\n"; STDOUT->flush; sleep 600' "$1" >"$work/held" &
  holder=$!
  poll 5 grep -q held "$work/held" || fail "the test's lock is not held"
}
export GRAFICI_PACKAGE_LOCKS="$work/lock-frontend $work/lock"

[ -z "$(wait_for_package_manager)" ] || fail "a free package manager is waited for"
pass "a free package manager is not waited for"

hold "$work/lock"
( wait_for_package_manager >"$work/said" 2>&1; echo "$?" >"$work/code" ) &
waiter=$!
poll 5 grep -q "^Waiting for the package manager: process $holder (perl) is using it" "$work/said" ||
  fail "the wait is not said: $(cat "$work/said")"
kill -0 "$waiter" 2>/dev/null || fail "it did not wait"
pass "a package manager in use is waited for, and said: $(head -1 "$work/said")"
kill "$holder"
poll 10 test -s "$work/code" || fail "it still waits once the package manager is free"
[ "$(cat "$work/code")" = 0 ] || fail "it failed once the package manager was free: $(cat "$work/said")"
pass "once it is free, the script goes on"

hold "$work/lock-frontend"
code=0
( GRAFICI_PACKAGE_WAIT=2 wait_for_package_manager ) >"$work/said" 2>&1 || code=$?
[ "$code" = 1 ] && grep -q "still in use by process $holder; run this again" "$work/said" ||
  fail "past the limit: exit $code, '$(cat "$work/said")'"
pass "past its limit the wait fails, saying what to do"
kill "$holder"

GRAFICI_RUN="test.$$"
( export GRAFICI_RUN; sleep 300 & ) 
left="$(check_nothing_left 2>&1)" && fail "a process left running is not found"
grep -q "sleep 300" <<<"$left" || fail "the process left is not named: $left"
[ -z "$(processes_left)" ] || fail "the process left is still there"
pass "a process a run left running is found, named and ended"
echo "5 passed, 0 failed"
