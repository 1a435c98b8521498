#!/usr/bin/env bash
# Runs every Google Benchmark program of a build (the engine's chai_bench*
# programs too) once, each case for the shortest time the library allows, so
# that a benchmark that crashes, no longer builds its scene or reports an
# error (SkipWithError) fails CI. No
# timing is looked at: the numbers of a smoke run on a busy machine mean
# nothing. KESTRIN_BENCH_SMOKE=1 tells the programs so: the scenes that
# load the whole machine or repeat a run thousands of times do a small
# share of it (bench/SmokeRun.h), and leave the cores to the parts beside.
#   tools/bench-smoke.sh [BUILD]      (BUILD defaults to build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
mapfile -t programs < <(find "$build/bench" -type f -name '*bench*' ! -name '*.smoke.*' ! -path '*/CMakeFiles/*' -perm -u+x | sort)
if ((${#programs[@]} == 0)); then
  echo "!! no benchmark programs under $build/bench (built with KESTRIN_BUILD_BENCH=OFF?)"
  exit 1
fi
export KESTRIN_BENCH_SMOKE=1
status=0
for program in "${programs[@]}"; do
  log="$program.smoke.json"
  echo "== $(basename "$program")"
  # About one iteration per case (a millisecond of minimum time), JSON out
  # so that a case ended by SkipWithError can be told apart.
  if ! "$program" --benchmark_min_time=0.001 --benchmark_repetitions=1 \
      --benchmark_format=json --benchmark_out="$log" --benchmark_out_format=json >/dev/null 2>"$program.smoke.err"; then
    echo "!! $(basename "$program") failed"
    tail -n 40 "$program.smoke.err"
    status=1
    continue
  fi
  if grep -q '"error_occurred": true' "$log"; then
    echo "!! $(basename "$program") reported an error:"
    grep -E '"(name|error_message)"' "$log" | grep -B1 error_message || true
    status=1
  fi
done
exit $status
