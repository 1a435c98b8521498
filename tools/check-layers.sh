#!/usr/bin/env bash
# Fails when an include of the editor's sources goes up a layer. The layers,
# bottom to top (the same order as cmake/KestrinLayers.cmake):
#   0 platform/, chai/, catalogues/   1 host/ (the base)   2 entities/
#   3 the editor's plain state (editor/Editor, EditorMode, WorldSettings and the
#     records of its lists: Effect, Vehicle, DeletedObject)
#   4 ui/   5 editor/ (the rest)   6 files/   7 menus/   8 mainloop/
# platform/win32/ binds the platform to the real hook and Windows; it is
# linked into the finished library only, so it sits with the top.
# Usage: check-layers.sh <repository root>
set -u
root=${1:-.}
cd "$root" || exit 2

layer_of() {
    case "$1" in
    platform/win32/*) echo 8 ;;
    platform/* | chai/* | catalogues/*) echo 0 ;;
    mainloop/*) echo 8 ;;
    host/*) echo 1 ;;
    entities/*) echo 2 ;;
    editor_state/*) echo 3 ;;
    ui/*) echo 4 ;;
    editor/*) echo 5 ;;
    files/*) echo 6 ;;
    menus/*) echo 7 ;;
    *) echo -1 ;;
    esac
}

status=0
while IFS= read -r file; do
    own=$(layer_of "$file")
    while IFS= read -r included; do
        # Includes relative to the file's own folder stay in its layer.
        [[ "$included" == */* ]] || continue
        target=$(layer_of "$included")
        if ((target < 0 || target > own)); then
            echo "$file includes \"$included\" (layer $target above layer $own)"
            status=1
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find platform host entities editor_state editor ui files menus mainloop -name '*.h' -o -name '*.cpp' 2>/dev/null | sort)
exit $status
