#!/usr/bin/env bash
# Builds the script engine and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan and runs them; any report fails.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${KESTRIN_JOBS:-$(nproc)}
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# -O1 keeps the instrumented build quick to compile and still fast to run.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRIN_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
targets=$(cd tests/chai && ls test_*.cpp | sed 's/^/chai_/; s/\.cpp$//')
cmake --build build-asan -j "$jobs" --target $targets
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -R '^chai_'
