#!/usr/bin/env bash
# Static analysis of the project's own code (tests, benchmarks and fuzz targets excluded):
#   clang-tidy: bugprone-*, performance-*, clang-analyzer-* (less three checks that only flag
#     the GL API's int/float parameter style and paired int arguments);
#   cppcheck: warning, performance, portability (less useInitializationList: constructors keep
#     their documented order of steps).
# The browser build's implementations (the web/ folders, with JavaScript inside C++ macros) are
# left out: neither tool reads the toolchain's headers.
# Exits non-zero on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-analyze}

# (git's patterns match across folders: lab/*.cpp takes every layer of the lab)
mapfile -t sources < <(git ls-files 'glm/*.cpp' 'scene/*.cpp' 'engine/*.cpp' 'engine/**/*.cpp' \
                                     'objects/*.cpp' 'pendulum/*.cpp' 'chart/*.cpp' 'overlay/*.cpp' 'output/*.cpp' \
                                     'study/*.cpp' 'lab/*.cpp' 'tools/**/*.cpp' | grep -v '/web/')

cmake -S . -B "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_CXX_COMPILER=clang++ \
  -DPENDULUM_TESTS=OFF >/dev/null
checks='-*,bugprone-*,performance-*,clang-analyzer-*'
checks+=',-bugprone-easily-swappable-parameters,-bugprone-narrowing-conversions'
checks+=',-bugprone-implicit-widening-of-multiplication-result'
run-clang-tidy -p "$build" -quiet -checks="$checks" "${sources[@]}" > "$build/clang-tidy.log" 2>&1 \
  || true
if grep -qE 'warning:|error:' "$build/clang-tidy.log"; then
  grep -E 'warning:|error:' -A3 "$build/clang-tidy.log"
  exit 1
fi
echo "clang-tidy: clean (${#sources[@]} files)"

cppcheck --quiet --enable=warning,performance,portability --std=c++17 --inline-suppr \
  --error-exitcode=1 -I . --suppress=missingIncludeSystem --suppress=useInitializationList \
  -i glm/web -i engine/platform/web -i lab/app/web -i lab/platform/web -i output/web \
  glm scene engine objects pendulum chart overlay output study lab tools
echo "cppcheck: clean"
