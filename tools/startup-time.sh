#!/usr/bin/env bash
# Start-up time of the demo under its own virtual X server: from launching the process to its
# first frame on screen, with the start-up question answered as soon as it shows. The demo runs
# built with PENDULUM_STARTUP_TIMING, which makes it print the wall-clock time of its first frame.
# For each run it prints the total, the time the question box was open (from the moment this
# script saw it to the moment the answer was typed; it depends on the one answering, not on the
# program) and the difference, the program's own share; then the median, lowest and highest.
#
# Usage: tools/startup-time.sh [runs]      BUILD_DIR selects the build (default build-startup).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-10}
case "$runs" in
  '' | *[!0-9]*) echo "startup-time: runs must be a whole number, got '$runs'" >&2; exit 2 ;;
esac

if [ -z "${STARTUP_INSIDE_XVFB:-}" ]; then
  STARTUP_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

build=${BUILD_DIR:-build-startup}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENDULUM_STARTUP_TIMING=ON \
      -DPENDULUM_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target pendulum-demo >/dev/null
demo="$build/engine/pendulum-demo"

log=$(mktemp /tmp/startup-time.XXXXXX)
demo_pid=""
trap '[ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null; rm -f "$log"' EXIT

ms_between() { echo "$1 $2" | awk '{printf "%.1f", ($2 - $1) * 1000}'; }

totals=() nets=()
for run in $(seq "$runs"); do
  : >"$log"
  launched=$EPOCHREALTIME
  "$demo" >"$log" 2>&1 &
  demo_pid=$!

  box=""
  for _ in $(seq 2000); do
    box=$(xdotool search --onlyvisible --name '^Vantor$' 2>/dev/null | head -n 1 || true)
    [ -n "$box" ] && break
  done
  [ -n "$box" ] || { echo "startup-time: run $run: no question box" >&2; exit 1; }
  seen=$EPOCHREALTIME
  xdotool windowfocus --sync "$box" key n
  answered=$EPOCHREALTIME

  shown=""
  for _ in $(seq 1000); do
    shown=$(sed -n 's/^startup timing: first frame shown at \([0-9.]*\) s$/\1/p' "$log")
    [ -n "$shown" ] && break
    sleep 0.01
  done
  [ -n "$shown" ] || { echo "startup-time: run $run: no first-frame line" >&2; exit 1; }

  win=$(xdotool search --onlyvisible --name '^Tytul$' | head -n 1)
  xdotool windowfocus --sync "$win" key q
  wait "$demo_pid" || { echo "startup-time: run $run: the demo did not exit cleanly" >&2; exit 1; }
  demo_pid=""

  total=$(ms_between "$launched" "$shown")
  question=$(ms_between "$seen" "$answered")
  net=$(echo "$total $question" | awk '{printf "%.1f", $1 - $2}')
  totals+=("$total")
  nets+=("$net")
  echo "run $run: first frame after $total ms; question box open $question ms; without it $net ms"
done

summary() {  # summary <name> <values...>
  local name=$1; shift
  printf '%s\n' "$@" | sort -n | awk -v name="$name" '
    { v[NR] = $1 }
    END {
      m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%s: median %.1f ms, lowest %.1f ms, highest %.1f ms over %d runs\n", name, m, v[1], v[NR], NR
    }'
}
summary "to the first frame" "${totals[@]}"
summary "without the question box" "${nets[@]}"
