# The Wine program and the environment every run of ours under Wine uses:
# sets `wine` and exports the prefix (PREFIX), no debug output, and no .NET
# or HTML engine to install into a new prefix.
#   source tools/windows/wine-env.sh PREFIX
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
export WINEPREFIX="$1"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
