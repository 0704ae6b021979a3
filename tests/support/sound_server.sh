# A sound server of the test's own: PulseAudio on a socket in $work, with
# one sink that plays into nothing ("heard"), whose monitor records what
# was played; ended with the session. Sourced after session.sh; exports
# PULSE_SERVER for the programs the test starts; $sound_server is its
# process (stop_sound_server ends it, start_sound_server starts it again).
start_sound_server() {
  export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" PULSE_RUNTIME_PATH="$work/pulse"
  mkdir -p "$HOME" && mkdir -m 700 -p "$XDG_RUNTIME_DIR" "$PULSE_RUNTIME_PATH"
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes --system=no \
    -L "module-native-protocol-unix socket=$work/pulse.socket auth-anonymous=1" \
    -L "module-null-sink sink_name=heard rate=44100 channels=2" \
    --log-target=file:"$work/pulse.log" >/dev/null 2>&1 &
  sound_server=$!
  started+=($sound_server)
  export PULSE_SERVER="unix:$work/pulse.socket"
  serving() { pactl info >/dev/null 2>&1; }
  poll 10 serving || fail "the sound server did not start: $(tail -3 "$work/pulse.log" 2>/dev/null)"
}

# Records what the sink plays, as 16-bit stereo at 44100 a second, into $1
# until stop_recording.
start_recording() {
  parecord --device=heard.monitor --raw --format=s16le --rate=44100 --channels=2 --latency-msec=20 "$1" &
  recording=$!
  started+=($recording)
}
stop_recording() { kill "$recording" 2>/dev/null || true; wait "$recording" 2>/dev/null || true; }
stop_sound_server() {
  kill -CONT "$sound_server" 2>/dev/null || true
  kill -KILL "$sound_server" 2>/dev/null || true
  wait "$sound_server" 2>/dev/null || true
  rm -f "$work/pulse.socket"
}
