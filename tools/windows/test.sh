#!/usr/bin/env bash
# Runs the engine's test program cross-built for Windows (chai_tests, built by
# tools/windows/build.sh) under Wine, one CTest test per test file as on
# Linux, so that a fault only Windows has fails the run, and the Windows-only
# programs of tests/win32/ (saving; the task gate at an unload and at the
# process's end); then the engine's runner (chai-plain.exe) on scripts whose
# async tasks end: each prints its result and the process exits (a task
# thread that did not end cleanly hung it or crashed it).
#   tools/windows/test.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-win}
build=$(cd "$build" && pwd)
source tools/windows/wine-env.sh "$build/wineprefix"
# Wine's exception warnings on: a fault Wine reports in a run's output fails
# it, whatever its exit code (wine-faults.sh; the test programs through
# wine-test.sh, the runs below through wine_faults).
source tools/windows/wine-faults.sh
# One Wine server for all the tests, stopped at the end. It starts only in
# a folder that is there: in a fresh build, the prefix's folder is made
# first, or the tests would share a server that ends (and starts again)
# whenever no Wine process is left.
mkdir -p "$WINEPREFIX"
"$(dirname "$wine")/wineserver" -p >/dev/null 2>&1 || true
trap '"$(dirname "$wine")/wineserver" -k >/dev/null 2>&1 || true' EXIT
# The prefix is made (or brought up to date) once, before the tests start
# in parallel: within 5 minutes (a fresh prefix takes some 10 to 60 s).
if ! timeout 300 "$wine" cmd /c exit >/dev/null 2>&1; then
  echo "windows tests: making Wine's prefix failed or took more than 5 minutes" >&2
fi

# Wine makes no symbolic links, but sees those made on the Linux side: the
# game folders of the engine's tests of links (tests/chai/test_file_root.cpp,
# which writes the files) are made here with their links, one per game the
# tests ask for, and named to the tests through Wine's drive Z: (the root).
linked="$build/linked-games"
rm -rf "$linked"
for n in $(seq 1 16); do
  g="$linked/$n"
  mkdir -p "$g/game/elsewhere" "$g/game/Kestrin/scripts"
  ln -s "$g/game/outside.chai" "$g/game/Kestrin/scripts/link.chai"
  ln -s "$g/game/elsewhere" "$g/game/Kestrin/scripts/linkdir"
  ln -s "$g/game/Kestrin/scripts/lib.chai" "$g/game/Kestrin/scripts/inner.chai"
  ln -s "$g/game/Kestrin" "$g/game/Linked"
  mkdir -p "$g/scripts-elsewhere" "$g/scripts-other"
  ln -s "$g/game/elsewhere" "$g/scripts-elsewhere/swap"
  ln -s "$g/game/Kestrin/other" "$g/scripts-other/swap"
done
export KESTRIN_LINKED_GAMES="Z:$linked"
# The same for the tests of saving and of the log (tests/win32/
# test_windows_saving.cpp, test_windows_file_names.cpp): links at a map's
# names and at the log's, some of them leading nowhere.
saves="$build/linked-saves"
rm -rf "$saves"
mkdir -p "$saves/save" "$saves/log"
printf 'untouched' >"$saves/save/elsewhere.txt"
printf 'old map' >"$saves/save/map.xml"
ln -s "$saves/save/elsewhere.txt" "$saves/save/map.xml.tmp"
printf "the link's target" >"$saves/save/target.xml"
ln -s "$saves/save/target.xml" "$saves/save/linked.xml"
printf 'old map' >"$saves/save/dangling.xml"
ln -s "$saves/save/nowhere.txt" "$saves/save/dangling.xml.tmp"
printf 'do not empty me\n' >"$saves/log/precious.txt"
ln -s "$saves/log/precious.txt" "$saves/log/log.txt"
ln -s "$saves/log/precious.txt" "$saves/log/append.txt"
ln -s "$saves/log/nowhere.txt" "$saves/log/dangling.txt"
# A map whose name the Linux side holds in Latin-1 (no UTF-8), as a game
# run through Wine may find in its folder.
mkdir -p "$saves/names"
printf '<Map><MapMeta Creator="latin"/></Map>' >"$saves/names/$(printf 'carte \xe9t\xe9.xml')"
export KESTRIN_LINKED_SAVES="Z:$saves"
ctest --test-dir "$build" --output-on-failure -j "${KESTRIN_JOBS:-$(nproc)}" \
  -R '^(chai_|win32_)' --no-tests=error
# A save whose write fails part way: the process may write files of 64 KB
# at most (ulimit counts KB; the signal of a write past it ignored, so that
# the write fails). Its output goes to a file below the limit.
# Within 2 minutes (it takes a few seconds).
(
  ulimit -f 64
  trap '' XFSZ
  KESTRIN_FILE_SIZE_LIMIT=65536 timeout 120 "$wine" "$build/tests/win32/win32_saving.exe" \
    --gtest_filter='WindowsSaving.AWriteThatFailsPartWay*' >"$build/saving-limit.txt" 2>&1 || true
)
tr -d '\r' <"$build/saving-limit.txt" >"$build/saving-limit.log"
if ! wine_faults "$build/saving-limit.log" ||
  ! grep -q '^\[  PASSED  \] 1 test' "$build/saving-limit.log"; then
  cat "$build/saving-limit.log" >&2
  echo "windows saving: FAILED: a write past the file size limit" >&2
  exit 1
fi

scripts=$(mktemp -d)
trap '"$(dirname "$wine")/wineserver" -k >/dev/null 2>&1 || true; rm -rf "$scripts"' EXIT
check_runner() {  # check_runner EXPECTED SCRIPT
  printf '%s\n' "$2" >"$scripts/task.chai"
  local out rc=0 faults=""
  (cd "$scripts" && timeout 60 "$wine" "$build/chai/chai-plain.exe" task.chai >"$scripts/out" 2>&1) || rc=$?
  wine_faults "$scripts/out" || faults=" after a fault Wine reported"
  out=$(tr -d '\r' <"$scripts/out")
  if [ "$rc" != 0 ] || [ -n "$faults" ] || [ "$out" != "$1" ]; then
    echo "windows runner: FAILED (exit $rc$faults, printed \"$out\", expected \"$1\"): $2" >&2
    return 1
  fi
}
check_runner 1 'var f = async(fun() { return 1 }); print(f.get())'
check_runner 3 'var f = async(fun() { var v = [1, 2, 3]; return v.size() }); print(f.get())'
check_runner 6 'var fs = [async(fun() { return 1 }), async(fun() { return [2, 3].size() })]; var n = 0; for (f : fs) { n += f.get() } print(n + 3)'
check_runner done 'var f = async(fun() { var m = ["a": [1, 2]]; return m }); f.wait(); print("done")'
echo "windows runner: scripts with async tasks exit cleanly"
