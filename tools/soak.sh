#!/usr/bin/env bash
# Long run of the demo and the lab under their own virtual X server: every key (q only at the
# end) and every mouse gesture in a loop for N minutes (default 10) each, then q. Fails unless
# each program exits 0, prints "exiting", reports no GL error (they are built with the per-frame
# GL check), the heap it holds at the end of each round does not grow after the settling time (the
# first minute; 20 s for runs of a minute or less) and its anonymous resident memory stays under a
# generous ceiling. Prints the samples and figures either way.
#
# Usage: tools/soak.sh [minutes] [demo|lab|all]      (default: 10 all, the demo, then the lab)
#        BUILD_DIR selects the build (default build-perf-check).
#        SOAK_PLANTED_LEAK=<bytes> leaks that many bytes a round inside the program (through the
#          heap probe), to see the verdict fail on a leak.
#        SOAK_GL_DRIVER picks Mesa's software driver (default softpipe; see below).
#        HEAP_PROBE_DETAIL=<folder> keeps each heap sample's arenas one by one (malloc_info).
#        HEAP_TRACE_DIR=<folder> also preloads the heap tracer (tools/heaptrace), which writes at
#          each heap sample the blocks still alive with the call stacks that made them;
#          tools/heaptrace/held.py then names the stacks whose blocks pile up round after round.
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
  cmake --build "$build" -j"$(nproc)" --target pendulum-demo pendulum-lab heap-probe heap-trace >/dev/null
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
# The heap is judged over the rounds after the settling time (see the verdict below):
#   the bytes in small blocks, less those of libX11's event queue (it keeps every entry for reuse,
#     208 bytes an event, so that the queue's memory is the longest backlog of events seen so far:
#     a slow frame on a busy machine raises it by kilobytes at once), which then repeat round after
#     round to the byte, but for the GL driver keeping more of its own now and then (a buffer
#     grown by 20 kB while drawing the lab's scene; about 420 kB once, see the verdict below),
#     in two figures: their trend, under 128 kB or
#     32 kB a minute over a longer span; and their steady growth, what they gain in a typical round
#     times the rounds, which those rare steps do not move, under 32 kB, which a leak of 4 kB a
#     round passes in eight rounds (a clean three-minute run judges twelve to twenty: a leak that
#     small needs a longer run on a slow machine);
#   the number of large blocks (128 kB or more, each in a mapping of its own): a leaked one a
#     round takes it past its limit in four;
#   the bytes in large blocks, which change by a window-sized buffer of megabytes when the GL
#     driver keeps its accumulation buffer at the full-screen size rather than the window's (how
#     long the full-screen toggle lasts on a busy machine decides): a limit above two of those.
small_limit_kb=128  # raised to 32 kB a minute below
steady_limit_kb=32
large_count_limit=4
large_limit_kb=24576
# The resident size only against a ceiling: it wanders by megabytes with the allocator's
# high-water mark, fragmentation and the load on the machine, and is judged by the heap instead.
ceiling_kb=262144

# The software driver. llvmpipe compiles its shaders on the program's own thread and keeps them in
# caches that evict and compile again: at the same point of a round its heap lands on levels
# megabytes apart, which would hide a leak of kilobytes. softpipe interprets the same GL and holds
# the same heap round after round; its frames are slower, which the rounds' own pacing absorbs.
export GALLIUM_DRIVER=${SOAK_GL_DRIVER:-softpipe}

work=$(mktemp -d /tmp/soak.XXXXXX)
log="$work/$which.log"
rss="$work/rss"
heap="$work/heap"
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

# The heap probe (tools/heapprobe), preloaded into the program: a line written to its FIFO is
# answered in $heap with the bytes the program's allocator has handed out and not taken back, over
# all its threads. The program itself runs and prints exactly as it does without it.
probe="$(pwd)/$build/tools/heapprobe/libheap-probe.so"
[ -f "$probe" ] || fail "no heap probe at $probe"
fifo="$work/heap-probe"
mkfifo "$fifo"
preload=$probe
if [ -n "${HEAP_TRACE_DIR:-}" ]; then
  mkdir -p "$HEAP_TRACE_DIR"
  # the lab runs in a scratch folder of its own
  HEAP_TRACE_DIR=$(cd "$HEAP_TRACE_DIR" && pwd)
  export HEAP_TRACE_DIR
  preload="$probe $(pwd)/$build/tools/heaptrace/libheap-trace.so"
fi
probe_env=(LD_PRELOAD="$preload" HEAP_PROBE_FIFO="$fifo" HEAP_PROBE_OUT="$heap"
           HEAP_PROBE_LEAK="${SOAK_PLANTED_LEAK:-0}")

# The allocator as the heap's verdict needs it:
#   every full-screen toggle frees and reallocates the window's buffers (megabytes each); glibc
#     would raise its mmap threshold after the first such free and serve the next ones from the
#     heap, where fragmentation makes the resident size jump between levels from round to round; a
#     fixed threshold returns those buffers to the system at once, and keeps where the verdict
#     draws the line between small and large blocks;
#   no per-thread cache: glibc keeps up to seven freed chunks of each small size per thread for
#     reuse and counts them as in use, so that the small blocks crept by about 0.5 kB a round as
#     rarer sizes filled it, ~15 kB over a clean three-minute run of the lab, while the blocks the
#     lab held grew by a fraction of that (traced with tools/heaptrace: 1.1 kB of libX11's event
#     queue while the heap read 7.8 kB more over two minutes); without the cache the two agree to
#     the byte.
malloc_env=(MALLOC_MMAP_THRESHOLD_=131072
            GLIBC_TUNABLES="glibc.malloc.tcache_count=0${GLIBC_TUNABLES:+:$GLIBC_TUNABLES}")
if [ "$which" = demo ]; then
  env "${probe_env[@]}" "${malloc_env[@]}" "$demo" >"$log" 2>&1 &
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
  (cd "$work/run" && exec env "${probe_env[@]}" "${malloc_env[@]}" "$demo" >"$log" 2>&1) &
  demo_pid=$!
  win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Pendulum lab$' | head -n 1) ||
    fail "no lab window appeared"
  xdotool windowmove --sync "$win" 0 0
fi
start=$(date +%s)

# Taken at the end of every round, when the window is back at its own size (the full-screen toggle
# reallocates every buffer) and, in the lab, right after r has emptied the record:
#   the heap, "<seconds since start> <in use> <small blocks in use> <large blocks in use> <free>
#     <large blocks> <X's event queue>" (bytes but the sixth, a count), read between two frames
#     once the program has shown two more after the request, so that it has handled the round's
#     inputs however busy the machine;
#   the anonymous resident memory, "<seconds since start> <kB>", after it. The file-backed part
#     is left out: the GL driver pages in megabytes of its own code over the first rounds, and
#     those pages are the file's, not memory the program holds.
sample() {
  local now kb
  sleep 0.5
  # a round takes longer than a second: the time names the sample
  now=$(($(date +%s) - start))
  # the planted leak, if any, once a round
  # shellcheck disable=SC2016
  timeout 30 bash -c 'echo "$1" >"$2"' _ "$now ${SOAK_PLANTED_LEAK:+leak}" "$fifo" ||
    fail "the heap probe took no request"
  # two frames: a fraction of a second, or seconds on a busy machine
  for _ in $(seq 600); do
    grep -q "^$now " "$heap" 2>/dev/null && break
    sleep 0.1
  done
  grep -q "^$now " "$heap" || fail "the heap probe did not answer"
  kb=$(awk '/^RssAnon:/ {print $2}' "/proc/$demo_pid/status" 2>/dev/null || true)
  [ -n "$kb" ] && echo "$now $kb" >>"$rss"
  return 0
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
  keys j k u j k u parenleft parenright
  # the drive, the cloud and the chart's angle modes for a second, the section hidden and shown,
  # then each back as it was, and the friction through its four values
  keys n A C
  sleep 1
  keys C P P C A n d d d d
  keys e i X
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
sample
rounds=0
while [ $(($(date +%s) - start)) -lt "$run_seconds" ]; do
  kill -0 "$demo_pid" 2>/dev/null || fail "the $which ended during round $rounds"
  round
  rounds=$((rounds + 1))
  sample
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
[ -s "$heap" ] || fail "no heap samples"
[ -s "$rss" ] || fail "no resident memory samples"

# Each figure's growth after the settling time: the median of the slopes between every two samples
# (Theil and Sen) times the span of those samples. A few samples off the others (a state whose
# buffer the driver keeps for a while) do not move it; a leak moves every sample. Printed beside
# it, the medians of the first and the second half of the samples.
# The small blocks are judged less libX11's event queue (the eighth column; see the limits above),
# and their trend also without their largest rise from one round to the next (the ninth): a cache
# filled once moves them in one round, while a leak moves them in many. Once in a run the GL driver
# keeps about 420 kB of small blocks that it made while finishing one frame (152 blocks, most of
# 32 kB, traced with tools/heaptrace), most often in the first minute but seen at 150 s in a run
# slowed down by the load, which would take the trend past its limit.
judged=$(awk -v settle="$settle_seconds" '$1 >= settle { print $0, $3 - $7 }' "$heap" |
  awk '{ line[++n] = $0; v[n] = $8 }
       END {
         at = 0; step = 0
         for (i = 2; i <= n; i++)
           if (v[i] - v[i - 1] > step) { step = v[i] - v[i - 1]; at = i }
         for (i = 1; i <= n; i++) print line[i], v[i] - (at > 0 && i >= at ? step : 0)
       }')
read -r step_seconds step_kb < <(echo "$judged" |
  awk '$8 != $9 && !seen { seen = 1; printf "%s %.0f\n", $1, ($8 - $9) / 1024 } END { if (!seen) print "- 0" }')
samples=$(echo "$judged" | grep -c . || true)
span=$(echo "$judged" | awk 'NR == 1 { first = $1 } { last = $1 } END { print last - first }')
growth() {  # growth <column> <unit in bytes>
  echo "$judged" | awk -v c="$1" '
      { t[++n] = $1; v[n] = $c }
      END {
        for (i = 1; i < n; i++)
          for (j = i + 1; j <= n; j++)
            if (t[j] > t[i]) print (v[j] - v[i]) / (t[j] - t[i])
      }' | sort -g |
    awk -v span="$span" -v unit="$2" '{ s[++n] = $1 }
      END {
        m = n == 0 ? 0 : n % 2 ? s[(n + 1) / 2] : (s[n / 2] + s[n / 2 + 1]) / 2
        g = m * span / unit
        printf "%.0f\n", (g > -0.5 && g < 0.5 ? 0 : g)  # never "-0"
      }'
}
# The steady growth: the median over every two consecutive rounds of half what they gained (so
# that a leak in every other round counts too), times the rounds after the first.
steady() {  # steady <column> <unit in bytes>
  echo "$judged" | awk -v c="$1" -v unit="$2" '
      { v[++n] = $c }
      END {
        for (i = 1; i + 2 <= n; i++) print (v[i + 2] - v[i]) / 2
        if (n < 3) print 0
      }' | sort -g |
    awk -v rounds="$((samples - 1))" -v unit="$2" '{ s[++n] = $1 }
      END {
        m = n % 2 ? s[(n + 1) / 2] : (s[n / 2] + s[n / 2 + 1]) / 2
        g = m * rounds / unit
        printf "%.0f\n", (g > -0.5 && g < 0.5 ? 0 : g)
      }'
}
halves() {  # halves <column> <unit in bytes>: the medians of the first and the second half
  echo "$judged" | awk -v c="$1" -v unit="$2" '
      function median(from, to,    i, j, k, t, b) {
        k = 0
        for (i = from; i <= to; i++) b[++k] = v[i]
        for (i = 2; i <= k; i++) {
          t = b[i]
          for (j = i - 1; j >= 1 && b[j] > t; j--) b[j + 1] = b[j]
          b[j + 1] = t
        }
        return k == 0 ? 0 : k % 2 ? b[(k + 1) / 2] : (b[k / 2] + b[k / 2 + 1]) / 2
      }
      { v[++n] = $c }
      END { half = int(n / 2); printf "%.0f %.0f\n", median(1, half) / unit, median(n - half + 1, n) / unit }'
}
small_limit_kb=$((span * 32 / 60 > small_limit_kb ? span * 32 / 60 : small_limit_kb))
small_growth_kb=$(growth 9 1024)
small_steady_kb=$(steady 8 1024)
large_count_growth=$(growth 6 1)
large_growth_kb=$(growth 4 1024)
read -r small_first_kb small_second_kb < <(halves 8 1024)
read -r large_count_first large_count_second < <(halves 6 1)
read -r large_first_kb large_second_kb < <(halves 4 1024)
read -r first_rss_kb max_rss_kb < <(
  awk 'NR == 1 { first = $2 } $2 > max { max = $2 } END { print first, max }' "$rss")

echo "soak: $which: heap after ${settle_seconds} s, $samples samples over $span s" \
     "${SOAK_PLANTED_LEAK:+(planted leak: $SOAK_PLANTED_LEAK bytes a round)}"
echo "soak: $which: small blocks less X's event queue: medians of the halves $small_first_kb kB and $small_second_kb kB;" \
     "growth $small_growth_kb kB without the largest rise of a round ($step_kb kB at $step_seconds s)" \
     "(limit $small_limit_kb kB), steady growth $small_steady_kb kB (limit $steady_limit_kb kB)"
echo "soak: $which: large blocks: medians of the halves $large_count_first and $large_count_second" \
     "blocks, $large_first_kb kB and $large_second_kb kB; growth $large_count_growth blocks (limit" \
     "$large_count_limit), $large_growth_kb kB (limit $large_limit_kb kB)"
echo "soak: $which: anonymous resident memory: first sample $first_rss_kb kB, highest $max_rss_kb kB" \
     "(ceiling $ceiling_kb kB)"
echo "soak: heap samples (seconds:small kB:X's event queue kB:large blocks:large kB):" \
     "$(awk '{printf "%s:%.1f:%.1f:%d:%.0f ", $1, $3 / 1024, $7 / 1024, $6, $4 / 1024}' "$heap")"
echo "soak: resident samples (seconds:kB): $(awk '{printf "%s:%s ", $1, $2}' "$rss")"

failed=0
[ "$status" -eq 0 ] || { echo "soak: exit status $status, expected 0" >&2; failed=1; }
grep -qx "exiting" "$log" || { echo "soak: no \"exiting\" line" >&2; failed=1; }
if grep -q "^GL error" "$log"; then
  echo "soak: GL errors:" >&2
  grep "^GL error" "$log" | head -n 5 >&2
  failed=1
fi
[ "$samples" -ge 3 ] || { echo "soak: fewer than three samples after the settling time" >&2; failed=1; }
[ "$small_growth_kb" -lt "$small_limit_kb" ] ||
  { echo "soak: the small blocks grew by $small_growth_kb kB" >&2; failed=1; }
[ "$small_steady_kb" -lt "$steady_limit_kb" ] ||
  { echo "soak: the small blocks grew steadily by $small_steady_kb kB" >&2; failed=1; }
[ "$large_count_growth" -lt "$large_count_limit" ] ||
  { echo "soak: the large blocks grew by $large_count_growth" >&2; failed=1; }
[ "$large_growth_kb" -lt "$large_limit_kb" ] ||
  { echo "soak: the large blocks grew by $large_growth_kb kB" >&2; failed=1; }
[ "$max_rss_kb" -lt "$ceiling_kb" ] ||
  { echo "soak: the resident size reached $max_rss_kb kB" >&2; failed=1; }
[ "$failed" -eq 0 ] || fail "see above"
echo "soak: $which passed"
rm -rf "$work"
