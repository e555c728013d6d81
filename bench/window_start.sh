#!/usr/bin/env bash
# Time from process start until the window is mapped on an X server, and the
# peak resident memory, of talbrix, of talbrix-assess (empty, and with the
# worked example's project) and of the bare one-label window.
#   bench/window_start.sh [BUILD_DIR] [RUNS]
# BUILD_DIR defaults to build-ui, RUNS to 15. Starts its own Xvfb.
set -euo pipefail

build=${1:-build-ui}
runs=${2:-15}
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
cleanup() { kill ${watcher:-} "$xvfb" 2> /dev/null || true; rm -f "${events:-}"; }
trap cleanup EXIT
export DISPLAY=$display QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done

# Top-level windows of this display that get mapped, one line each, seen by
# one watching client: polling with a new client per look would flood the
# server until it refuses the programs' own connections.
events=$(mktemp)
stdbuf -oL xev -root -event substructure > "$events" 2> /dev/null &
watcher=$!
sleep 0.3

# Prints "<ms until mapped> <peak KiB>" for one start of program $1 with
# the arguments that follow.
one_start() {
  local program=$1 rss seen
  shift
  rss=$(mktemp)
  seen=$(grep -c MapNotify "$events" || true)
  local start=$(date +%s%N)
  /usr/bin/time -f %M -o "$rss" "$program" "$@" 2> /dev/null &
  local pid=$!
  local deadline=$(( $(date +%s) + 30 ))
  until [ "$(grep -c MapNotify "$events" || true)" -gt "$seen" ]; do
    [ "$(date +%s)" -lt "$deadline" ] || { echo "$program showed no window" >&2; exit 1; }
    sleep 0.002
  done
  local shown=$(date +%s%N)
  sleep 0.3  # let it finish its first paint before reading its peak memory
  pkill -TERM -P "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  echo "$(( (shown - start) / 1000000 )) $(grep -Eo '^[0-9]+$' "$rss")"
  rm -f "$rss"
}

# Median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

report() {
  local name=$1 samples
  shift
  samples=$(for _ in $(seq "$runs"); do one_start "$@"; done)
  echo "$name: start to mapped $(cut -d' ' -f1 <<< "$samples" | median) ms (median of $runs)," \
       "peak RSS $(cut -d' ' -f2 <<< "$samples" | median) KiB"
}

report "bare window" "$build/bench/bare_window"
report "talbrix    " "$build/app/talbrix"
report "talbrix-assess" "$build/app/talbrix-assess"
report "talbrix-assess with the example" "$build/app/talbrix-assess" \
  "$(dirname "$0")/../examples/road-noise.tbxa"
