# Shared by the project's scripts: the machine check, root rights, and
# quiet stages (one line each; the whole output kept in a log, shown when
# a stage fails).

# Where the scripts run, said before anything is installed: the program
# builds and runs on x86 (the x87 unit) and on ARM64 (the software core);
# the tests, the package and the cross-builds need an x86 machine (they
# hold the software core against the x87 and run Windows programs).
#   check_machine          an x86 machine
#   check_machine program  an x86 or an ARM64 machine (scripts/run)
check_machine() {
  case "$(uname -m)" in
    x86_64 | i?86) ;;
    aarch64) [ "${1:-}" = program ] && return 0
      echo "This needs an x86 machine (x86_64 or i686): it holds the software core against the x87 unit and runs Windows programs; on this $(uname -m) machine scripts/run builds and starts grafici." >&2
      exit 1
      ;;
    *)
      echo "grafici builds for x86 (x86_64 or i686) and ARM64 (aarch64) machines; this one is $(uname -m)." >&2
      exit 1
      ;;
  esac
}

# Runs a command as root: directly, or through sudo.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "Installing packages needs root: run this as root, or install sudo." >&2
    exit 1
  fi
}

# The process that holds one of the package manager's locks, if any:
# another apt or dpkg (on a fresh machine, the daily update it starts at
# boot). Asked of the locks themselves, as apt asks (perl is in every
# Debian root). GRAFICI_PACKAGE_LOCKS names other lock files (the tests').
package_manager_user() {
  local layout="s s x4 q q i x4"  # struct flock on 64-bit systems
  case "$(uname -m)" in i?86) layout="s s l l i" ;; esac
  # shellcheck disable=SC2086
  perl -e '
    use Fcntl;
    my $layout = shift;
    for my $lock (@ARGV) {
      open(my $file, "<", $lock) or next;
      my $asked = pack($layout, F_WRLCK, 0, 0, 0, 0);
      fcntl($file, F_GETLK, $asked) or next;
      my @answer = unpack($layout, $asked);
      if ($answer[0] != F_UNLCK) { print "$answer[-1]\n"; exit 0 }
    }
    exit 1' "$layout" ${GRAFICI_PACKAGE_LOCKS:-/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock}
}

# Waits while another program uses the package manager, saying so once,
# for at most GRAFICI_PACKAGE_WAIT seconds (30 minutes): then fails,
# saying what to do.
wait_for_package_manager() {
  local user limit="${GRAFICI_PACKAGE_WAIT:-1800}" start
  user="$(package_manager_user)" || return 0
  start=$(date +%s)
  echo "Waiting for the package manager: process $user ($(ps -o comm= -p "$user" 2>/dev/null || echo unknown)) is using it; at most $(( limit / 60 )) min $(( limit % 60 )) s"
  while user="$(package_manager_user)"; do
    if [ $(( $(date +%s) - start )) -ge "$limit" ]; then
      echo "The package manager is still in use by process $user; run this again once it has ended." >&2
      exit 1
    fi
    sleep 1
  done
  echo "The package manager is free again after $(( $(date +%s) - start )) s"
}

# stage "What it does" command [args...]: one line on the terminal, the
# command's output in $GRAFICI_LOG (default build/stages.log), shown in
# its last lines if the command fails.
stage() {
  local title="$1" log="${GRAFICI_LOG:-build/stages.log}" start
  shift
  mkdir -p "$(dirname "$log")"
  start=$(date +%s)
  printf '%s ... ' "$title"
  echo "== $title: $*" >>"$log"
  if "$@" >>"$log" 2>&1; then
    echo "done ($(( $(date +%s) - start )) s)"
  else
    echo "FAILED"
    echo "---- the last lines of $log ----" >&2
    tail -n 60 "$log" >&2
    exit 1
  fi
}

# Copies the source tree, as it stands (committed or not), into folder $1:
# everything but git's own folder and the build folders. Needs no git, so
# that it works in a tree unpacked from an archive too.
copy_source() {
  mkdir -p "$1"
  tar --exclude=./.git --exclude=./build --exclude='./build-*' -cf - . | tar -xf - -C "$1"
}

# The count of a test stage from its log, as "N passed, M failed": ctest's
# summary line, or a script's own closing line.
print_count() {
  local line
  line="$(grep -aE 'tests passed, [0-9]+ tests failed out of|^[0-9]+ passed, [0-9]+ failed' "$1" 2>/dev/null | tail -1 || true)"
  if [[ "$line" =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
    echo "$((BASH_REMATCH[2] - BASH_REMATCH[1])) passed, ${BASH_REMATCH[1]} failed"
  elif [ -n "$line" ]; then
    echo "$line"
  fi
  return 0
}

# Marks the processes of this run: every program it starts carries
# GRAFICI_RUN in its environment, whatever starts it.
mark_run() { export GRAFICI_RUN="${GRAFICI_RUN:-$$.$(date +%s%N)}"; }

# The processes of this run still there (but this script and the check's
# own), one "pid command line" a line; GRAFICI_RUN must be set.
processes_left() {
  perl -e '
    my ($run, $script) = @ARGV;
    for my $environ (glob "/proc/[0-9]*/environ") {
      my ($pid) = $environ =~ m{/proc/(\d+)/};
      next if $pid == $$ || $pid == getppid() || $pid == $script;
      open(my $file, "<", $environ) or next;
      local $/;
      my $variables = <$file> // "";
      next unless grep { $_ eq "GRAFICI_RUN=$run" } split /\0/, $variables;
      open(my $command, "<", "/proc/$pid/cmdline") or next;
      my $line = <$command> // "";
      $line =~ s/\0/ /g;
      print "$pid $line\n";
    }' "$GRAFICI_RUN" "$$"
}

# Ends with a failure when a process of this run is still there, saying
# which, once each has been ended.
check_nothing_left() {
  local left
  left="$(processes_left)"
  if [ -n "$left" ]; then
    echo "FAILED: processes of this run are still there:" >&2
    echo "$left" >&2
    echo "$left" | awk '{print $1}' | xargs -r kill -KILL 2>/dev/null || true
    return 1
  fi
  echo "nothing of the run is left running"
}
