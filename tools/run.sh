#!/usr/bin/env bash
# Installs what is needed, builds the editor and the script checker
# (build/chai/chai), and starts the editor in the simulated game.
# Extra arguments go to kestrin-sim (for example: --headless --frames 600, or
# --dir my-game --input keys.txt); relative paths in them are taken from the
# folder run.sh was called from.
set -euo pipefail
caller=$(pwd)
root=$(cd "$(dirname "$0")/.." && pwd)

absolute() {
  case "$1" in
  /*) printf '%s' "$1" ;;
  *) printf '%s/%s' "$caller" "$1" ;;
  esac
}

# The arguments, with the paths made absolute; the game's folder defaults to
# game/ in the repository.
dir="$root/game"
args=()
while (($#)); do
  case "$1" in
  --dir | --input)
    if (($# < 2)); then
      args+=("$1") # kestrin-sim says what is missing
      shift
      continue
    fi
    path=$(absolute "$2")
    [ "$1" = --dir ] && dir=$path || args+=("$1" "$path")
    shift 2
    ;;
  *)
    args+=("$1")
    shift
    ;;
  esac
done

cd "$root"
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target kestrin-sim kestrin-checker
# The game's folder starts as a player's would after unpacking the package:
# the settings and catalogue files (a later run keeps what the editor wrote).
mkdir -p "$dir"
cp -rn package/Kestrin "$dir"/
# Pickup and effect lists left empty by an older package take the current ones.
for list in Pickups.xml effects.xml; do
  case "$(tr -d '[:space:]' < "$dir/Kestrin/Objects/$list")" in
  "<List></List>" | "<Effects></Effects>") cp "package/Kestrin/Objects/$list" "$dir"/Kestrin/Objects/ ;;
  esac
done
# Where the script checker is, and how to run it on a script of this game
# (kestrin-sim prints the same line again when it ends, and with --help).
printf 'Script checker: cd %q && %q Kestrin/scripts/NAME.chai\n' "$dir" "$root/build/chai/chai" >&2
exec ./build/kestrin-sim --dir "$dir" "${args[@]+"${args[@]}"}"
