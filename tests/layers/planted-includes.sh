#!/usr/bin/env bash
# Copies the source tree, checks that the copy passes tools/check-layers.sh,
# then plants one include at a time in a new file and expects the check to
# fail naming that file and why, or to pass.
# Usage: planted-includes.sh <repository root>
set -u
root=$(cd "${1:?repository root}" && pwd)
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
for entry in "$root"/*; do
    # A build tree (one being configured has its CMakeFiles/ before its cache).
    [[ -e "$entry/CMakeCache.txt" || -d "$entry/CMakeFiles" ]] && continue
    cp -r "$entry" "$copy/"
done

status=0
check() {
    output=$(bash "$copy/tools/check-layers.sh" "$copy" 2>&1)
}

if ! check; then
    echo "the unchanged tree fails the check:"
    echo "$output"
    exit 1
fi

# expect | planted file | its include line | a fragment of the failure
cases=(
    # A header without a folder is looked for beside the file, not in the layer.
    'fails|editor_state/Planted.cpp|#include "FreeCamera.h"|editor_state/Planted.cpp:1: includes "FreeCamera.h", which is neither beside it nor under the root'
    'fails|editor_state/Planted.cpp|#include "editor/FreeCamera.h"|(layer editor, which layer editor_state does not stand on)'
    'fails|entities/Planted.h|#include "editor_state/Editor.h"|(layer editor_state, which layer entities does not stand on)'
    'fails|menus/Planted.cpp|#include "mainloop/MainLoop.h"|(layer mainloop, which layer menus does not stand on)'
    'fails|ui/Planted.cpp|  #  include "../editor/FreeCamera.h"|(layer editor, which layer ui does not stand on)'
    # The formats stand under the game: on the host base and the catalogues only.
    'fails|formats/Planted.cpp|#include "entities/pPed.h"|formats/Planted.cpp:1: includes "entities/pPed.h" (layer entities, which layer formats does not stand on)'
    'fails|formats/Planted.h|#include "files/LoadMap.h"|(layer files, which layer formats does not stand on)'
    'fails|formats/Planted.cpp|#include "chai/Function.h"|(layer engine, which layer formats does not stand on)'
    'fails|host/Planted.cpp|#include "formats/MapData.h"|(layer formats, which layer host does not stand on)'
    'fails|catalogues/Planted.cpp|#include "formats/MapData.h"|(layer formats, which layer catalogues does not stand on)'
    # The folders beside and below the editor's layers.
    'fails|chai/Planted.cpp|#include "host/Log.h"|chai/Planted.cpp:1: includes "host/Log.h" (layer host, which layer engine does not stand on)'
    'fails|chai/stdlib/Planted.h|#include "catalogues/PedModels.h"|(layer catalogues, which layer engine does not stand on)'
    'fails|catalogues/Planted.cpp|#include "host/Log.h"|(layer host, which layer catalogues does not stand on)'
    'fails|sim/Planted.cpp|#include "menus/MainMenu.h"|sim/Planted.cpp:1: includes "menus/MainMenu.h" (layer menus, which layer sim does not stand on)'
    'fails|sim/natives/Planted.cpp|#include <host/Log.h>|includes <host/Log.h> (layer host, which layer sim does not stand on)'
    'fails|host/Planted.cpp|#include "sim/Host.h"|(layer sim, which layer host does not stand on)'
    'fails|platform/Planted.h|#include "host/Log.h"|(layer host, which layer platform does not stand on)'
    'fails|mainloop/Planted.cpp|#include "app/Options.h"|(layer app, which layer mainloop does not stand on)'
    'fails|module/Planted.cpp|#include "sim/Host.h"|(layer sim, which layer module does not stand on)'
    'fails|app/Planted.cpp|#include "winhost/HostOptions.h"|(layer winhost, which layer app does not stand on)'
    # Headers that are not there, and folders without a row.
    'fails|editor/Planted.cpp|#include "editor/NoSuchHeader.h"|includes "editor/NoSuchHeader.h", which is neither beside it nor under the root'
    'fails|newfolder/Planted.cpp|#include <vector>|newfolder/Planted.cpp: its folder is in no row'
    'fails|editor/Planted.cpp|#include "CMakeLists.txt"|which is in no layer'
    # The engine from above: its embedding interface only, save for its own checks.
    'fails|entities/Planted.cpp|#include "chai/Interpreter.h"|entities/Planted.cpp:1: includes "chai/Interpreter.h", the engine'"'"'s own header'
    'fails|entities/Planted.h|#include <chai/stdlib/Library.h>|includes <chai/stdlib/Library.h>, the engine'"'"'s own header'
    'fails|entities/Planted.cpp|#include "../chai/State.h"|the engine'"'"'s own header'
    'fails|tests/entities/Planted.cpp|#include "chai/Parser.h"|tests/entities/Planted.cpp:1: includes "chai/Parser.h", the engine'"'"'s own header'
    'fails|bench/entities/Planted.cpp|#include "chai/StringMap.h"|the engine'"'"'s own header'
    'fails|tests/chaiplanted/Planted.cpp|#include "chai/Core.h"|the engine'"'"'s own header'
    'passes|entities/Planted.cpp|#include "chai/ChaiScript.h"|'
    'passes|entities/Planted.cpp|#include "chai/Limits.h"|'
    'passes|tests/support/Planted.h|#include "chai/RunClock.h"|'
    'passes|tests/chai/Planted.cpp|#include "chai/Interpreter.h"|'
    'passes|bench/chai/Planted.cpp|#include "chai/Parser.h"|'
    'passes|tests/fuzz/Planted.cpp|#include "chai/FileCache.h"|'
    'passes|chai/stdlib/Planted.cpp|#include "chai/Core.h"|'
    # Includes that go down or stay in their layer.
    'passes|editor/Planted.cpp|#include "FreeCamera.h"|'
    'passes|editor/Planted.cpp|#include "editor_state/Editor.h"|'
    'passes|platform/win32/Planted.cpp|#include "host/Log.h"|'
    'passes|sim/Planted.cpp|#include "platform/Hook.h"|'
    'passes|app/Planted.cpp|#include "sim/Host.h"|'
    'passes|tests/Planted.cpp|#include "mainloop/MainLoop.h"|'
    'passes|editor_state/Planted.cpp|#include <vector>|'
    'passes|formats/Planted.cpp|#include "catalogues/Weapons.h"|'
    'passes|formats/Planted.cpp|#include "host/Vector3.h"|'
    'passes|entities/Planted.cpp|#include "formats/MapData.h"|'
    'passes|files/Planted.cpp|#include "formats/MapReader.h"|'
)
for row in "${cases[@]}"; do
    IFS='|' read -r expect file line fragment <<<"$row"
    mkdir -p "$copy/$(dirname "$file")"
    printf '%s\n' "$line" >"$copy/$file"
    if check; then result=passes; else result=fails; fi
    if [[ "$result" != "$expect" ]]; then
        echo "$file with '$line': the check $result, expected it $expect"
        echo "$output"
        status=1
    elif [[ "$expect" == fails && "$output" != *"$fragment"* ]]; then
        echo "$file with '$line': the check fails, but not with '$fragment':"
        echo "$output"
        status=1
    elif [[ "$expect" == fails && $(grep -c . <<<"$output") != 1 ]]; then
        echo "$file with '$line': the check reports more than the planted include:"
        echo "$output"
        status=1
    fi
    rm -f "$copy/$file"
    rmdir "$copy/newfolder" "$copy/tests/chaiplanted" 2>/dev/null
done
[[ $status == 0 ]] && echo "${#cases[@]} planted includes judged as expected"
exit $status
