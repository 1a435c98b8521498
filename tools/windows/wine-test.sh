#!/usr/bin/env bash
# Runs one Windows test program under Wine for CTest (the Windows build's
# emulator, cmake/toolchain-mingw-w64.cmake):
#   tools/windows/wine-test.sh WINE PROGRAM [ARGS...]
# Its output passes through as it comes, and its exit code is the program's.
#
# One case is Wine's, not the program's: on a loaded machine Wine now and
# then fails to start a process, with nothing printed (its own messages are
# off, WINEDEBUG=-all). The test programs' first code, run as the process
# starts and before any of their own (tests/support/StartMark.cpp), makes
# the file named by KESTRIN_TEST_STARTED: a failure without that file is a
# start of Wine's that never reached the program; it is reported with its
# exit code and the program is started once more, with Wine's error messages
# on, so that a second such failure says why. A program that started and
# then failed (a crash, an abort, a fail-fast or a termination, even in a
# static constructor and printing nothing) fails its test at once.
#
# A fault Wine reports fails the test whatever the exit code: a crash on
# another thread (Wine may end such a process with 0) or a fault that Wine
# swallows (in DllMain at an unload or at the process's end), read from the
# program's output with Wine's exception warnings on (wine-faults.sh). The
# output passes through without the warnings of exceptions that are no
# fault, its error output joined to it.
set -uo pipefail
wine=$1
shift
source "$(dirname "$0")/wine-faults.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KESTRIN_TEST_STARTED="Z:$work/started"
"$wine" "$@" 2>&1 | awk -f "$faults_awk"
codes=("${PIPESTATUS[@]}")
rc=${codes[0]} faulted=${codes[1]}
if [ "$rc" != 0 ] && [ ! -e "$work/started" ]; then
  echo "wine-test: $(basename "$1") ended with exit code $rc before any of its code ran (Wine did not start it): starting it once more" >&2
  WINEDEBUG=err+all,warn+seh "$wine" "$@" 2>&1 | awk -f "$faults_awk"
  codes=("${PIPESTATUS[@]}")
  rc=${codes[0]} faulted=${codes[1]}
fi
if [ "$faulted" != 0 ] && [ "$rc" = 0 ]; then
  echo "wine-test: $(basename "$1") ended with 0 after a fault: failed" >&2
  rc=1
fi
exit "$rc"
