#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the benchmarks and the
# fuzz targets (clang with libFuzzer and the sanitizers) need, lld (which
# links them faster than the default linker), and a locale whose decimal
# point is a comma (de_DE.UTF-8), so that the tests of reading and writing
# numbers under such a locale run instead of skipping.
set -euo pipefail
pkgs=(g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev libtinyxml2-dev
  clang libclang-rt-14-dev clang-format lld locales)
missing=()
SUDO=""
[ "$(id -u)" = 0 ] || SUDO=sudo
for p in "${pkgs[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
# The comma locale: generated once; `locale -a` lists it as de_DE.utf8.
if ! locale -a 2>/dev/null | grep -qiE '^de_DE\.utf-?8$'; then
  if [ -f /etc/locale.gen ] && command -v locale-gen >/dev/null; then
    $SUDO sed -i -E 's/^# *(de_DE\.UTF-8 UTF-8)/\1/' /etc/locale.gen
    grep -qE '^de_DE\.UTF-8 UTF-8' /etc/locale.gen ||
      echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen
  else
    $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8
  fi
fi
locale -a | grep -qiE '^de_DE\.utf-?8$' || { echo "de_DE.UTF-8 could not be installed" >&2; exit 1; }
