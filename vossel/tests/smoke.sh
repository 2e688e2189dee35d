#!/usr/bin/env bash
# Starts the built program offscreen in a throw-away home, checks that it stays up,
# then stops it and expects a clean exit. Never touches the real user's data.
set -euo pipefail
program="$1"
sandbox=$(mktemp -d)
trap 'rm -rf "$sandbox"' EXIT
export HOME="$sandbox/home" XDG_CONFIG_HOME="$sandbox/config" XDG_DATA_HOME="$sandbox/data" \
       XDG_CACHE_HOME="$sandbox/cache" XDG_RUNTIME_DIR="$sandbox/runtime" \
       VOSSEL_DATA_DIR="$sandbox/data/vossel" QT_QPA_PLATFORM=offscreen VOSSEL_DISABLE_TELEMETRY=1
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 0700 "$XDG_RUNTIME_DIR"

"$program" >"$sandbox/out.log" 2>&1 &
pid=$!
# Up means it has installed its SIGTERM handler (the orderly quit), which it does once the
# library is open; a loaded machine may take a while, so wait for that rather than a fixed time.
catches_term() {
  local mask
  mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$pid/status" 2>/dev/null) || return 1
  [[ -n "$mask" ]] && (( (16#$mask >> 14) & 1 ))
}
for _ in $(seq 1 600); do
  kill -0 "$pid" 2>/dev/null || break
  catches_term && break
  sleep 0.1
done
sleep 1
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid" || true
  echo "vossel exited early:"; cat "$sandbox/out.log"; exit 1
fi
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
cat "$sandbox/out.log"
if ((status != 0)); then echo "vossel did not exit cleanly (status $status)"; exit 1; fi
if [[ -n "${SMOKE_EXPECT_FILE:-}" && ! -e "$VOSSEL_DATA_DIR/$SMOKE_EXPECT_FILE" ]]; then
  echo "expected $SMOKE_EXPECT_FILE in the data folder"; exit 1
fi
echo "smoke: passed"
