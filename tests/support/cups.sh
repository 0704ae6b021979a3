# A CUPS server of the test's own, sourced after session.sh: it listens on
# a socket in $work alone, and its one printer, grafici-file, writes each
# job, as it came, into the file $printed. Programs reach it through
# CUPS_SERVER; the machine's own server, if there is one, is never asked.

# Starts the server; false (with a note) where cupsd cannot run here.
start_cups() {
  command -v cupsd >/dev/null && command -v lpadmin >/dev/null || { echo "note: no cupsd here"; return 1; }
  [ "$(id -u)" -eq 0 ] || { echo "note: cupsd runs its jobs as lp: it needs root to start"; return 1; }
  [ -x /usr/lib/cups/daemon/cups-exec ] || { echo "note: no cups-exec here"; return 1; }
  local cups="$work/cups"
  mkdir -p "$cups"/{root,state,cache,spool,tmp,jobs,bin/backend}
  chmod 0755 "$work"
  chmod 0777 "$cups/jobs"
  ln -s /usr/lib/cups/daemon "$cups/bin/daemon"
  # The printer's way out: the job into the file its address names, whole
  # once it is there.
  cat >"$cups/bin/backend/grafici-file" <<'BACKEND'
#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct grafici-file "Unknown" "A file of the test"'; exit 0; fi
out="${DEVICE_URI#grafici-file:}"
if [ $# -ge 6 ]; then cat "$6"; else cat; fi >"$out.part" && mv "$out.part" "$out"
BACKEND
  chmod 0755 "$cups/bin/backend/grafici-file"
  cat >"$cups/cupsd.conf" <<CONF
Listen $cups/cups.sock
LogLevel warn
<Location />
  Order allow,deny
  Allow all
</Location>
CONF
  cat >"$cups/cups-files.conf" <<CONF
ServerBin $cups/bin
ServerRoot $cups/root
StateDir $cups/state
CacheDir $cups/cache
RequestRoot $cups/spool
TempDir $cups/tmp
ErrorLog $cups/error_log
AccessLog $cups/access_log
PageLog $cups/page_log
User lp
Group lp
CONF
  cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" >"$cups/cupsd.log" 2>&1 &
  started+=($!)
  export CUPS_SERVER="$cups/cups.sock"
  cups_answers() { lpstat -r >/dev/null 2>&1; }
  poll 10 cups_answers || { echo "note: cupsd did not start: $(tail -n 3 "$cups/error_log" "$cups/cupsd.log" 2>/dev/null)"; return 1; }
  printed="$cups/jobs/printed.ps"
  # A queue without filters: the job's bytes (wine's PostScript) as they came.
  lpadmin -p grafici-file -E -v "grafici-file:$printed" -m raw 2>/dev/null
}
