#!/usr/bin/env bash
# Runs the engine's test program cross-built for Windows (chai_tests, built by
# tools/windows/build.sh) under Wine, one CTest test per test file as on
# Linux, so that a fault only Windows has fails the run.
#   tools/windows/test.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-win}
build=$(cd "$build" && pwd)
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)

export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# One Wine server for all the tests, stopped at the end.
"$(dirname "$wine")/wineserver" -p >/dev/null 2>&1 || true
trap '"$(dirname "$wine")/wineserver" -k >/dev/null 2>&1 || true' EXIT
# The prefix is made (or brought up to date) once, before the tests start
# in parallel.
"$wine" cmd /c exit >/dev/null 2>&1 || true
ctest --test-dir "$build" --output-on-failure -j "${KESTRIN_JOBS:-$(nproc)}" \
  -R '^chai_' --no-tests=error
