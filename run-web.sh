#!/bin/sh
# Builds the lab and the demonstration for the browser into build-web/site and serves that folder
# at http://127.0.0.1:8000/ (PORT overrides the port). With --build it only builds.
# Installs what it needs first (tools/setup.sh web: Debian's emscripten, chromium, ...).
set -eu
cd "$(dirname "$0")"
build=${BUILD_WEB_DIR:-build-web}
port=${PORT:-8000}
only_build=0
case "${1:-}" in
  --build) only_build=1 ;;
  "") ;;
  *) echo "usage: $0 [--build]" >&2; exit 2 ;;
esac

# What is missing comes from Debian (and the test tools from the lock file); at once when nothing is.
tools/setup.sh web
# Debian's emcc finds its node modules there.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

if [ ! -f "$build/CMakeCache.txt" ]; then
  emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-O2
fi
cmake --build "$build" -j2

if [ "$only_build" = 1 ]; then
  exit 0
fi
echo "Serving the lab and the demonstration at http://127.0.0.1:$port/ (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$build/site"
