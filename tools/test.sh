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
#
# Parts that do not keep every core busy run beside others, each with its
# output in build-logs/PART.log: the Windows part (mostly Wine processes
# starting and waiting) beside the Linux build and tests, the benchmarks'
# smoke run (one program at a time) and the sanitizers' builds beside the
# Linux tests, the fuzz targets' builds beside the sanitizers' tests (as
# are the ThreadSanitizer tests beside the AddressSanitizer ones), and the
# two fuzz runs (one process each) beside each other. Builds beside
# others run at a lower priority, so that they take only the cores the
# others leave idle. When such a part ends, its log is shown (without the build's
# progress lines) with the time it ended; a part that failed ends the run.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)
# How long the run has taken so far, after each part.
elapsed() { echo "-- $1 done after $(($(date +%s) - started)) s"; }

# The parts running beside the others, by key: title and process id.
declare -A part_title=() part_pid=()
# start_part [--low] TITLE KEY COMMAND... runs COMMAND in the background, its
# output in build-logs/KEY.log; the time it ends goes to build-logs/KEY.end.
# With --low it runs at a lower priority: it takes the cores the others leave
# idle without slowing them. Each part is a process group of its own
# (started with job control on), stopped whole if the run ends early; the
# steps in the foreground stay in the run's own group.
start_part() {
  local low=0
  [ "$1" != --low ] || { low=1; shift; }
  local title=$1 key=$2
  shift 2
  mkdir -p build-logs
  rm -f "build-logs/$key.end"
  set -m
  (
    set +e
    set +m
    ((low == 0)) || renice -n 10 "$BASHPID" >/dev/null
    "$@" </dev/null >"build-logs/$key.log" 2>&1
    rc=$?
    date +%s >"build-logs/$key.end"
    exit $rc
  ) &
  part_pid[$key]=$!
  set +m
  part_title[$key]=$title
}
# finish_part KEY waits for the part and shows its log without the build's
# progress lines (nothing when it was finished already). A part that failed
# ends the run, as a step in the foreground does.
finish_part() {
  local key=$1 rc=0
  [ -n "${part_pid[$key]:-}" ] || return 0 # finished already
  wait "${part_pid[$key]}" || rc=$?
  unset "part_pid[$key]"
  echo "== ${part_title[$key]} (build-logs/$key.log)"
  grep -vE '^\[[0-9]+/[0-9]+\] ' "build-logs/$key.log" || true
  if ((rc)); then
    echo "!! ${part_title[$key]} failed (exit $rc)"
    exit 1
  fi
  echo "-- ${part_title[$key]} done after $(($(cat "build-logs/$key.end") - started)) s"
}
# Finishes the parts that have ended by now, so that each is reported (and
# a failure ends the run) soon after it ends.
finish_ended_parts() {
  local key
  for key in "${!part_pid[@]}"; do
    [ ! -f "build-logs/$key.end" ] || finish_part "$key"
  done
}
# A run that ends early stops the parts still running.
stop_parts() {
  local key
  for key in "${!part_pid[@]}"; do
    kill -- "-${part_pid[$key]}" 2>/dev/null || true
    echo "!! stopped: ${part_title[$key]} (its output so far: build-logs/$key.log)"
  done
}
trap stop_parts EXIT

bash tools/install-deps.sh
windows=$([ "${KESTRIN_SKIP_WINDOWS:-0}" = 1 ] && echo 0 || echo 1)
sanitize=$([ "${KESTRIN_SKIP_SANITIZE:-0}" = 1 ] && echo 0 || echo 1)
fuzz_seconds=${KESTRIN_FUZZ_SECONDS:-15}
chai_fuzz_seconds=${KESTRIN_CHAI_FUZZ_SECONDS:-45}
# Both installs before anything runs beside anything: one apt at a time.
((windows)) && bash tools/windows/install-deps.sh
jobs=$(nproc)
export KESTRIN_JOBS=$jobs

((windows)) && start_part "Windows build and smoke test" windows bash tools/windows/run.sh build-win

# Line tables only (-g1): enough for a failing test's stack, and the build
# takes a third less time than with full debug information. The build runs
# at a lower priority than the Windows part beside it, whose tests under
# Wine then run as fast as they would alone.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
nice -n 10 cmake --build build -j "$jobs"
finish_ended_parts
# Every benchmark program runs each of its cases once, briefly: a smoke run
# that fails on a crash or an error the program reports, never on timing.
# One program at a time, at the tests' priority: it ends with them, rather
# than being left to run alone on one core after them.
start_part "benchmark smoke run" bench bash tools/bench-smoke.sh build
# The sanitizers' builds run beside the Linux tests at a lower priority:
# they take the cores the tests leave idle (tests waiting for threads,
# processes and the clock, the last long tests), and their tests run after.
((sanitize)) && start_part --low "sanitizer builds" sanitize-build \
  env KESTRIN_SANITIZE_BUILD_ONLY=1 bash tools/sanitize.sh "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
elapsed "Linux build and tests"
finish_part bench
finish_ended_parts

# The fuzz targets are built (with clang, in build directories of their own)
# beside the sanitizers' part, with half the jobs (the compilers of the
# builds side by side stay within memory), and run after it.
fuzz=$([ "$fuzz_seconds" = 0 ] && [ "$chai_fuzz_seconds" = 0 ] && echo 0 || echo 1)
fuzz_build() {
  export KESTRIN_JOBS=$(((jobs + 1) / 2)) KESTRIN_FUZZ_BUILD_ONLY=1
  if [ "$fuzz_seconds" != 0 ]; then bash tools/fuzz-files.sh || return; fi
  if [ "$chai_fuzz_seconds" != 0 ]; then bash tools/fuzz.sh || return; fi
}
((sanitize)) && finish_part sanitize-build
((fuzz)) && start_part --low "fuzz targets' builds" fuzz-build fuzz_build
if ((sanitize)); then
  bash tools/sanitize.sh "$jobs"
  elapsed "sanitizer builds and tests"
fi
((windows)) && finish_part windows
if ((fuzz)); then
  finish_part fuzz-build
  # One fuzzing process each: the script engine's beside the data-file
  # readers', which run one after another.
  if [ "$chai_fuzz_seconds" != 0 ]; then
    start_part "script engine fuzzing" fuzz-chai bash tools/fuzz.sh "$chai_fuzz_seconds"
  fi
  if [ "$fuzz_seconds" != 0 ]; then
    bash tools/fuzz-files.sh "$fuzz_seconds"
    elapsed "data-file fuzzing"
  fi
  [ "$chai_fuzz_seconds" = 0 ] || finish_part fuzz-chai
fi
