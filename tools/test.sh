#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test: the Linux
# build with its test suites, and the Windows library cross-built, checked,
# packaged and run under Wine (tools/windows/run.sh; KESTRIN_SKIP_WINDOWS=1
# leaves that out), and the data-file readers fuzzed for a bounded time
# (KESTRIN_FUZZ_SECONDS per target, default 15: about a minute for the four;
# 0 leaves that out), and the test suites built and run with AddressSanitizer,
# UndefinedBehaviorSanitizer and (the threaded ones) ThreadSanitizer
# (tools/sanitize.sh; KESTRIN_SKIP_SANITIZE=1 leaves that out). Any failure,
# fuzz finding or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc)
if [ "${KESTRIN_SKIP_WINDOWS:-0}" != 1 ]; then
  bash tools/windows/run.sh build-win
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
fuzz_seconds=${KESTRIN_FUZZ_SECONDS:-15}
if [ "$fuzz_seconds" != 0 ]; then
  bash tools/fuzz-files.sh "$fuzz_seconds"
fi
if [ "${KESTRIN_SKIP_SANITIZE:-0}" != 1 ]; then
  bash tools/sanitize.sh "$jobs"
fi
