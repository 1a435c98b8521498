#!/usr/bin/env bash
# Instructions each engine workload takes (bench/chai/bench_workloads.cpp),
# counted by callgrind over one run of its script: only the engine's eval is
# counted, not the engine's making or the benchmark library. Counts do not
# depend on the machine's speed or load, so two builds are compared by them.
#   tools/callgrind-workloads.sh BUILD_DIR [REGEX]  -> "workload instructions" lines
set -euo pipefail
build=${1:?usage: callgrind-workloads.sh BUILD_DIR [REGEX]}
filter=${2:-.}
bin="$build/bench/chai/chai_bench_workloads"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for w in $("$bin" --benchmark_list_tests --benchmark_filter="$filter"); do
  valgrind --tool=callgrind --callgrind-out-file="$out/$w" \
    --toggle-collect='chai::ChaiScript::eval*' "$bin" --benchmark_filter="^$w\$" \
    --benchmark_min_time=0.000001 >/dev/null 2>&1
  echo "$w $(sed -n 's/^summary: //p' "$out/$w")"
done
