#!/usr/bin/env bash
# Builds the script engine's libFuzzer target with clang (AddressSanitizer,
# UndefinedBehaviorSanitizer) in build-fuzz-chai and runs it on the seed corpus
# for a bounded time: tools/fuzz.sh [seconds] [extra libFuzzer options...].
# New inputs go to build-fuzz-chai/corpus, findings to build-fuzz-chai/findings.
# The run starts from a fixed seed (KESTRIN_FUZZ_SEED, default 1; 0 takes one
# from the clock), so a CI run repeats the start of a longer run by hand.
# KESTRIN_FUZZ_BUILD_ONLY=1 builds the target and runs nothing (tools/test.sh
# builds it beside other parts and runs it later).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-45}
shift || true
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link -fno-omit-frame-pointer"
# Line tables (-gline-tables-only) are all a finding's stack needs.
CC=clang CXX=clang++ cmake -S . -B build-fuzz-chai -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" \
  -DKESTRIN_CHAI_FUZZ=ON -DKESTRIN_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build build-fuzz-chai -j "${KESTRIN_JOBS:-2}" --target chai_fuzz
[ "${KESTRIN_FUZZ_BUILD_ONLY:-0}" != 1 ] || exit 0
mkdir -p build-fuzz-chai/corpus build-fuzz-chai/findings
# The engine bounds every run itself (steps, time, memory); libFuzzer's own
# limits catch what slips past them.
exec build-fuzz-chai/tests/fuzz/chai_fuzz build-fuzz-chai/corpus tests/fuzz/corpus \
  -dict=tests/fuzz/chai.dict -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -max_total_time="$seconds" -seed="${KESTRIN_FUZZ_SEED:-1}" -artifact_prefix=build-fuzz-chai/findings/ -print_final_stats=1 "$@"
