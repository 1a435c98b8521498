#!/usr/bin/env bash
# The Wine smoke test of the Windows library. A fresh "game folder" gets the
# package unzipped into it, as a player does, plus the stand-in script hook
# and the host program; under wine64 the host program loads the hook and then
# Kestrin.asi and runs frames in real time. The test then reads the start-up
# banner from Kestrin/log.txt. A second run with a hook that lacks one of its
# functions must leave the library inactive, with the missing function
# logged, and must not crash. Then a light whose script starts async tasks
# (one that is still running, or one every frame) must not keep the library
# from unloading: the host program ends, three runs of three, well within a
# time limit. Last, ten reloads in one process leave no heap, threads or
# slots behind (what each cycle left is printed).
#   tools/windows/smoke.sh [BUILD] [PACKAGE_ZIP]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-win}
zip=${2:-$build/package/Kestrin.zip}
build=$(cd "$build" && pwd)
zip=$(cd "$(dirname "$zip")" && pwd)/$(basename "$zip")
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)

export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
work="$build/smoke"
rm -rf "$work"
mkdir -p "$work"
trap '"$(dirname "$wine")/wineserver" -k >/dev/null 2>&1 || true' EXIT

failures=0
fail() {
  echo "wine smoke: FAILED: $*" >&2
  failures=$((failures + 1))
}

# Makes a game folder with the package and the given stand-in hook.
make_game() {
  local game=$1 hook=$2
  mkdir -p "$game"
  (cd "$game" && cmake -E tar xf "$zip")
  local item
  for item in Kestrin.asi Kestrin/settings.xml Kestrin/Objects/Pickups.xml \
    Kestrin/Objects/effects.xml Kestrin/Maps/Autoload/ Kestrin/scripts/; do
    [ -e "$game/$item" ] || fail "the package lacks $item"
  done
  cp "$hook" "$game/ScriptHookRDR2.dll"
  cp "$build/winhost/kestrin-winhost.exe" "$game/"
}

# Runs the host program in a game folder within LIMIT seconds (default 300;
# a run stopped at the limit ends with 124); prints its output into run.txt
# and returns its exit code.
run_game() {
  local game=$1
  shift
  local rc=0
  (cd "$game" && timeout "${LIMIT:-300}" "$wine" kestrin-winhost.exe "$@" >run.txt 2>run.err) || rc=$?
  return $rc
}

log_of() { tr -d '\r' <"$1/Kestrin/log.txt"; }

# 1. The real library under the stand-in hook: banner, autoload (which lists
#    the folder through Windows' FindFirstFileA/FindNextFileA), main loop.
#    The autoloaded map places a light, whose run-time engine loads the
#    script library's standard-library module shipped with the library.
game="$work/game"
make_game "$game" "$build/winhost/ScriptHookRDR2.dll"
printf '<Map>\n<Light id="90001" Position_x="1" Position_y="2" Position_z="3" R="255" G="128" B="0" Range="5.5" Intensity="70"/>\n</Map>\n' \
  >"$game/Kestrin/Maps/Autoload/a.xml"
mkdir -p "$game/Kestrin/Maps/Autoload/sub"
rc=0
# kestrin-sim's input format: a second of frames, then F5 to open the editor.
printf 'frames 60\ntap F5\n' >"$game/input.txt"
run_game "$game" --input input.txt --frames 30 --screen || rc=$?
cat "$game/run.txt"
[ "$rc" = 0 ] || fail "the host program ended with $rc (expected 0: script running)"
if [ ! -f "$game/Kestrin/log.txt" ]; then
  fail "no Kestrin/log.txt was written"
else
  dashes="[Note] -------------------------------------------------"
  expected=$(printf '%s\n' "$dashes" "[Note] | Starting Kestrin (Build 0115 Version 0.1.6.1)" \
    "$dashes" "[Note] | Loading editor settings")
  got=$(log_of "$game" | head -n 4)
  [ "$got" = "$expected" ] || fail "the log does not begin with the start-up banner:
$(log_of "$game" | head -n 20)"
  log_of "$game" | grep -qxF "[Note] | Autoload file found" ||
    fail "the autoload folder was not listed: $(log_of "$game")"
  loading=$(log_of "$game" | grep -F "| Loading map :" || true)
  [ "$loading" = "[Note] | Loading map :Kestrin/Maps/Autoload/a.xml" ] ||
    fail "autoload should load exactly Kestrin/Maps/Autoload/a.xml, but logged: $loading"
  # A fresh install with the packaged files starts without errors.
  if log_of "$game" | grep -q '^\[Error\]'; then
    fail "the start logged errors: $(log_of "$game" | grep '^\[Error\]')"
  fi
  if log_of "$game" | grep -qF "[pLight] Constructor failed"; then
    fail "the autoloaded light found no standard-library module: $(log_of "$game" | grep -F "[pLight]")"
  fi
  if log_of "$game" | grep -q "Script hook"; then
    fail "the library reported a problem with the hook: $(log_of "$game" | grep "Script hook")"
  fi
fi

# 2. A hook without nativeCall: logged, nothing registered, no crash.
partial="$work/partial"
make_game "$partial" "$build/winhost/ScriptHookRDR2-partial.dll"
rc=0
run_game "$partial" --frames 10 || rc=$?
cat "$partial/run.txt"
[ "$rc" = 2 ] || fail "with a hook lacking nativeCall the host program ended with $rc (expected 2: no script)"
if [ ! -f "$partial/Kestrin/log.txt" ]; then
  fail "with a hook lacking nativeCall no log was written"
else
  log_of "$partial" | grep -qxF "[Error] | Script hook function not found: nativeCall (?nativeCall@@YAPEA_KXZ)" ||
    fail "the missing nativeCall was not logged: $(log_of "$partial")"
  if log_of "$partial" | grep -q "Starting Kestrin"; then
    fail "the script started although the hook lacks nativeCall"
  fi
fi

# 3. Unloading with tasks running. The library's static objects (the placed
#    lights and their engines) go inside FreeLibrary, under the loader lock,
#    which a task thread needs to end: the engines must stop their tasks and
#    leave them instead of joining them. A light's script runs every few
#    frames; the first keeps a task running from its first run on (a light's
#    field remembers it was started), the second starts one every run.
declare -A task_scripts=(
  [once]='if (!Light.field_exists("started")) {
  Light.set_bool("started", true)
  async(fun() { var n = 0; while (true) { ++n } })
}'
  [every]='async(fun() { var n = 0; while (n < 100000) { ++n } })'
)
for kind in once every; do
  game="$work/tasks-$kind"
  make_game "$game" "$build/winhost/ScriptHookRDR2.dll"
  printf '<Map>\n<Light id="90002" Position_x="1" Position_y="2" Position_z="3" R="255" G="128" B="0" Range="5.5" Intensity="70" Script="task.chai"/>\n</Map>\n' \
    >"$game/Kestrin/Maps/Autoload/tasks.xml"
  printf '%s\n' "${task_scripts[$kind]}" >"$game/Kestrin/scripts/task.chai"
  for round in 1 2 3; do
    rc=0
    LIMIT=30 run_game "$game" --frames 8 --frame-ms 1 || rc=$?
    if [ "$rc" != 0 ]; then
      fail "with a task started $kind, run $round of the host program ended with $rc (expected 0; 124: it hung at the unload): $(cat "$game/run.txt" "$game/run.err")"
      break
    fi
    if ! log_of "$game" | grep -qF "Loading map :Kestrin/Maps/Autoload/tasks.xml"; then
      fail "with a task started $kind, the map with the scripted light was not loaded: $(log_of "$game")"
      break
    fi
    if log_of "$game" | grep -q '^\[Error\]'; then
      fail "with a task started $kind, run $round logged errors: $(log_of "$game" | grep '^\[Error\]')"
      break
    fi
    # How many task threads the unload found (none when the tasks had ended
    # by then, which a slow machine may see).
    echo "wine smoke: tasks started $kind, run $round: $(log_of "$game" | grep -F "| Unloading:" || echo "no task thread left at the unload")"
  done
done

# 4. Reloads: the library loaded, run and unloaded ten times in one process
#    (--cycles), a light's script running each time (with a task every run
#    in the second game). After the first cycle each further one may leave
#    no heap (64 KB at most, measured in use in the process's heaps) and,
#    without tasks, no thread. The C runtime's threading library
#    (winpthreads, linked into the library) takes a TLS slot at each load
#    and never gives it back: one slot a cycle is allowed, no more (the
#    engine's own slot goes at the unload; tests/chai/test_box_pool.cpp).
declare -A cycle_scripts=(
  [plain]='var n = 0; for (var i = 0; i < 200; ++i) { n += i }'
  [tasks]='async(fun() { var n = 0; while (n < 1000) { ++n } })'
)
for kind in plain tasks; do
  game="$work/cycles-$kind"
  make_game "$game" "$build/winhost/ScriptHookRDR2.dll"
  printf '<Map>\n<Light id="90003" Position_x="1" Position_y="2" Position_z="3" R="255" G="128" B="0" Range="5.5" Intensity="70" Script="cycle.chai"/>\n</Map>\n' \
    >"$game/Kestrin/Maps/Autoload/cycle.xml"
  printf '%s\n' "${cycle_scripts[$kind]}" >"$game/Kestrin/scripts/cycle.chai"
  rc=0
  LIMIT=120 run_game "$game" --frames 20 --frame-ms 1 --cycles 10 || rc=$?
  if [ "$rc" != 0 ]; then
    fail "reloading ($kind) ended with $rc: $(cat "$game/run.txt" "$game/run.err")"
    continue
  fi
  if log_of "$game" | grep -q '^\[Error\]'; then
    fail "reloading ($kind) logged errors: $(log_of "$game" | grep '^\[Error\]')"
  fi
  echo "wine smoke: reloading ($kind), what the process holds after each cycle:"
  tr -d '\r' <"$game/run.txt" | grep -F "kestrin-winhost: cycle " | sed 's/^kestrin-winhost: /  /'
  problems=$(tr -d '\r' <"$game/run.txt" | awk -v kind="$kind" '
    / cycle [0-9]+: heap / {
      n = $3 + 0; heap = $5; slots = $10; threads = $14
      if (n == 1) { slots1 = slots; threads1 = threads }
      else {
        if (heap - last > 65536) printf "cycle %d left %d bytes of heap; ", n, heap - last
        if (slots1 - slots > n - 1) printf "cycle %d left TLS slots (%d free, %d after the first); ", n, slots, slots1
        if (kind == "plain" && threads != threads1) printf "cycle %d left threads (%d, %d after the first); ", n, threads, threads1
      }
      last = heap; cycles = n
    }
    END { if (cycles != 10) printf "%d cycles ran, not 10; ", cycles }')
  [ -z "$problems" ] || fail "reloading ($kind): $problems"
done

if ((failures)); then
  echo "wine smoke: $failures check(s) failed" >&2
  exit 1
fi
echo "wine smoke: the library loads under the stand-in hook, writes its banner and unloads with tasks running"
