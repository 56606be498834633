#!/usr/bin/env bash
# Installs the Debian packages the demo (and, with "test", the test suite) needs, when missing.
# Usage: tools/setup.sh [demo|test]
set -euo pipefail

demo_packages=(cmake make g++ freeglut3-dev libglu1-mesa-dev libgl-dev libx11-dev)
demo_packages+=(libboost-dev libboost-math-dev libcli11-dev libpng-dev)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev libtinyobjloader-dev
               clang libclang-rt-14-dev clang-tidy cppcheck xvfb xauth xdotool x11-apps x11-utils
               librsvg2-bin assimp-testmodels help2man dpkg-dev file)

wanted=("${demo_packages[@]}")
[ "${1:-demo}" = test ] && wanted+=("${test_packages[@]}")

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
