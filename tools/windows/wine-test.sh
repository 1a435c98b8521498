#!/usr/bin/env bash
# Runs one Windows test program under Wine for CTest (the Windows build's
# emulator, cmake/toolchain-mingw-w64.cmake):
#   tools/windows/wine-test.sh WINE PROGRAM [ARGS...]
# Its output passes through as it comes, and its exit code is the program's.
#
# One case is Wine's, not the program's: on a loaded machine Wine now and
# then ends a process as it starts, with a failure and nothing printed (its
# own messages are off, WINEDEBUG=-all). A test program always prints before
# its first test runs, so a failure with no output at all is such a start:
# it is reported with its exit code and the program is started once more,
# with Wine's error messages on, so that a second such failure says why.
set -uo pipefail
wine=$1
shift
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$wine" "$@" 2>&1 | tee "$out"
rc=${PIPESTATUS[0]}
if [ "$rc" != 0 ] && [ ! -s "$out" ]; then
  echo "wine-test: $(basename "$1") ended with exit code $rc before printing anything (Wine did not start it): starting it once more" >&2
  WINEDEBUG=err+all "$wine" "$@"
  rc=$?
fi
exit "$rc"
