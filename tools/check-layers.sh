#!/usr/bin/env bash
# Fails when an include goes up a layer, names a header that is not there, or
# sits in a folder no layer holds. The layers and what each stands on are the
# rows of KESTRIN_LAYER_ORDER in cmake/KestrinLayers.cmake, read from there.
#
# Every source file under the root's folders is read (hidden folders and build
# trees, those with a CMakeCache.txt or a CMakeFiles/, aside). A quoted
# include is looked for beside the including file, then under the include
# paths (the root, and platform/win32/compat for the Windows builds) when it
# names no folder, or under the root when it does ("host/Log.h"); "./" and "../" start from the
# including file's folder. An include in angle brackets is the system's
# unless it names a file of one of the layers' folders, which is then checked
# like a quoted one.
#
# The engine (layer engine, chai/) is included from above only through its
# embedding interface: the headers whose first line is the mark below. Any
# other chai/ header is the engine's own, included only by the engine itself
# and by the checks of the engine alone (engine_checks).
# Usage: check-layers.sh <repository root>
set -u
root=${1:-.}
cd "$root" || exit 2
layers_file=cmake/KestrinLayers.cmake
include_paths=(. platform/win32/compat)

fail() {
    echo "$*"
    status=1
}
status=0
engine_interface_mark='// Embedding interface:'
# The engine's own checks: folders, and the files elsewhere that reach into
# the engine as its own checks do (the bound of the trees of every parsed
# file, set for one test; the cache of parsed files, fresh for each test of
# the frames' parses; the per-thread blocks and their system slot).
engine_checks=(tests/chai bench/chai tests/fuzz tests/entities/test_script_stops.cpp
  tests/entities/ParseCache.h tests/win32/test_engine_handles.cpp)

# --- The rows: <folder>=<layer>[:<layer>,...] --------------------------------
declare -A layer_of_folder=() stands_on=() known_layer=()
folders=()
previous=""
while IFS= read -r row; do
    row=${row%%#*}
    row=${row//[[:space:]]/}
    [[ -n "$row" ]] || continue
    if [[ "$row" != *=* ]]; then
        echo "$layers_file: row \"$row\" is not <folder>=<layer>[:<layers>]"
        exit 2
    fi
    folder=${row%%=*}
    layer=${row#*=}
    bases=""
    explicit=0
    if [[ "$layer" == *:* ]]; then
        bases=${layer#*:}
        layer=${layer%%:*}
        explicit=1
    fi
    if [[ -n "${known_layer[$layer]:-}" ]]; then
        # Another folder of a layer already named: it stands where that one does.
        if ((explicit)); then
            echo "$layers_file: layer $layer is named again with what it stands on"
            exit 2
        fi
    else
        if ((!explicit)); then
            bases=$previous
        fi
        for base in ${bases//,/ }; do
            if [[ -z "${known_layer[$base]:-}" ]]; then
                echo "$layers_file: layer $layer stands on $base, which no row above names"
                exit 2
            fi
        done
        stands_on[$layer]=${bases//,/ }
        known_layer[$layer]=1
    fi
    layer_of_folder[$folder]=$layer
    folders+=("$folder")
    previous=$layer
done < <(sed -n '/^set(KESTRIN_LAYER_ORDER$/,/^)/{/^set(KESTRIN_LAYER_ORDER$/d;/^)/d;p}' "$layers_file")
if ((${#folders[@]} == 0)); then
    echo "$layers_file: no KESTRIN_LAYER_ORDER rows"
    exit 2
fi

# Every layer reaches itself and, through what it stands on, every layer below.
declare -A reaches=()
reach_from() { # <layer> <layer it reaches>
    local base
    [[ -n "${reaches[$1 $2]:-}" ]] && return
    reaches[$1 $2]=1
    for base in ${stands_on[$2]}; do
        reach_from "$1" "$base"
    done
}
for layer in "${!known_layer[@]}"; do
    reach_from "$layer" "$layer"
done

# The layer of a path: that of the deepest folder row holding it
# (platform/win32/ before platform/). Sets $found_layer, empty when none.
layer_of_path() {
    local dir=$1 f
    found_layer=""
    while [[ "$dir" == */* ]]; do
        dir=${dir%/*}
        f=${layer_of_folder[$dir]:-}
        if [[ -n "$f" ]]; then
            found_layer=$f
            return
        fi
    done
}

# The file an include names, from the including file. Sets $resolved (a path
# from the root), empty when there is no such file.
resolve() { # <including file> <included path>
    local from_dir=${1%/*} name=$2 p
    resolved=""
    if [[ "$name" == ./* || "$name" == ../* ]]; then
        p=$(realpath -m --relative-to=. "$from_dir/$name")
        [[ -f "$p" ]] && resolved=$p
        return
    fi
    if [[ "$name" != */* ]]; then
        if [[ -f "$from_dir/$name" ]]; then
            resolved=$from_dir/$name
            return
        fi
        for p in "${include_paths[@]}"; do
            [[ "$p" == . ]] && p=$name || p=$p/$name
            if [[ -f "$p" ]]; then
                resolved=$p
                return
            fi
        done
        return
    fi
    [[ -f "$name" ]] && resolved=$name
}

# Whether a file is one of the engine's own checks.
in_engine_checks() { # <file>
    local dir
    for dir in "${engine_checks[@]}"; do
        [[ "$1" == "$dir" || "$1" == "$dir"/* ]] && return 0
    done
    return 1
}

# Whether an engine header is marked as its embedding interface.
declare -A interface_of=()
is_engine_interface() { # <header>
    local first
    if [[ -z "${interface_of[$1]:-}" ]]; then
        IFS= read -r first <"$1" || true
        [[ "$first" == "$engine_interface_mark"* ]] && interface_of[$1]=yes || interface_of[$1]=no
    fi
    [[ "${interface_of[$1]}" == yes ]]
}

# --- The sources --------------------------------------------------------------
sources=()
for dir in */; do
    dir=${dir%/}
    # A build tree being configured has its CMakeFiles/ before its cache.
    [[ -e "$dir/CMakeCache.txt" || -d "$dir/CMakeFiles" ]] && continue
    while IFS= read -r -d '' file; do
        sources+=("${file#./}")
    done < <(find "$dir" \( -name '.*' -prune \) -o -type f \
        \( -name '*.h' -o -name '*.hpp' -o -name '*.hh' -o -name '*.inl' -o -name '*.ipp' \
        -o -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name '*.cxx' \) -print0)
done
if ((${#sources[@]} == 0)); then
    echo "no sources under $root"
    exit 2
fi

for file in "${sources[@]}"; do
    layer_of_path "$file"
    [[ -n "$found_layer" ]] || fail "$file: its folder is in no row of KESTRIN_LAYER_ORDER ($layers_file)"
done

include_re='^[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^">]*)[">]'
# One grep for all includes: "<file>:<line>:<text>".
while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    [[ "$rest" =~ $include_re ]] || continue
    line=${rest%%:*}
    kind=${BASH_REMATCH[1]}
    name=${BASH_REMATCH[2]}
    if [[ "$kind" == "<" ]]; then
        # A system header, unless it is a file of a layer's folder.
        [[ -f "$name" ]] || continue
        layer_of_path "$name"
        [[ -n "$found_layer" ]] || continue
        resolved=$name
        shown="<$name>"
    else
        resolve "$file" "$name"
        shown="\"$name\""
        if [[ -z "$resolved" ]]; then
            fail "$file:$line: includes $shown, which is neither beside it nor under the root"
            continue
        fi
    fi
    layer_of_path "$file"
    own=$found_layer
    [[ -n "$own" ]] || continue # reported above
    layer_of_path "$resolved"
    target=$found_layer
    if [[ -z "$target" ]]; then
        fail "$file:$line: includes $shown ($resolved), which is in no layer"
    elif [[ -z "${reaches[$own $target]:-}" ]]; then
        fail "$file:$line: includes $shown (layer $target, which layer $own does not stand on)"
    elif [[ "$target" == engine && "$own" != engine ]] && ! in_engine_checks "$file" &&
        ! is_engine_interface "$resolved"; then
        fail "$file:$line: includes $shown, the engine's own header (its embedding interface is the headers whose first line is \"$engine_interface_mark\")"
    fi
done < <(printf '%s\0' "${sources[@]}" | xargs -0 grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]')
exit $status
