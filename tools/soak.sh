#!/usr/bin/env bash
# Long run of the demo and the lab under their own virtual X server: every key (q only at the
# end) and every mouse gesture in a loop for N minutes (default 10) each, then q. Fails unless
# each program exits 0, prints "exiting", reports no GL error (they are built with the per-frame
# GL check) and its anonymous resident memory (heap, mappings and stacks: where a leak shows)
# grows by less than 1 MB after the settling time (the first minute; 20 s for runs of a minute or
# less). Prints the memory samples and figures either way.
#
# Usage: tools/soak.sh [minutes] [demo|lab|all]      (default: 10 all, the demo, then the lab)
#        BUILD_DIR selects the build (default build-perf-check).
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=${1:-10}
case "$minutes" in
  '' | *[!0-9]*) echo "soak: minutes must be a whole number, got '$minutes'" >&2; exit 2 ;;
esac
[ "$minutes" -ge 1 ] || { echo "soak: minutes must be at least 1" >&2; exit 2; }
which=${2:-all}
case "$which" in
  demo | lab | all) ;;
  *) echo "soak: program must be demo, lab or all, got '$which'" >&2; exit 2 ;;
esac

# A private X server, so that nothing else on the display takes the focus or the pointer.
if [ -z "${SOAK_INSIDE_XVFB:-}" ]; then
  SOAK_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

build=${BUILD_DIR:-build-perf-check}
if [ -z "${SOAK_SKIP_BUILD:-}" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENDULUM_GL_CHECKS=ON \
        -DPENDULUM_TESTS=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)" --target pendulum-demo pendulum-lab >/dev/null
fi
if [ "$which" = all ]; then
  # each in a shell of its own: the first one's clean-up must not end the second
  SOAK_SKIP_BUILD=1 BUILD_DIR="$build" "$0" "$minutes" demo
  exec env SOAK_SKIP_BUILD=1 BUILD_DIR="$build" "$0" "$minutes" lab
fi
demo="$build/engine/pendulum-demo"
[ "$which" = lab ] && demo="$(pwd)/$build/lab/pendulum-lab"

run_seconds=$((minutes * 60))
if [ "$minutes" -le 1 ]; then settle_seconds=20; else settle_seconds=60; fi
sample_every=5
limit_kb=1024

work=$(mktemp -d /tmp/soak.XXXXXX)
log="$work/$which.log"
rss="$work/rss"
demo_pid=""
cleanup() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null || true
}
trap cleanup EXIT

fail() {
  echo "soak: FAILED: $*" >&2
  echo "soak: the $which's output is in $log" >&2
  exit 1
}

# Every full-screen toggle frees and reallocates the window's buffers (megabytes each). glibc
# would raise its mmap threshold after the first such free and serve the next ones from the heap,
# where fragmentation makes the resident size jump between levels from round to round; a fixed
# threshold returns those buffers to the system at once, so that only real growth shows.
if [ "$which" = demo ]; then
  MALLOC_MMAP_THRESHOLD_=131072 "$demo" >"$log" 2>&1 &
  demo_pid=$!
  box=$(timeout 30 xdotool search --sync --onlyvisible --name '^Vantor$' | head -n 1) ||
    fail "no start-up question appeared"
  xdotool windowfocus --sync "$box" key n
  win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tytul$' | head -n 1) ||
    fail "no main window appeared"
else
  # the lab writes its CSV files and screenshots into its working folder: a scratch one
  mkdir "$work/run"
  ln -s "$(pwd)/dat" "$work/run/dat"
  (cd "$work/run" && MALLOC_MMAP_THRESHOLD_=131072 exec "$demo" >"$log" 2>&1) &
  demo_pid=$!
  win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Pendulum lab$' | head -n 1) ||
    fail "no lab window appeared"
  xdotool windowmove --sync "$win" 0 0
fi
start=$(date +%s)

# Anonymous resident memory, "<seconds since start> <kB>", taken every few seconds at the end of
# a round: then the window is back at its own size (the full-screen toggle reallocates every
# buffer). The file-backed part of the resident size is left out: the GL driver's compiler library
# alone brings in megabytes of its code pages over the first rounds, as each new combination of
# GL state is compiled, and those pages are the file's, not memory the program holds.
last_sample=-1000
sample_rss() {
  local now kb
  now=$(($(date +%s) - start))
  [ $((now - last_sample)) -ge "$sample_every" ] || return 0
  # the frames after the round's last resize have released the full-screen buffers by now
  sleep 1
  now=$(($(date +%s) - start))
  kb=$(awk '/^RssAnon:/ {print $2}' "/proc/$demo_pid/status" 2>/dev/null || true)
  [ -n "$kb" ] && echo "$now $kb" >>"$rss"
  last_sample=$now
}

keys() { xdotool windowfocus --sync "$win" key --delay 40 "$@"; }
at() { echo mousemove --window "$win" "$1" "$2" sleep 0.03; }

# One round of every input. The graph panel sits at (50, 50), 300 wide, 315 high with its title
# strip; each drag comes back to where it started, so the panel keeps its place for the next
# round. Toggles are pressed once a round, so rounds alternate between their states.
demo_round() {
  keys s m v p o 1 2 3 w z x c Up Down Left Right 0
  # game mode (on Xvfb usually the full-screen fallback) and back
  keys g
  sleep 0.5
  keys g
  sleep 0.5
  # shellcheck disable=SC2046
  xdotool $(at 450 450) mousedown 1 $(at 480 470) $(at 520 500) $(at 450 450) mouseup 1 \
          $(at 200 57) mousedown 1 $(at 230 87) $(at 260 120) $(at 200 57) mouseup 1 \
          $(at 350 200) mousedown 1 $(at 380 200) $(at 320 200) $(at 350 200) mouseup 1 \
          $(at 50 200) mousedown 1 $(at 30 200) $(at 80 200) $(at 50 200) mouseup 1 \
          $(at 450 450) mousedown 3 $(at 470 460) mouseup 3 \
          $(at 200 200) $(at 350 200) $(at 50 200) $(at 200 57) $(at 500 500)
}

# The lab's round: every key of its own and the demonstration's, the exports (removed again),
# the panels moved, resized and dragged past the window's edges, a bob picked up, the view
# turned; b puts view and panels back at the end of each round.
lab_round() {
  keys z x c f l a t z x c f l a t
  keys space period period space r bracketleft bracketright bracketright bracketleft
  keys minus equal equal minus Prior Next Next Prior G braceleft braceright
  keys y h h y m v s p o 1 2 3 w Up Down Left Right 0
  keys e i
  sleep 0.3
  rm -f "$work/run"/pendulum-lab-*
  keys g
  sleep 0.5
  keys g
  sleep 0.5
  # shellcheck disable=SC2046
  xdotool $(at 560 420) mousedown 1 $(at 600 440) $(at 640 400) $(at 560 420) mouseup 1 \
          $(at 200 32) mousedown 1 $(at 600 300) $(at 1250 1000) $(at 200 32) mouseup 1 \
          $(at 850 32) mousedown 1 $(at 20 700) $(at 1 1) mouseup 1 \
          $(at 404 200) mousedown 1 $(at 480 200) $(at 360 200) mouseup 1 \
          $(at 11 200) mousedown 1 $(at 60 200) $(at 11 200) mouseup 1 \
          $(at 560 285) mousedown 1 $(at 470 250) $(at 600 300) mouseup 1 \
          $(at 560 420) mousedown 3 $(at 580 430) mouseup 3 \
          $(at 200 200) $(at 560 285) $(at 850 32) $(at 500 600)
  keys b r
}

round() {
  if [ "$which" = demo ]; then demo_round; else lab_round; fi
}

sleep 1
sample_rss
rounds=0
while [ $(($(date +%s) - start)) -lt "$run_seconds" ]; do
  kill -0 "$demo_pid" 2>/dev/null || fail "the $which ended during round $rounds"
  round
  rounds=$((rounds + 1))
  sample_rss
done

keys q
status=0
for _ in $(seq 100); do
  kill -0 "$demo_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$demo_pid" 2>/dev/null; then
  fail "the $which did not end after q"
fi
wait "$demo_pid" || status=$?
demo_pid=""

echo "soak: $which: $rounds rounds of input in $minutes min; exit status $status"
[ -s "$rss" ] || fail "no memory samples"
# Growth is measured between the floors of the anonymous resident memory: the lowest sample of the
# first half of the samples after the settling time and the lowest of the second half. Buffers that
# come and go within a round (the lab's record filling up until r, the exports, the full-screen toggle)
# make the samples swing between levels a megabyte or more apart, depending on where in the round
# each was taken; a leak raises the floor, the swing does not.
read -r first_kb baseline_kb last_kb max_kb growth_kb samples < <(
  awk -v settle="$settle_seconds" '
    function lowest(a, from, to,    i, m) {
      m = a[from]
      for (i = from + 1; i <= to; i++) if (a[i] < m) m = a[i]
      return m
    }
    NR == 1 { first = $2 }
    $1 >= settle { kb[++n] = $2; if ($2 > max) max = $2 }
    END {
      if (n == 0) { print first, 0, 0, 0, 0, 0; exit }
      half = int((n + 1) / 2)
      base = lowest(kb, 1, half)
      last = lowest(kb, n - half + 1, n)
      printf "%d %d %d %d %d %d\n", first, base, last, max, last - base, n
    }' "$rss")
echo "soak: anonymous resident memory (kB): first sample $first_kb; after ${settle_seconds} s: lowest of the" \
     "first half $baseline_kb, of the second half $last_kb, highest $max_kb; growth $growth_kb kB over" \
     "$samples samples (limit $limit_kb kB)"

echo "soak: samples (seconds:kB): $(awk '{printf "%s:%s ", $1, $2}' "$rss")"

failed=0
[ "$status" -eq 0 ] || { echo "soak: exit status $status, expected 0" >&2; failed=1; }
grep -qx "exiting" "$log" || { echo "soak: no \"exiting\" line" >&2; failed=1; }
if grep -q "^GL error" "$log"; then
  echo "soak: GL errors:" >&2
  grep "^GL error" "$log" | head -n 5 >&2
  failed=1
fi
[ "$samples" -gt 0 ] || { echo "soak: no sample after the settling time" >&2; failed=1; }
[ "$growth_kb" -lt "$limit_kb" ] || { echo "soak: memory grew by $growth_kb kB" >&2; failed=1; }
[ "$failed" -eq 0 ] || fail "see above"
echo "soak: $which passed"
rm -rf "$work"
