#!/usr/bin/env bash
# Installs what the Windows cross-build and its Wine tests need: Debian's
# mingw-w64 compiler, wine64, GoogleTest's source (libgtest-dev ships it in
# /usr/src/googletest), and the tools that unpack Debian source packages. Also makes sure apt knows Debian's source packages (a deb-src
# entry), from which tinyxml2's source is fetched.
set -euo pipefail
pkgs=(g++-mingw-w64-x86-64-posix wine64 libgtest-dev cmake ninja-build xz-utils patch)
SUDO=""
[ "$(id -u)" = 0 ] || SUDO=sudo

has_deb_src() {
  grep -rqsE '^[[:space:]]*Types:.*deb-src' /etc/apt/sources.list.d/ ||
    grep -qsE '^[[:space:]]*deb-src[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list
}

need_update=0
if ! has_deb_src; then
  # The same archive and suites as the binary packages, for source packages.
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -E 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $SUDO tee /etc/apt/sources.list.d/kestrin-debian-src.sources >/dev/null
  else
    sed -nE 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list |
      $SUDO tee /etc/apt/sources.list.d/kestrin-debian-src.list >/dev/null
  fi
  need_update=1
fi
# Source package lists are only there after an update with the deb-src entry.
if ! apt-cache showsrc tinyxml2 >/dev/null 2>&1; then
  need_update=1
fi

missing=()
for p in "${pkgs[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})) || ((need_update)); then
  $SUDO apt-get update
fi
if ((${#missing[@]})); then
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
