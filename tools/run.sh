#!/usr/bin/env bash
# Installs what is needed, builds, and starts the editor in the simulated game.
# Extra arguments go to kestrin-sim (for example: --headless --frames 600).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target kestrin-sim
# The game's folder starts as a player's would after unpacking the package:
# the settings and catalogue files (a later run keeps what the editor wrote).
mkdir -p game
cp -rn package/Kestrin game/
# Pickup and effect lists left empty by an older package take the current ones.
for list in Pickups.xml effects.xml; do
  case "$(tr -d '[:space:]' < "game/Kestrin/Objects/$list")" in
  "<List></List>" | "<Effects></Effects>") cp "package/Kestrin/Objects/$list" game/Kestrin/Objects/ ;;
  esac
done
exec ./build/kestrin-sim --dir game "$@"
