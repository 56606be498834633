#!/usr/bin/env bash
# Installs the Debian packages one use of the project needs, when missing.
# Usage: tools/setup.sh [demo|test|ci|web]
#   demo  build and run the programs
#   test  also build and run the test suite (and the benchmarks)
#   ci    also what only the CI script uses: clang with its sanitizer and fuzzer runtimes, and the
#         static analysers
#   web   build the programs for the browser and run their browser tests: emscripten, chromium,
#         node's npm (Debian's only where there is no npm command: a node from elsewhere brings its
#         own), then the test tools from web/package-lock.json
set -euo pipefail

demo_packages=(cmake make g++ freeglut3-dev libglu1-mesa-dev libgl-dev libx11-dev)
demo_packages+=(libboost-dev libboost-math-dev libcli11-dev libpng-dev libtomlplusplus-dev)
# xvfb to help2man: a virtual X server and the tools the end-to-end and package tests call;
# FreeType and DejaVu Sans for the glyph baker, which the tests run to check dat/lab-glyphs.bin.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev libtinyobjloader-dev
               xvfb xauth xdotool x11-apps x11-utils
               librsvg2-bin assimp-testmodels help2man dpkg-dev file
               libfreetype-dev fonts-dejavu-core)
ci_packages=(clang libclang-rt-14-dev clang-tidy cppcheck)
# cmake to python3: the browser build (header-only Boost, CLI11 and toml++ from the machine) and the
# server run-web.sh starts.
web_packages=(cmake make libboost-dev libboost-math-dev libcli11-dev libtomlplusplus-dev emscripten chromium python3)

set_name=${1:-demo}
wanted=("${demo_packages[@]}")
case "$set_name" in
  demo) ;;
  test) wanted+=("${test_packages[@]}") ;;
  ci) wanted+=("${test_packages[@]}" "${ci_packages[@]}") ;;
  web)
    wanted=("${web_packages[@]}")
    command -v npm >/dev/null || wanted+=(npm) ;;
  *)
    echo "tools/setup.sh: unknown set '$set_name' (demo, test, ci or web)" >&2
    exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ "$set_name" = web ]; then
  # The browser tests' node packages, exactly as locked; again only when the lock file changed.
  # puppeteer-core downloads no browser: the tests drive Debian's chromium.
  web="$(dirname "$0")/../web"
  stamp="$web/node_modules/.installed-package-lock.json"
  if ! cmp -s "$web/package-lock.json" "$stamp"; then
    (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$web/package-lock.json" "$stamp"
  fi
fi
