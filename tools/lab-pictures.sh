#!/usr/bin/env bash
# Retakes the lab's pictures in docs/ with the lab's own screenshot key, under a private virtual X
# server: docs/lab.png (the start: semi-implicit Euler, midpoint, RK4 and the exact motion, six
# seconds in), docs/lab-error-chart.png (every method after a minute at h = 0.02 s, the error
# chart on its logarithmic scale and widened by its right edge, paused) and docs/lab-angle.png
# (the chart's angle mode, key C, half a minute or so in), docs/lab-area-cloud.png (every method's
# area cloud, key A, ten seconds in, paused), docs/lab-drive.png (the drive's chaotic regime,
# key n, with six methods, fourteen seconds in, paused) and docs/lab-stability.png (the stability
# panel, key S, at h = 2.56 s with two methods from files, at the start).
#
# Usage: tools/lab-pictures.sh        BUILD_DIR selects the build (default build).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${PICTURES_INSIDE_XVFB:-}" ]; then
  PICTURES_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

build=${BUILD_DIR:-build}
cmake --build "$build" -j"$(nproc)" --target pendulum-lab >/dev/null
lab="$(pwd)/$build/lab/pendulum-lab"
root=$(pwd)
work=$(mktemp -d /tmp/lab-pictures.XXXXXX)
ln -s "$root/dat" "$work/dat"
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

start_lab() {
  (cd "$work" && exec "$lab" "$@" >"$work/lab.log" 2>&1) &
  pid=$!
  win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Pendulum lab$' | head -n 1)
  xdotool windowmove --sync "$win" 0 0
}
keys() { xdotool windowfocus --sync "$win" key --delay 60 "$@"; }
stop_lab() {
  keys q
  wait "$pid"
  pid=""
}
# Waits for the newest file of the given extension that the lab says it wrote ("Wrote <path>")
# and that is still there: an export read and removed does not count again.
written() {
  local ext=$1 file=""
  for _ in $(seq 300); do
    file=$(sed -n "s/^Wrote \(.*\.$ext\)\( (.*)\)\?$/\1/p" "$work/lab.log" | tail -n 1)
    [ -n "$file" ] && [ -s "$file" ] && break
    sleep 0.1
  done
  if [ -z "$file" ] || [ ! -s "$file" ]; then
    echo "lab-pictures: the lab wrote no .$ext file" >&2
    cat "$work/lab.log" >&2
    exit 1
  fi
  echo "$file"
}

# Runs the lab on until its run has reached `seconds` (as its CSV export says), and leaves it
# paused there: a busy machine falls behind the clock.
run_until() {
  local seconds=$1 csv t
  while :; do
    keys space e
    csv=$(written csv)
    t=$(tail -n 1 "$csv" | cut -d, -f1)
    rm -f "$csv"
    awk -v t="$t" -v s="$seconds" 'BEGIN { exit !(t >= s) }' && break
    keys space
    sleep 1
  done
  sleep 9  # until the export's message has gone from the screen
}

# The start, six seconds in.
start_lab
sleep 6
keys i
shot=$(written png)
cp "$shot" docs/lab.png
stop_lab
: >"$work/lab.log"

# Every method, a minute at four times real time, the chart logarithmic and widened.
start_lab
keys f l a j k u y equal equal
xdotool mousemove --window "$win" 404 200 mousedown 1 mousemove --window "$win" 550 200 \
        mousemove --window "$win" 698 200 mouseup 1
sleep 14
while :; do
  keys space e
  csv=$(written csv)
  t=$(tail -n 1 "$csv" | cut -d, -f1)
  rm -f "$csv"
  awk -v t="$t" 'BEGIN { exit !(t >= 60) }' && break
  keys space
  sleep 1
done
sleep 9  # until the export's message has gone from the screen
keys i
shot=$(written png)
cp "$shot" docs/lab-error-chart.png
stop_lab
: >"$work/lab.log"

# theta against time (key C) beside the exact motion: semi-implicit Euler, RK4 and explicit Euler
# (midpoint hidden) for ten seconds at four times real time (half a minute or so), paused.
start_lab
keys x f C equal equal
sleep 10
keys space
sleep 1
keys i
shot=$(written png)
cp "$shot" docs/lab-angle.png
stop_lab
: >"$work/lab.log"

# The stability panel with Verlet, Gauss-Legendre 2 and PEFRL beside the demonstration's three, h
# doubled to 2.56 s, paused and restarted: at the start.
start_lab --method-file "$root/methods/gauss-legendre2.toml" --method-file "$root/methods/pefrl.toml"
keys space l S bracketright bracketright bracketright bracketright bracketright bracketright bracketright r
sleep 1
keys i
shot=$(written png)
cp "$shot" docs/lab-stability.png
stop_lab
: >"$work/lab.log"

# Every method's area cloud (A), ten seconds in, paused.
start_lab
keys f l a j k u A
sleep 8
run_until 10
keys i
shot=$(written png)
cp "$shot" docs/lab-area-cloud.png
stop_lab
: >"$work/lab.log"

# The drive (n) with semi-implicit Euler, midpoint, RK4, backward Euler, implicit midpoint and
# Yoshida's method, fourteen seconds in, paused.
start_lab
keys j k u n
sleep 12
run_until 14
keys i
shot=$(written png)
cp "$shot" docs/lab-drive.png
stop_lab
echo "lab-pictures: docs/lab.png, docs/lab-error-chart.png (the chart at t = $(printf "%.2f" "$t") s), docs/lab-angle.png, docs/lab-stability.png, docs/lab-area-cloud.png and docs/lab-drive.png retaken"
