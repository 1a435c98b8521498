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
# time limit. Chains of tasks on twenty objects are stopped at their budget,
# and the process ends with the library loaded and tasks running (a game
# quitting), five runs of five. Then ten reloads in one process leave no
# heap, threads, slots or handles behind (what each cycle left is printed).
# A crowded map (300 objects, lights with endless tasks, chains of tasks,
# tasks waiting for tasks) is reloaded ten times too: no unload hangs or is
# slow, nothing is logged as an error, no thread or handle is left, nor
# more than 16 KB of heap a cycle beyond the same map without tasks.
# Last, with the process's TLS slots all taken but a few the library runs
# or refuses to load, and the game goes on.
#   tools/windows/smoke.sh [BUILD] [PACKAGE_ZIP]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-win}
zip=${2:-$build/package/Kestrin.zip}
build=$(cd "$build" && pwd)
zip=$(cd "$(dirname "$zip")" && pwd)/$(basename "$zip")
source tools/windows/wine-env.sh "$build/wineprefix"
# Wine's exception warnings on, read by run_game for faults.
source tools/windows/wine-faults.sh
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
# and returns its exit code. A fault Wine reports in its error output
# (run.err: a crash on any thread, which Wine may end with 0, or a fault
# swallowed in DllMain at the unload or at the process's end;
# wine-faults.sh) fails the smoke test whatever the exit code, and a run
# that ended with 0 then returns 1.
run_game() {
  local game=$1
  shift
  local rc=0
  (cd "$game" && timeout "${LIMIT:-300}" "$wine" kestrin-winhost.exe "$@" >run.txt 2>run.err) || rc=$?
  if ! wine_faults "$game/run.err"; then
    fail "Wine reported a fault in the host program's run in $game (exit $rc): $(tail -n 40 "$game/run.err")"
    [ "$rc" != 0 ] || rc=1
  fi
  return $rc
}

log_of() { tr -d '\r' <"$1/Kestrin/log.txt"; }

# Runs the host program in a game folder within 30 s and checks that it
# ended with 0 and loaded the map MAP of its autoload folder; on a failure
# says so with WHAT and returns 1.
#   run_map_game WHAT GAME MAP [ARGS...]
run_map_game() {
  local what=$1 game=$2 map=$3 rc=0
  shift 3
  LIMIT=30 run_game "$game" "$@" || rc=$?
  if [ "$rc" != 0 ]; then
    fail "$what ended with $rc (expected 0; 124: it hung at its end): $(cat "$game/run.txt" "$game/run.err")"
    return 1
  fi
  if ! log_of "$game" | grep -qF "Loading map :Kestrin/Maps/Autoload/$map"; then
    fail "$what did not load its map: $(log_of "$game")"
    return 1
  fi
}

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
    run_map_game "with a task started $kind, run $round of the host program" "$game" tasks.xml \
      --frames 8 --frame-ms 1 || break
    if log_of "$game" | grep -q '^\[Error\]'; then
      fail "with a task started $kind, run $round logged errors: $(log_of "$game" | grep '^\[Error\]')"
      break
    fi
    # How many task threads the unload found (none when the tasks had ended
    # by then, which a slow machine may see).
    echo "wine smoke: tasks started $kind, run $round: $(log_of "$game" | grep -F "| Unloading:" || echo "no task thread left at the unload")"
  done
done

# Writes a map of LIGHTS lights, OBJECTS objects and PEDS peds into a game
# folder's autoload folder, each with the script of its kind given.
#   scripted_map GAME NAME LIGHTS OBJECTS PEDS
scripted_map() {
  local game=$1 name=$2 lights=$3 objects=$4 peds=$5 i
  {
    echo "<Map>"
    for ((i = 0; i < lights; ++i)); do
      echo "<Light id=\"$((91000 + i))\" Position_x=\"$i\" Position_y=\"2\" Position_z=\"3\" R=\"255\" G=\"128\" B=\"0\" Range=\"5.5\" Intensity=\"70\" Script=\"light.chai\"/>"
    done
    for ((i = 0; i < objects; ++i)); do
      echo "<Object Hash=\"-1354153129\" Position_x=\"$i\" Position_y=\"-2.25\" Position_z=\"100\" Rotation_x=\"0\" Rotation_y=\"0\" Rotation_z=\"0\" Script=\"object.chai\"/>"
    done
    for ((i = 0; i < peds; ++i)); do
      echo "<Ped id=\"$((92000 + i))\" Hash=\"-1916290434\" Position_x=\"$i\" Position_y=\"4\" Position_z=\"5\" Script=\"ped.chai\"/>"
    done
    echo "</Map>"
  } >"$game/Kestrin/Maps/Autoload/$name.xml"
}

# 4. Chains of tasks (each hop a fresh task that starts the next) on twenty
#    objects: the chains spend their objects' budgets, the scripts are
#    stopped, the frames go on, and the library unloads.
game="$work/chains"
make_game "$game" "$build/winhost/ScriptHookRDR2.dll"
scripted_map "$game" chains 0 20 0
cat >"$game/Kestrin/scripts/object.chai" <<'CHAI'
{
  var hop = fun(self, k) { if (k > 0) { async(fun[self, k]() { self(self, k - 1) }) } return k }
  for (var j = 0; j < 4; ++j) { try { hop(hop, 100000000) } catch (e) { } }
}
CHAI
rc=0
LIMIT=60 run_game "$game" --frames 120 --frame-ms 1 || rc=$?
[ "$rc" = 0 ] || fail "with chains of tasks on twenty objects the host program ended with $rc (expected 0): $(cat "$game/run.txt" "$game/run.err")"
stopped=$(log_of "$game" | grep -c "Run budget exceeded" || true)
echo "wine smoke: chains of tasks on twenty objects: $stopped scripts stopped at their budget"
[ "$stopped" -ge 1 ] || fail "no chain of tasks was stopped at its budget: $(log_of "$game" | tail -n 20)"

# 5. The game quits with tasks running: the process ends with the library
#    loaded (its entry point sees the process end, its other threads gone,
#    a task's perhaps in the middle of its turn). Ten lights start five
#    endless tasks each, three objects and three peds one each; five runs,
#    each must end with 0 well within the limit.
game="$work/quit"
make_game "$game" "$build/winhost/ScriptHookRDR2.dll"
scripted_map "$game" quit 10 3 3
endless='async(fun() { var n = 0; while (true) { ++n } })'
printf 'if (!Light.field_exists("started")) {\n  Light.set_bool("started", true)\n  for (var i = 0; i < 5; ++i) { %s }\n}\n' "$endless" >"$game/Kestrin/scripts/light.chai"
for kind in Object Ped; do
  printf 'if (!%s.field_exists("started")) {\n  %s.set_bool("started", true)\n  %s\n}\n' "$kind" "$kind" "$endless" \
    >"$game/Kestrin/scripts/$(echo "$kind" | tr 'A-Z' 'a-z').chai"
done
for round in 1 2 3 4 5; do
  started=$SECONDS
  run_map_game "quitting with tasks running, run $round" "$game" quit.xml \
    --frames 8 --frame-ms 1 --exit-loaded || break
  echo "wine smoke: quitting with tasks running, run $round: exit 0 after $((SECONDS - started)) s"
done

# 6. Reloads: the library loaded, run and unloaded ten times in one process
#    (--cycles), a light's script running each time (with a task every run
#    in the second game). After the first cycle no further one may leave a
#    TLS slot, a thread (a task thread that finished, or was stopped by the
#    unload, is ended where it waits; one may still be ending when counted)
#    or more than 16 KB of heap (measured in use in the process's heaps), nor
#    any handle (printed after each cycle, counted value by value): the
#    library's thread layer (platform/win32/threads/) gives its slot and its
#    records of the host's threads back at the unload, and closes the
#    handles of its threads. Two handles in all are allowed, made once by
#    the process at some cycle (Wine's own: one appears once among the ten
#    cycles, at no fixed one, and never again). The tasks game also allows,
#    for now, the handles the task gate keeps for each task thread the
#    unload ends (platform/win32/TaskGate.cpp: its passage's events).
declare -A cycle_scripts=(
  [plain]='var n = 0; for (var i = 0; i < 200; ++i) { n += i }'
  [tasks]='async(fun() { var n = 0; while (n < 1000) { ++n } })'
)
declare -A cycle_handles=([plain]=0 [tasks]=0)
# Prints what is wrong with the cycles a host program's output lists (none:
# nothing printed), each cycle allowed HANDLES more handles.
#   cycle_problems RUN_TXT HANDLES
cycle_problems() {
  tr -d '\r' <"$1" | awk -v allowed="$2" '
    / cycle [0-9]+: heap / {
      match($0, / cycle [0-9]+:/); n = substr($0, RSTART + 7, RLENGTH - 8) + 0
      match($0, /heap [0-9]+/); heap = substr($0, RSTART + 5, RLENGTH - 5) + 0
      match($0, /[0-9]+ TLS slots free/); slots = substr($0, RSTART, RLENGTH) + 0
      match($0, /[0-9]+ threads/); threads = substr($0, RSTART, RLENGTH) + 0
      match($0, /[0-9]+ handles/); handles = substr($0, RSTART, RLENGTH) + 0
      if (n == 1) { slots1 = slots; threads1 = threads; handles1 = handles }
      else {
        if (heap - last > 16384) printf "cycle %d left %d bytes of heap; ", n, heap - last
        # Two more in all: handles the process makes once, at some point.
        if (handles - handles1 > allowed * (n - 1) + 2) printf "cycle %d: %d handles more than after the first; ", n, handles - handles1
        if (slots != slots1) printf "cycle %d left TLS slots (%d free, %d after the first); ", n, slots, slots1
        if (threads > threads1 + 1) printf "cycle %d left threads (%d, %d after the first); ", n, threads, threads1
      }
      last = heap; cycles = n
    }
    END { if (cycles != 10) printf "%d cycles ran, not 10; ", cycles }'
}
for kind in plain tasks; do
  game="$work/cycles-$kind"
  make_game "$game" "$build/winhost/ScriptHookRDR2.dll"
  printf '<Map>\n<Light id="90003" Position_x="1" Position_y="2" Position_z="3" R="255" G="128" B="0" Range="5.5" Intensity="70" Script="cycle.chai"/>\n</Map>\n' \
    >"$game/Kestrin/Maps/Autoload/cycle.xml"
  printf '%s\n' "${cycle_scripts[$kind]}" >"$game/Kestrin/scripts/cycle.chai"
  rc=0
  LIMIT=300 run_game "$game" --frames 20 --frame-ms 1 --cycles 10 || rc=$?
  if [ "$rc" != 0 ]; then
    fail "reloading ($kind) ended with $rc: $(cat "$game/run.txt" "$game/run.err")"
    continue
  fi
  if log_of "$game" | grep -q '^\[Error\]'; then
    fail "reloading ($kind) logged errors: $(log_of "$game" | grep '^\[Error\]')"
  fi
  echo "wine smoke: reloading ($kind), what the process holds after each cycle:"
  tr -d '\r' <"$game/run.txt" | grep -F "kestrin-winhost: cycle " | sed 's/^kestrin-winhost: /  /'
  problems=$(cycle_problems "$game/run.txt" "${cycle_handles[$kind]}")
  [ -z "$problems" ] || fail "reloading ($kind): $problems"
done

# 6b. A crowded map reloaded: 300 objects, ten lights with eight endless
#    tasks each, five objects starting chains of tasks (each hop a fresh
#    task that starts the next) and five peds with tasks blocked in get()
#    of a future that never comes, loaded, run and unloaded ten times in
#    one process: each unload meets tasks running, parked, waiting for
#    another and starting another. The entities the map places stay in the
#    game's world when the library goes: the host deletes them after each
#    unload (--clear-world), so that what a cycle leaves is the library's.
#    Each cycle must end well within its limit (the unload's bound is a few
#    seconds), log no error, and after the first leave no thread, and the
#    cycles no more handles than the plain one-light cycle of section 6
#    leaves (measured beside it). The process makes some handles once, at
#    one cycle or two (most often the second and the third), and never
#    again; a leak leaves handles at every cycle: the cycles after the first
#    may leave handles beyond the plain cycle's at three of them at most,
#    four at most at one, and the last five together at most two. KESTRIN_SMOKE_LEAK_HANDLES=N
#    plants a leak of N handles a cycle in the crowded map's process
#    (kestrin-winhost --leak-handles), which this check must fail.
#    The heap in use moves by some tens of KB from cycle to cycle with the
#    stand-in game's own allocations (the same map with scripts that start
#    no task, measured beside it, moves as much): each cycle after the
#    first may leave at most 16 KB beyond what the quiet map's same cycle
#    leaves. A task thread the unload ends where it waits has returned from
#    its function first (platform/win32/TaskGate.cpp), so that none leaves
#    what its frames held; one the loader lock kept from beginning has its
#    start run in its place by the unload, which frees what the start held.
crowd_light='if (!Light.field_exists("started")) {
  Light.set_bool("started", true)
  for (var i = 0; i < 8; ++i) { async(fun() { var n = 0; while (true) { ++n } }) }
}'
crowd_object='if (!Object.field_exists("started")) {
  Object.set_bool("started", true)
  var hop = fun(self, k) { if (k > 0) { async(fun[self, k]() { self(self, k - 1) }) } }
  hop(hop, 100000000)
}'
crowd_ped='if (!Ped.field_exists("started")) {
  Ped.set_bool("started", true)
  var never = async(fun() { var n = 0; while (true) { ++n } })
  for (var i = 0; i < 3; ++i) { async(fun[never]() { never.get() }) }
}'
# The figures of a host program's cycles, one line each: cycle heap handles
# threads unload-ms.
cycle_figures() {
  tr -d '\r' <"$1" | awk '/ cycle [0-9]+: heap / {
    match($0, / cycle [0-9]+:/); n = substr($0, RSTART + 7, RLENGTH - 8)
    match($0, /heap [0-9]+/); heap = substr($0, RSTART + 5, RLENGTH - 5)
    match($0, /[0-9]+ handles/); handles = substr($0, RSTART, RLENGTH) + 0
    match($0, /[0-9]+ threads/); threads = substr($0, RSTART, RLENGTH) + 0
    match($0, /unload [0-9]+ ms/); ms = substr($0, RSTART + 7, RLENGTH - 10)
    print n, heap, handles, threads, ms }'
}
crowd_ok=1
for kind in quiet plain crowd; do
  game="$work/crowd-$kind"
  make_game "$game" "$build/winhost/ScriptHookRDR2.dll"
  if [ "$kind" = plain ]; then
    # Section 6's plain cycle, on this build.
    printf '<Map>\n<Light id="90003" Position_x="1" Position_y="2" Position_z="3" R="255" G="128" B="0" Range="5.5" Intensity="70" Script="cycle.chai"/>\n</Map>\n' \
      >"$game/Kestrin/Maps/Autoload/cycle.xml"
    printf '%s\n' "${cycle_scripts[plain]}" >"$game/Kestrin/scripts/cycle.chai"
  else
    scripted_map "$game" crowd 10 5 5
    for ((i = 5; i < 300; ++i)); do
      echo "<Object Hash=\"-1354153129\" Position_x=\"$i\" Position_y=\"-2.25\" Position_z=\"100\" Rotation_x=\"0\" Rotation_y=\"0\" Rotation_z=\"0\"/>"
    done >"$game/objects.txt"
    sed -i "/<\/Map>/e cat $game/objects.txt" "$game/Kestrin/Maps/Autoload/crowd.xml"
    for script in light object ped; do
      if [ "$kind" = crowd ]; then
        eval "printf '%s\n' \"\$crowd_$script\"" >"$game/Kestrin/scripts/$script.chai"
      else
        printf 'var n = 0; for (var i = 0; i < 200; ++i) { n += i }\n' >"$game/Kestrin/scripts/$script.chai"
      fi
    done
  fi
  rc=0
  leak=()
  [ "$kind" != crowd ] || leak=(--leak-handles "${KESTRIN_SMOKE_LEAK_HANDLES:-0}")
  LIMIT=300 run_game "$game" --frames 20 --frame-ms 1 --cycles 10 --clear-world "${leak[@]}" || rc=$?
  if [ "$rc" != 0 ]; then
    fail "reloading a crowded map ($kind) ended with $rc (124: it hung): $(cat "$game/run.txt" "$game/run.err" | tail -n 20)"
    crowd_ok=0
    continue
  fi
  if log_of "$game" | grep -q '^\[Error\]'; then
    fail "reloading a crowded map ($kind) logged errors: $(log_of "$game" | grep '^\[Error\]' | head -n 5)"
  fi
  cycle_figures "$game/run.txt" >"$work/crowd-$kind.txt"
done
if ((crowd_ok)); then
  echo "wine smoke: reloading a crowded map, per cycle (heap and handles it left, beside the quiet map's and the plain cycle's; threads; unload):"
  problems=$(paste -d ' ' "$work/crowd-crowd.txt" "$work/crowd-quiet.txt" "$work/crowd-plain.txt" | awk '
    { n = $1; heap = $2; handles = $3; threads = $4; ms = $5
      qheap = $7; phandles = $13
      if (n == 1) { threads1 = threads }
      else {
        if (threads > threads1) printf "cycle %d left threads (%d, %d after the first); ", n, threads, threads1
        if ((heap - lheap) - (qheap - lq) > 16384) printf "cycle %d left %d bytes of heap beyond the quiet map, more than 16 KB; ", n, (heap - lheap) - (qheap - lq)
        # The handles this cycle left beyond the same cycle of the plain map.
        left = (handles - lhandles) - (phandles - lp)
        if (left > 0) { grew++; grown = grown " " n }
        if (left > 4) printf "cycle %d left %d handles beyond the plain cycle'"'"'s, more than the process makes once; ", n, left
        if (n > 5) late += left
      }
      lheap = heap; lq = qheap; lhandles = handles; lp = phandles
      if (ms > 10000) printf "cycle %d: the unload took %d ms; ", n, ms
      cycles = n
    }
    END {
      # What the process makes once comes at a cycle or two; a leak, at each.
      if (grew > 3) printf "handles were left at %d of the 9 cycles after the first (cycles%s), beyond the plain cycle'"'"'s: a leak at every cycle; ", grew, grown
      if (late > 2) printf "the last five cycles left %d handles beyond the plain cycle'"'"'s; ", late
      if (cycles != 10) printf "%d cycles ran, not 10; ", cycles
    }')
  paste -d ' ' "$work/crowd-crowd.txt" "$work/crowd-quiet.txt" "$work/crowd-plain.txt" | awk '
    { if ($1 > 1) printf "  cycle %d: heap +%d bytes (quiet map +%d), handles +%d (plain cycle +%d), %d threads, unload %d ms\n", $1, $2 - l, $7 - q, $3 - h, $13 - p, $4, $5
      l = $2; q = $7; h = $3; p = $13 }'
  [ -z "$problems" ] || fail "reloading a crowded map: $problems"
fi

# 7. A process whose TLS slots are nearly all taken (by other modules):
#    with 0 to 6 left the library either runs its script
#    or refuses to load with a line in its log, and the game goes on either
#    way (the host program runs its frames and ends normally). An object's
#    script, run every frame, takes a task's result and logs it: when the
#    library runs, every run of it works, the first and the later ones.
game="$work/tls"
make_game "$game" "$build/winhost/ScriptHookRDR2.dll"
scripted_map "$game" tls 0 1 0
printf '%s\n' '{ var f = async(fun() { return 2 }); Log("tls: the task gave " + to_string(f.get() + 1)) }' \
  >"$game/Kestrin/scripts/object.chai"
for left in 0 1 2 3 4 5 6; do
  rm -f "$game/Kestrin/log.txt"
  rc=0
  LIMIT=60 run_game "$game" --frames 120 --frame-ms 1 --tls-left "$left" || rc=$?
  case $rc in
  0)
    runs=$(log_of "$game" | grep -cxF "[[Chaiscript]] tls: the task gave 3" || true)
    echo "wine smoke: $left TLS slots left: the library ran its script, $runs runs logged their task's result"
    # A script's error is logged as a note ("Error: ...").
    if log_of "$game" | grep -qE '^\[Error\]|^\[Note\] Error:'; then
      fail "with $left TLS slots left the library logged errors: $(log_of "$game" | grep -E '^\[Error\]|^\[Note\] Error:' | head -n 5)"
    fi
    [ "$runs" -ge 2 ] ||
      fail "with $left TLS slots left the script's runs after the first did not log their task's result: $(log_of "$game" | tail -n 20)"
    ;;
  3)
    grep -qF "the game ran 120 frames without the library" "$game/run.txt" ||
      fail "with $left TLS slots left the library was refused but the game did not go on: $(cat "$game/run.txt")"
    if [ -f "$game/Kestrin/log.txt" ] && log_of "$game" | grep -qF "thread-local storage"; then
      echo "wine smoke: $left TLS slots left: the library refused to load: $(log_of "$game" | grep -F "thread-local storage")"
    elif [ "$left" = 0 ]; then
      # With none left, a system library the library imports (ucrtbase,
      # under Wine not loaded before it) fails to start first: the loader
      # refuses the library before any of its code runs.
      echo "wine smoke: $left TLS slots left: the loader refused the library before it ran"
    else
      fail "with $left TLS slots left the library was refused without a line in its log"
    fi
    ;;
  *) fail "with $left TLS slots left the host program ended with $rc (0: ran, 3: refused): $(cat "$game/run.txt" "$game/run.err")" ;;
  esac
done

if ((failures)); then
  echo "wine smoke: $failures check(s) failed" >&2
  exit 1
fi
echo "wine smoke: the library loads under the stand-in hook, writes its banner and unloads with tasks running"
