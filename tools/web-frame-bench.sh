#!/usr/bin/env bash
# The lab's frame in headless Chromium against the desktop lab's frame of the same view, in one
# run on this machine: the desktop benchmark (lab_frame_bench, Mesa's software driver under Xvfb)
# before and after the browser's (bench/web/lab-frame.js, SwiftShader), and the ratio to their
# mean; beside it the ratio of CPU time per frame, which other work on the machine sways less.
# Builds what it runs first: BUILD_DIR (default build-perf) and BUILD_WEB_DIR (default build-web).
# Arguments go to bench/web/lab-frame.js (--seconds=N, --planar, --no-blur, --calls).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-perf}
web=${BUILD_WEB_DIR:-build-web}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENDULUM_BENCH=ON -DPENDULUM_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target lab_frame_bench >/dev/null
BUILD_WEB_DIR="$web" ./run-web.sh --build >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# xvfb-run -a can lose the race for a display number to another X server starting: tried again.
native() {
  for _ in 1 2 3; do
    xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/frame/lab_frame_bench" \
      --benchmark_filter=lab_all_methods_stencil_blur/ \
      --benchmark_out="$out/$1.json" --benchmark_out_format=json >"$out/$1.log" 2>&1 && return 0
    sleep 1
  done
  cat "$out/$1.log" >&2
  return 1
}
native before || { echo "the desktop benchmark failed" >&2; exit 1; }
node bench/web/lab-frame.js "$web/site" "$@" >"$out/web.json"
native after || { echo "the desktop benchmark failed" >&2; exit 1; }
node -e '
const fs = require("fs");
const [web, before, after] = process.argv.slice(1).map((f) => JSON.parse(fs.readFileSync(f)));
const ms = (j) => j.benchmarks[0].median_ms;
const nativeMs = (ms(before) + ms(after)) / 2;
const cpu = (j) => j.benchmarks[0].cpu_ms;
web.nativeMedianMs = [Number(ms(before).toFixed(1)), Number(ms(after).toFixed(1))];
web.ratio = Number((web.frameIntervalMedianMs / nativeMs).toFixed(2));
// The work of a frame, whatever else the machine runs: all the processes of the browser against
// the whole process of the desktop benchmark (the threads of the driver included).
web.nativeCpuMsPerFrame = [Number(cpu(before).toFixed(1)), Number(cpu(after).toFixed(1))];
web.cpuRatio = Number((web.cpuMsPerFrame / ((cpu(before) + cpu(after)) / 2)).toFixed(2));
console.log(JSON.stringify(web, null, 1));
' "$out/web.json" "$out/before.json" "$out/after.json"
