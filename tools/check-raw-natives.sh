#!/usr/bin/env bash
# Fails when a source outside the host layer calls a game native by its bare
# hash. Natives go through the named wrappers of host/*Natives.h (namespace
# game::<area>); only the files directly in host/ and the simulated game
# (sim/) invoke hashes. The invoker's own test keeps its raw calls.
# Flagged: `Invoke(0x...`, `Invoke<T>(0x...`, `native::Invoke`,
# `using native::Invoke` and includes of host/NativeInvoke.h.
# Usage: check-raw-natives.sh <repository root>
set -u
root=${1:-.}
cd "$root" || exit 2
# A wrong root would find nothing to flag.
[ -f host/NativeInvoke.h ] || { echo "not a source tree: $root"; exit 2; }

allowed() {
    case "$1" in
    host/*/*) return 1 ;;
    host/*) return 0 ;;
    sim/*) return 0 ;;
    tests/host/test_native_invoke.cpp) return 0 ;;
    *) return 1 ;;
    esac
}

pattern='Invoke[[:space:]]*(<[^;]*>)?[[:space:]]*\([[:space:]]*0[xX][0-9A-Fa-f]|native::Invoke|host/NativeInvoke\.h'

status=0
while IFS= read -r file; do
    file=${file#./}
    allowed "$file" && continue
    while IFS= read -r hit; do
        echo "raw native call outside host/: $file:$hit"
        status=1
    done < <(grep -nE "$pattern" "$file")
done < <(find . \( -path './build*' -o -path './.*' \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort)

if [ "$status" -ne 0 ]; then
    echo "Call the game through a wrapper of host/*Natives.h (see docs/host.md)."
fi
exit $status
