#!/usr/bin/env bash
# Starts the task gate's test program as a child that loads the library,
# awaits a task (so that the pool keeps a waiting thread), unloads it and
# ends its process at once (--unload-exit), RUNS times in all, in LOOPS
# loops side by side (by default 8), so that the machine is loaded as a
# game's is and a process's end now and then meets the thread the unload
# ended still leaving. Each start is run and checked as the test runner runs
# a program (wine-test.sh: its exit code, and the faults Wine reports or
# swallows). The starts are made from here, not from a Windows parent: under
# Wine a parent reads a child that the system ended with a signal (a page
# fault Wine does not handle, or Wine's SIGKILL of a process whose end hangs)
# as exit code 0, while here it is 128 plus the signal's number.
#   unload-exit-runs.sh WINE_TEST WINE PROGRAM RUNS [LOOPS]
set -uo pipefail
wine_test=$1
wine=$2
program=$3
runs=$4
loops=${5:-8}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One loop: its share of the runs; each failed run leaves a file.
run_loop() {
  local loop=$1 count=$2 i rc out
  for ((i = 1; i <= count; ++i)); do
    rc=0
    # A run takes a second or two at most; one that hangs at its end fails.
    out=$(timeout 60 bash "$wine_test" "$wine" "$program" --unload-exit 2>&1) || rc=$?
    if ((rc != 0)); then
      {
        echo "loop $loop, run $i ended with exit code $rc$( ((rc == 124)) && echo ' (hung at its end)'):"
        printf '%s\n' "$out" | tail -n 20
      } >"$work/failed.$loop.$i"
    fi
  done
}

for ((l = 0; l < loops; ++l)); do
  run_loop "$l" $(((runs + loops - 1 - l) / loops)) &
done
wait
failed=$(find "$work" -name 'failed.*' | wc -l)
cat "$work"/failed.* 2>/dev/null
echo "$((runs - failed)) of $runs processes unloaded the library and ended cleanly ($loops side by side)"
((failed == 0))
