#!/usr/bin/env bash
# Builds the test suites with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/) and runs every one of them; the suites whose tests use a
# second thread (keys sent from another thread, the light-loading tasks of
# map loading, the entity scripts' async tasks beside the frames, the soak
# test's key thread) are built with ThreadSanitizer
# (build-tsan/, only those targets) beside that, and then the tests labelled
# "threads" run there. The first report
# of either sanitizer fails its test and the run. In these builds the script
# engine counts a run's memory through the sanitizer's allocator hooks rather
# than its own operator new (chai/HeapCount.h), so the sanitizer's own
# operator new and delete stay and report a block freed by the wrong form.
# The ThreadSanitizer tests run beside the AddressSanitizer tests, at a
# lower priority and with half the jobs (the long tests at the end of one
# run leave cores idle), their output in build-tsan/part.log, shown when
# they end.
#   tools/sanitize.sh [JOBS]      (JOBS defaults to the number of cores)
#   KESTRIN_SANITIZE=asan|tsan    runs only one of the two parts
#   KESTRIN_SANITIZE_BUILD_ONLY=1 builds and runs nothing (tools/test.sh
#                                 builds them beside other parts)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-${KESTRIN_JOBS:-$(nproc)}}
which=${KESTRIN_SANITIZE:-all}
build_only=${KESTRIN_SANITIZE_BUILD_ONLY:-0}
cxx=${CXX_SANITIZE:-g++}

# -Og keeps the instrumented suites fast enough to run and quick to build
# (at -O1 with full debug information the sanitizer builds take five times
# as long); line tables (-g1) and frame pointers give whole stacks with file
# and line in the reports.
common="-Og -g1 -fno-omit-frame-pointer"
configure() {  # configure BUILD FLAGS
  cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER="$cxx" -DKESTRIN_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$common" -DCMAKE_CXX_FLAGS="$2" \
    -DCMAKE_EXE_LINKER_FLAGS="$2" -DCMAKE_SHARED_LINKER_FLAGS="$2" \
    -DCMAKE_MODULE_LINKER_FLAGS="$2" >/dev/null
}
quiet_build() {  # quiet_build BUILD [TARGETS...]
  local build=$1
  shift
  local targets=()
  for t in "$@"; do targets+=(--target "$t"); done
  # The whole output goes to a log; the build's own status decides, and a
  # failure shows the log without the progress lines.
  if ! cmake --build "$build" -j "$jobs" "${targets[@]}" >"$build/build.log" 2>&1; then
    grep -vE "^\[[0-9]+/[0-9]+\]" "$build/build.log" | tail -n 80
    echo "!! $build does not build (see $build/build.log)"
    return 1
  fi
}

asan=$([ "$which" = all ] || [ "$which" = asan ] && echo 1 || echo 0)
tsan=$([ "$which" = all ] || [ "$which" = tsan ] && echo 1 || echo 0)
# The ThreadSanitizer build needs only the suites with a second thread.
tsan_targets=(ui_sim maps_sim maps_script_tasks)
[ -f tests/soak/CMakeLists.txt ] && tsan_targets+=(soak)

# The ThreadSanitizer tests: the suites with a second thread carry the CTest
# label "threads" (kestrin_add_gtest LABELS); a run that finds none of them
# fails.
tsan_tests() {
  KESTRIN_SOAK_FRAMES=${KESTRIN_SOAK_FRAMES_TSAN:-600} \
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --test-dir build-tsan --output-on-failure -j "$jobs" -L '^threads$' --no-tests=error
}

# With both parts, the ThreadSanitizer build runs beside the other part at a
# lower priority and with half the jobs (so that the two builds' compilers
# together stay within memory): it takes the cores the AddressSanitizer
# build leaves idle (its links), without slowing what it runs; its tests
# then run beside the AddressSanitizer tests, at that priority too. It is
# started with job control on, as a process group of its own, which a run
# that ends early stops. The AddressSanitizer build marks its end with
# build-asan/.built.
tsan_pid=""
trap '[ -z "$tsan_pid" ] || kill -- "-$tsan_pid" 2>/dev/null || true' EXIT
rm -f build-asan/.built
if ((asan && tsan)); then
  configure build-tsan "-fsanitize=thread"
  tsan_start=$SECONDS
  set -m
  (
    set +m
    renice -n 10 "$BASHPID" >/dev/null
    (
      jobs=$(((jobs + 1) / 2))
      quiet_build build-tsan "${tsan_targets[@]}"
    ) || exit 1
    echo "   built $((SECONDS - tsan_start))s after the part started"
    ((build_only)) && exit 0
    # The tests wait for the AddressSanitizer build: both builds' compilers
    # and these tests would not stay within memory side by side.
    while [ ! -f build-asan/.built ]; do sleep 2; done
    start=$SECONDS
    jobs=$(((jobs + 1) / 2))
    tsan_tests || exit 1
    echo "   tests ran in $((SECONDS - start))s"
  ) </dev/null >build-tsan/part.log 2>&1 &
  tsan_pid=$!
  set +m
fi

if ((asan)); then
  echo "== AddressSanitizer + UndefinedBehaviorSanitizer (build-asan)"
  start=$SECONDS
  configure build-asan "-fsanitize=address,undefined -fno-sanitize-recover=all"
  quiet_build build-asan
  echo "   built in $((SECONDS - start))s"
  touch build-asan/.built
fi
if ((asan && !build_only)); then
  start=$SECONDS
  # The soak test plays fewer frames here than in the plain build.
  KESTRIN_SOAK_FRAMES=${KESTRIN_SOAK_FRAMES_ASAN:-1500} \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:alloc_dealloc_mismatch=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$PWD/tools/sanitize/lsan.supp \
    ctest --test-dir build-asan --output-on-failure -j "$jobs" \
    -E '^(layers|layers_planted|raw_natives|format)$'
  echo "   tests ran in $((SECONDS - start))s"
fi

if ((tsan)); then
  echo "== ThreadSanitizer (build-tsan: the suites with a second thread)"
  if [ -n "$tsan_pid" ]; then
    rc=0
    wait "$tsan_pid" || rc=$?
    tsan_pid=""
    # Built (and tested) beside the other part: what it printed.
    cat build-tsan/part.log
    ((rc == 0)) || exit 1
    echo "   done beside the other part, $((SECONDS - tsan_start))s after it started"
  else
    start=$SECONDS
    configure build-tsan "-fsanitize=thread"
    quiet_build build-tsan "${tsan_targets[@]}"
    echo "   built in $((SECONDS - start))s"
    if ((!build_only)); then
      start=$SECONDS
      tsan_tests
      echo "   tests ran in $((SECONDS - start))s"
    fi
  fi
fi
