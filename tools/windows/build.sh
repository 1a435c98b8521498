#!/usr/bin/env bash
# Cross-builds the Windows library, the stand-in script hook and its host
# program, and the engine's test program (chai_tests, run under Wine by
# tools/windows/test.sh), with mingw-w64 into BUILD (default build-win/),
# compiling tinyxml2 from Debian's source and GoogleTest from Debian's
# /usr/src/googletest. Only the targets the package, the smoke test and the
# tests need are built.
#   tools/windows/build.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-win}
tinyxml2=$(bash tools/windows/fetch-tinyxml2.sh "$build/_deps/tinyxml2")
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DKESTRIN_BUILD_TESTS=ON -DKESTRIN_BUILD_BENCH=OFF \
  -DKESTRIN_GTEST_SOURCE_DIR=/usr/src/googletest \
  -DKESTRIN_TINYXML2_SOURCE_DIR="$tinyxml2" >/dev/null
cmake --build "$build" -j "${KESTRIN_JOBS:-$(nproc)}" --target kestrin_windows ScriptHookRDR2 \
  ScriptHookRDR2-partial kestrin-winhost chai_tests win32_saving win32_task_gate win32_engine_handles \
  win32_thread_layer win32_thread_layer_unload win32_crash_at_start
