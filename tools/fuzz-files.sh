#!/usr/bin/env bash
# Builds the fuzz targets of the data-file readers (fuzz/files/, standing on
# the formats layer alone) with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for SECONDS (default 20) from the
# seed corpus in the repository. Fails on the first finding; the input that
# caused it is kept in BUILD/artifacts/.
# The runs start from a fixed seed (KESTRIN_FUZZ_SEED, default 1) so that a
# run in CI repeats the start of one that was run longer by hand; set it to 0
# for a seed from the clock. KESTRIN_FUZZ_BUILD_ONLY=1 builds the targets and
# runs nothing (tools/test.sh builds them beside other parts and runs them
# later).
#   tools/fuzz-files.sh [SECONDS] [BUILD]     (BUILD defaults to build-fuzz/)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
build=${2:-build-fuzz}

# Line tables (-gline-tables-only) are all a finding's stack needs.
CXX=${CXX_FUZZ:-clang++} cmake -S fuzz/files -B "$build" -G Ninja \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" >/dev/null
targets=(fuzz_settings fuzz_catalogues fuzz_numbers fuzz_maps)
# A target that no longer compiles must fail the run, not leave the binary of
# an earlier build to be fuzzed: the old binaries go first, and the build's
# own status decides (its output is kept whole in a log, shown on failure).
for target in "${targets[@]}"; do rm -f "$build/$target"; done
if ! cmake --build "$build" -j "${KESTRIN_JOBS:-4}" >"$build/build.log" 2>&1; then
  grep -vE "^\[[0-9]+/[0-9]+\]" "$build/build.log" | tail -n 60
  echo "!! the fuzz targets do not build (see $build/build.log)"
  exit 1
fi
for target in "${targets[@]}"; do
  [ -x "$build/$target" ] || { echo "!! $build/$target was not built"; exit 1; }
done
[ "${KESTRIN_FUZZ_BUILD_ONLY:-0}" != 1 ] || exit 0

mkdir -p "$build/artifacts"
status=0
for target in "${targets[@]}"; do
  seeds=fuzz/files/corpus/${target#fuzz_}
  # The runs grow a corpus of their own; the repository keeps only the seeds.
  work="$build/corpus/${target#fuzz_}"
  mkdir -p "$work"
  log="$build/$target.log"
  # A whole map with every kind of element is longer than the other files.
  max_len=4096
  [ "$target" = fuzz_maps ] && max_len=16384
  echo "== $target for ${seconds}s"
  if ! "$build/$target" "$work" "$seeds" -max_total_time="$seconds" -max_len="$max_len" \
      -timeout=10 -rss_limit_mb=2048 -seed="${KESTRIN_FUZZ_SEED:-1}" \
      -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1 >"$log" 2>&1; then
    echo "!! $target found a fault (see $log and $build/artifacts/)"
    tail -n 40 "$log"
    status=1
    continue
  fi
  grep -E "stat::number_of_executed_units|Done [0-9]+ runs" "$log" | tail -n 2 || true
done
exit $status
