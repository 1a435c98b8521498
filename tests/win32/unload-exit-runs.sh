#!/usr/bin/env bash
# Starts the task gate's test program as a child that loads the library,
# awaits a task (so that the pool keeps a waiting thread), unloads it and
# ends its process at once (--unload-exit), RUNS times, each start run and
# checked as the test runner runs a program (wine-test.sh: its exit code,
# and the faults Wine reports or swallows). The starts are made from here,
# not from a Windows parent: under Wine a parent reads a child that the
# system ended with a signal (a page fault Wine does not handle) as exit
# code 0, while here it is 128 plus the signal's number.
#   unload-exit-runs.sh WINE_TEST WINE PROGRAM RUNS
set -uo pipefail
wine_test=$1
wine=$2
program=$3
runs=$4
failed=0
for ((i = 1; i <= runs; ++i)); do
  rc=0
  # A run takes a second or two; one that hangs at its end fails.
  out=$(timeout 60 bash "$wine_test" "$wine" "$program" --unload-exit 2>&1) || rc=$?
  if ((rc != 0)); then
    failed=$((failed + 1))
    echo "run $i ended with exit code $rc$( ((rc == 124)) && echo ' (hung at its end)'):"
    printf '%s\n' "$out" | tail -n 20
  fi
done
echo "$((runs - failed)) of $runs processes unloaded the library and ended cleanly"
((failed == 0))
