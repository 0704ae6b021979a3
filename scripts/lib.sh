# Shared by the project's scripts: the machine check, root rights, and
# quiet stages (one line each; the whole output kept in a log, shown when
# a stage fails).

# grafici computes on the x87 unit: say so before anything is installed.
check_machine() {
  case "$(uname -m)" in
    x86_64 | i?86) ;;
    *)
      echo "grafici needs an x86 processor (x86_64 or i686): it computes on the x87 unit; this machine is $(uname -m)." >&2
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
