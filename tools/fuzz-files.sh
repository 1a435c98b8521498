#!/usr/bin/env bash
# Builds the file readers' fuzz targets (fuzz/files/, clang with libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer) into BUILD and runs each
# for SECONDS on a copy of its seed corpus; fails on any finding.
#   tools/fuzz-files.sh [SECONDS per target, default 20] [BUILD, default build-fuzz]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
build=${2:-build-fuzz}
tinyxml2=$(bash tools/windows/fetch-tinyxml2.sh "$build/_deps/tinyxml2")
cmake -S fuzz/files -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DKESTRIN_TINYXML2_SOURCE_DIR="$tinyxml2" >/dev/null
cmake --build "$build" -j 4
# target name -> seed corpus folder under fuzz/files/corpus/
targets=("fuzz_map_reader map")
for entry in "${targets[@]}"; do
  read -r target corpus <<<"$entry"
  work="$build/corpus/$corpus"
  mkdir -p "$work" "$build/findings/$target"
  cp -n fuzz/files/corpus/"$corpus"/* "$work"/ 2>/dev/null || true
  echo "== $target for ${seconds}s"
  "$build/$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
    -artifact_prefix="$build/findings/$target/" "$work" fuzz/files/corpus/"$corpus"
done
