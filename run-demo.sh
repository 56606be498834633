#!/usr/bin/env bash
# Sets up what is missing, builds, and runs the demonstration from the project root.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh demo
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENDULUM_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target pendulum-demo
exec ./build/engine/pendulum-demo "$@"
