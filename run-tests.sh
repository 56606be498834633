#!/usr/bin/env bash
# Sets up what is missing, builds, and runs the whole test suite under a virtual X server.
# BUILD_DIR and CMAKE_ARGS select another build (the CI's sanitizer run uses them).
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh test
case " ${CMAKE_ARGS:-} " in
  *" -DPENDULUM_WEB_TESTS=OFF "*) ;;
  *) tools/setup.sh web ;;  # the browser build and headless Chromium for the `web` tests
esac
build=${BUILD_DIR:-build}
# shellcheck disable=SC2086
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENDULUM_TESTS=ON ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)"
# -noreset: the server would otherwise reset whenever its last client leaves, and a demo that
# starts in that moment finds no display.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --test-dir "$build" --output-on-failure
