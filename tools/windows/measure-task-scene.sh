#!/usr/bin/env bash
# Measures a map of many scripted entities under Wine, in the Windows host
# program: 300 objects and 40 lights whose script starts eight tasks a run
# and awaits them (the lights' tasks set their light's range), beside the
# same 340 entities with trivial scripts, with the tasks' work done in the
# run itself, and with objects that each start and await two tasks that only
# return a number (the lights' scripts trivial). For each scene and each of RUNS runs it prints the process's
# threads and open handles at their highest, its private memory committed
# and resident at their highest, and the frames' mean and longest run time
# (the frames after the first SKIP, which load the map), with whether the
# frames spent the frame's script time (20 ms: the rest of the scripts then
# run on the next frame) and how long a round of all 340 scripts took (the
# frames' run time from the map's load on, over the rounds: the last object's
# script logs a line at the end of each) and the errors the log holds. Not
# part of the test command: the figures depend on the machine and on what
# else it runs.
#   tools/windows/measure-task-scene.sh [BUILD] [RUNS]
# Environment: FRAMES (frames a run, 300), SKIP (frames left out of the frame
# times, 20), FRAME_MS (a frame's pace, 16), SCENES (the scenes to run,
# "tasks trivial inline"; "small" is the scene of two small tasks).
# The build must hold the library, the stand-in hook and the host program
# (tools/windows/build.sh). Each run's per-frame lines (kestrin-winhost
# --frame-stats) and log stay in BUILD/measure/SCENE-RUN/.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-win}
runs=${2:-3}
frames=${FRAMES:-300}
skip=${SKIP:-20}
frame_ms=${FRAME_MS:-16}
scenes=${SCENES:-tasks trivial inline}
for f in windows/Kestrin.asi winhost/ScriptHookRDR2.dll winhost/kestrin-winhost.exe; do
  [ -f "$build/$f" ] || {
    echo "measure: $build/$f is missing; run tools/windows/build.sh $build first" >&2
    exit 1
  }
done
build=$(cd "$build" && pwd)
# A prefix of its own, kept between runs (its first making takes a while);
# its server is ended at the end.
source tools/windows/wine-env.sh "$build/wineprefix-measure"
work="$build/measure"
rm -rf "$work"
mkdir -p "$work"
trap '"$(dirname "$wine")/wineserver" -k >/dev/null 2>&1 || true' EXIT
bash tools/windows/package.sh "$build" "$work/package" >/dev/null

# The scenes' scripts: objects, then lights (a task sees its light where
# it names it in its capture list).
declare -A object_script light_script
object_script[tasks]='{ var ts = []; for (var i = 0; i < 8; ++i) { ts.push_back(async(fun() { var j = 0; while (j < 200) { ++j }; j })) }; var s = 0; for (t : ts) { s += t.get() } }'
light_script[tasks]='{ var ts = []; for (var i = 0; i < 8; ++i) { ts.push_back(async(fun[Light]() { var j = 0; while (j < 200) { ++j }; Light.SetRange(Light.GetRange() + 0.0001); j })) }; var s = 0; for (t : ts) { s += t.get() } }'
object_script[small]='{ var f = async(fun() { return 1 }); var s = f.get(); var g = async(fun() { return 2 }); s += g.get() }'
light_script[small]='{ Light.SetRange(Light.GetRange() + 0.0001) }'
object_script[trivial]='{ var s = 1 }'
light_script[trivial]='{ Light.SetRange(Light.GetRange() + 0.0001) }'
object_script[inline]='{ var s = 0; for (var i = 0; i < 8; ++i) { var j = 0; while (j < 200) { ++j }; s += j } }'
light_script[inline]='{ var s = 0; for (var i = 0; i < 8; ++i) { var j = 0; while (j < 200) { ++j }; Light.SetRange(Light.GetRange() + 0.0001); s += j } }'

# A game folder with the package, the stand-in hook, the host program and
# the map: 40 lights and 300 objects, each with its scene's script.
make_scene() {
  local game=$1 scene=$2 i
  mkdir -p "$game"
  cp -r "$work/package/Kestrin/Kestrin.asi" "$work/package/Kestrin/Kestrin" "$game/"
  cp "$build/winhost/ScriptHookRDR2.dll" "$build/winhost/kestrin-winhost.exe" "$game/"
  {
    echo "<Map>"
    for ((i = 0; i < 40; ++i)); do
      echo "<Light id=\"$((91000 + i))\" Position_x=\"$i\" Position_y=\"2\" Position_z=\"3\" R=\"255\" G=\"128\" B=\"0\" Range=\"5.5\" Intensity=\"70\" Script=\"light.chai\"/>"
    done
    for ((i = 0; i < 300; ++i)); do
      # The last one's script logs the end of each round.
      echo "<Object Hash=\"-1354153129\" Position_x=\"$i\" Position_y=\"-2.25\" Position_z=\"100\" Rotation_x=\"0\" Rotation_y=\"0\" Rotation_z=\"0\" Script=\"$([ $i = 299 ] && echo last || echo object).chai\"/>"
    done
    echo "</Map>"
  } >"$game/Kestrin/Maps/Autoload/scene.xml"
  printf '%s\n' "${object_script[$scene]}" >"$game/Kestrin/scripts/object.chai"
  printf '%s\nLog("measure: a round ends")\n' "${object_script[$scene]}" >"$game/Kestrin/scripts/last.chai"
  printf '%s\n' "${light_script[$scene]}" >"$game/Kestrin/scripts/light.chai"
}

# The figures of one run's frame lines, ROUNDS rounds logged: the highest
# threads, handles, committed and resident MB over all frames, the mean and
# longest frame after the first SKIP, and the run time of the frames from
# the map's load (the first frame of 20 ms or more among the first ten) on
# over the rounds.
figures() {
  awk -v skip="$skip" -v rounds="$2" '
    { threads = $6 > threads ? $6 : threads; handles = $8 > handles ? $8 : handles
      committed = $10 > committed ? $10 : committed; resident = $12 > resident ? $12 : resident
      if (!loaded && $2 <= 10 && $4 >= 20) loaded = 1
      if (loaded) all += $4
      if ($2 > skip) { n++; sum += $4; if ($4 > longest) longest = $4 } }
    END { printf "%d threads, %d handles, %.0f MB committed, %.0f MB resident; frames %d-%d: mean %.1f ms, longest %.1f ms; %d rounds, %.1f ms a round",
            threads, handles, committed, resident, skip + 1, skip + n, n ? sum / n : 0, longest, rounds, rounds ? all / rounds : 0 }' "$1"
}

status=0
echo "measure: $(nproc) processors, $("$wine" --version), $frames frames of $frame_ms ms, $runs runs a scene"
for scene in $scenes; do
  for ((run = 1; run <= runs; ++run)); do
    game="$work/$scene-$run"
    make_scene "$game" "$scene"
    rc=0
    (cd "$game" && timeout 600 "$wine" kestrin-winhost.exe --frames "$frames" --frame-ms "$frame_ms" \
      --frame-stats frames.txt >run.txt 2>run.err) || rc=$?
    log=$(tr -d '\r' <"$game/Kestrin/log.txt" 2>/dev/null || true)
    spent=$(grep -c "used this frame's" <<<"$log" || true)
    rounds=$(grep -cF "measure: a round ends" <<<"$log" || true)
    errors=$(grep -cE '^\[Error\]|^\[Note\] Error|budget exceeded' <<<"$log" || true)
    if [ "$rc" != 0 ] || [ ! -s "$game/frames.txt" ]; then
      echo "measure: $scene, run $run: the host program ended with $rc: $(tail -n 5 "$game/run.txt" "$game/run.err")" >&2
      status=1
      continue
    fi
    # The frame-budget warning is written once until the editor closes.
    echo "$scene run $run: $(figures "$game/frames.txt" "$rounds"); frame script time spent: $([ "$spent" -gt 0 ] && echo yes || echo no); errors logged: $errors"
    [ "$errors" = 0 ] || grep -E '^\[Error\]|^\[Note\] Error|budget exceeded' <<<"$log" | sort | uniq -c | head -n 5 | sed 's/^/  /'
  done
done
exit $status
