#!/usr/bin/env bash
# The lab's frame in headless Chromium against the desktop lab's frame of the same view, in one
# run on this machine: the desktop benchmark (lab_frame_bench, Mesa's software driver under Xvfb)
# before and after the browser's (bench/web/lab-frame.js, SwiftShader), and the ratio to their
# mean; beside it the ratio of CPU time per frame, which other work on the machine sways less.
# Builds what it runs first: BUILD_DIR (default build-perf) and BUILD_WEB_DIR (default build-web).
# --rounds=N runs the browser N times, each between two desktop runs, and adds every round's
# ratios and their medians: one round swings by several tenths with the other work on a shared
# machine. Other arguments go to bench/web/lab-frame.js (--seconds=N, --planar, --no-blur,
# --calls).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-perf}
web=${BUILD_WEB_DIR:-build-web}
rounds=1
pass=()
for arg in "$@"; do
  case $arg in
    --rounds=*) rounds=${arg#--rounds=} ;;
    *) pass+=("$arg") ;;
  esac
done
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "--rounds takes a whole number from 1" >&2; exit 2; }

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
native native0 || { echo "the desktop benchmark failed" >&2; exit 1; }
for ((i = 1; i <= rounds; i++)); do
  node bench/web/lab-frame.js "$web/site" "${pass[@]}" >"$out/web$i.json"
  native "native$i" || { echo "the desktop benchmark failed" >&2; exit 1; }
done
# The first round's figures as one run gives them; with more rounds, each round's and the medians.
node -e '
const fs = require("fs");
const [dir, rounds] = [process.argv[1], Number(process.argv[2])];
const read = (name) => JSON.parse(fs.readFileSync(`${dir}/${name}.json`));
const ms = (j) => j.benchmarks[0].median_ms;
const cpu = (j) => j.benchmarks[0].cpu_ms;
const round = (i) => {
  const web = read(`web${i}`), before = read(`native${i - 1}`), after = read(`native${i}`);
  web.nativeMedianMs = [Number(ms(before).toFixed(1)), Number(ms(after).toFixed(1))];
  web.ratio = Number((web.frameIntervalMedianMs / ((ms(before) + ms(after)) / 2)).toFixed(2));
  // The work of a frame, whatever else the machine runs: all the processes of the browser
  // against the whole process of the desktop benchmark (the threads of the driver included).
  web.nativeCpuMsPerFrame = [Number(cpu(before).toFixed(1)), Number(cpu(after).toFixed(1))];
  web.cpuRatio = Number((web.cpuMsPerFrame / ((cpu(before) + cpu(after)) / 2)).toFixed(2));
  return web;
};
const median = (a) => {
  const b = a.slice().sort((x, y) => x - y), m = b.length >> 1;
  return b.length % 2 ? b[m] : (b[m - 1] + b[m]) / 2;
};
const all = Array.from({ length: rounds }, (_, i) => round(i + 1));
const result = all[0];
if (rounds > 1) {
  result.rounds = all.map((r) => ({ browserMs: r.frameIntervalMedianMs,
    nativeMs: r.nativeMedianMs, ratio: r.ratio, cpuRatio: r.cpuRatio }));
  result.ratioMedian = Number(median(all.map((r) => r.ratio)).toFixed(2));
  result.cpuRatioMedian = Number(median(all.map((r) => r.cpuRatio)).toFixed(2));
}
console.log(JSON.stringify(result, null, 1));
' "$out" "$rounds"
