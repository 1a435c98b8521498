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
set -uo pipefail
wine=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KESTRIN_TEST_STARTED="Z:$work/started"
"$wine" "$@"
rc=$?
if [ "$rc" != 0 ] && [ ! -e "$work/started" ]; then
  echo "wine-test: $(basename "$1") ended with exit code $rc before any of its code ran (Wine did not start it): starting it once more" >&2
  WINEDEBUG=err+all "$wine" "$@"
  rc=$?
fi
exit "$rc"
