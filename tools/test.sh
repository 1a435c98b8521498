#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test: the Linux
# build with its test suites, and the Windows library cross-built, checked,
# packaged and run under Wine with the engine's test suites cross-built and
# run under Wine beside it (tools/windows/run.sh; KESTRIN_SKIP_WINDOWS=1
# leaves that out); then every test suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, the threaded ones (keys from another thread,
# light-loading tasks, the soak test) under ThreadSanitizer (tools/sanitize.sh;
# KESTRIN_SKIP_SANITIZE=1 leaves that out), and the fuzz targets for a bounded time: the
# data-file readers (KESTRIN_FUZZ_SECONDS per target, default 15) and the
# script engine (KESTRIN_CHAI_FUZZ_SECONDS, default 45); 0 leaves either out.
# Every benchmark program also runs once, briefly (tools/bench-smoke.sh; no
# timing is checked). Any failure or fuzz finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc)
# How long the run has taken so far, after each part.
elapsed() { echo "-- $1 done after $SECONDS s"; }
if [ "${KESTRIN_SKIP_WINDOWS:-0}" != 1 ]; then
  bash tools/windows/run.sh build-win
  elapsed "Windows build and smoke test"
fi
# Line tables only (-g1): enough for a failing test's stack, and the build
# takes a third less time than with full debug information.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
elapsed "Linux build and tests"
# Every benchmark program runs each of its cases once, briefly: a smoke run
# that fails on a crash or an error the program reports, never on timing.
bash tools/bench-smoke.sh build
elapsed "benchmark smoke run"
if [ "${KESTRIN_SKIP_SANITIZE:-0}" != 1 ]; then
  KESTRIN_JOBS="$jobs" bash tools/sanitize.sh
  elapsed "sanitizer builds and tests"
fi
fuzz_seconds=${KESTRIN_FUZZ_SECONDS:-15}
if [ "$fuzz_seconds" != 0 ]; then
  bash tools/fuzz-files.sh "$fuzz_seconds"
  elapsed "data-file fuzzing"
fi
chai_fuzz_seconds=${KESTRIN_CHAI_FUZZ_SECONDS:-45}
if [ "$chai_fuzz_seconds" != 0 ]; then
  KESTRIN_JOBS="$jobs" bash tools/fuzz.sh "$chai_fuzz_seconds"
  elapsed "script engine fuzzing"
fi
