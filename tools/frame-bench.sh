#!/usr/bin/env bash
# Builds and runs the frame cost benchmark (or the start-up breakdown) under a virtual X server
# from the project root. Arguments go to the benchmark, for example
#   tools/frame-bench.sh --benchmark_filter=600x600
#   tools/frame-bench.sh --snapshots=/tmp/frames      screenshots of every configuration
#   FRAME_TOOL=startup_breakdown tools/frame-bench.sh
# BUILD_DIR selects the build (default build-perf).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-perf}
tool=${FRAME_TOOL:-frame_bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENDULUM_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target "$tool" >/dev/null
# a screen large enough for the lab's 1920 x 1080 window
exec xvfb-run -a -s "-screen 0 1920x1200x24" "$build/bench/frame/$tool" "$@"
