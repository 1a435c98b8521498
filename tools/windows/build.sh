#!/usr/bin/env bash
# Cross-builds the Windows library, the stand-in script hook and its host
# program with mingw-w64 into BUILD (default build-win/), compiling tinyxml2
# from Debian's source. Only the targets the package and the smoke test need
# are built.
#   tools/windows/build.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-win}
tinyxml2=$(bash tools/windows/fetch-tinyxml2.sh "$build/_deps/tinyxml2")
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DKESTRIN_BUILD_TESTS=OFF -DKESTRIN_BUILD_BENCH=OFF \
  -DKESTRIN_TINYXML2_SOURCE_DIR="$tinyxml2" >/dev/null
cmake --build "$build" -j "$(nproc)" --target kestrin_windows ScriptHookRDR2 ScriptHookRDR2-partial kestrin-winhost
