#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test: the Linux
# build with its test suites, and the Windows library cross-built, checked,
# packaged and run under Wine (tools/windows/run.sh; KESTRIN_SKIP_WINDOWS=1
# leaves that out); then the script engine's tests under AddressSanitizer and
# UndefinedBehaviorSanitizer and its fuzz target for a bounded time
# (KESTRIN_FUZZ_SECONDS, 45 by default).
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
KESTRIN_JOBS="$jobs" bash tools/sanitize.sh
KESTRIN_JOBS="$jobs" bash tools/fuzz.sh "${KESTRIN_FUZZ_SECONDS:-45}"
