#!/usr/bin/env bash
# Fetches tinyxml2's source from Debian's source packages into DEST and
# unpacks it the way Debian builds it (upstream tarball plus Debian's
# patches). Prints the folder that holds tinyxml2.cpp. Kept across runs: a
# second call with the same DEST only prints the folder.
#   tools/windows/fetch-tinyxml2.sh DEST
set -euo pipefail
dest=${1:?usage: fetch-tinyxml2.sh DEST}
mkdir -p "$dest"
dest=$(cd "$dest" && pwd)
if [ -f "$dest/source/tinyxml2.cpp" ]; then
  echo "$dest/source"
  exit 0
fi
rm -rf "$dest/download" "$dest/source"
mkdir -p "$dest/download" "$dest/source"
(cd "$dest/download" && apt-get source --download-only tinyxml2 >&2)
orig=$(ls "$dest"/download/tinyxml2_*.orig.tar.* | head -n1)
debian=$(ls "$dest"/download/tinyxml2_*.debian.tar.* | head -n1)
tar -C "$dest/source" --strip-components=1 -xf "$orig"
tar -C "$dest/source" -xf "$debian"
if [ -f "$dest/source/debian/patches/series" ]; then
  while read -r patch _; do
    case "$patch" in '' | '#'*) continue ;; esac
    patch -d "$dest/source" -p1 --quiet <"$dest/source/debian/patches/$patch"
  done <"$dest/source/debian/patches/series"
fi
test -f "$dest/source/tinyxml2.cpp"
echo "$dest/source"
