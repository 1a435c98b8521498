#!/usr/bin/env bash
# Makes the package a player unzips into the game's folder: the library
# (Kestrin.asi, loaded by the script hook) beside a Kestrin/ folder with the
# folders and files the editor expects. Leaves the unpacked tree in OUT/Kestrin
# and the archive in OUT/Kestrin.zip.
#   tools/windows/package.sh [BUILD] [OUT]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-win}
out=${2:-$build/package}
lib="$build/windows/Kestrin.asi"
[ -f "$lib" ] || {
  echo "package: $lib is missing; run tools/windows/build.sh first" >&2
  exit 1
}
tree="$out/Kestrin"
rm -rf "$tree" "$out/Kestrin.zip"
mkdir -p "$tree"
cp "$lib" "$tree/Kestrin.asi"
cp -r package/Kestrin "$tree/Kestrin"
# Folders the editor reads and writes; the log goes to Kestrin/log.txt.
mkdir -p "$tree/Kestrin/Maps/Autoload" "$tree/Kestrin/scripts" "$tree/Kestrin/Objects"
(cd "$tree" && cmake -E tar cf ../Kestrin.zip --format=zip Kestrin.asi Kestrin)
echo "package: $out/Kestrin.zip"
