#!/usr/bin/env bash
# Retakes the lab's kept pictures (tests/lab/pictures/*.png), which lab_pictures_gl_tests compares
# the lab's drawing with pixel for pixel. Run it when a change is meant to change what the lab
# shows, look at the new pictures, and commit them with the change.
#
# Usage: tools/lab-picture-baselines.sh [CASE ...]     BUILD_DIR selects the build (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake --build "$build" -j"$(nproc)" --target lab_pictures_gl_tests >/dev/null
taker="$build/tests/lab/lab_pictures_gl_tests"
if [ $# -eq 0 ]; then
  mapfile -t cases < <("$taker" --list)
else
  cases=("$@")
fi
mkdir -p tests/lab/pictures
for name in "${cases[@]}"; do
  xvfb-run -a -s "-screen 0 1920x1200x24 -noreset" "$taker" --take "$name" "tests/lab/pictures/$name.png"
  echo "tests/lab/pictures/$name.png"
done
