#!/usr/bin/env bash
# Checks the built Windows library: a 64-bit DLL with an entry point that
# exports DllMain (and nothing else), whose imports are Windows' own
# libraries only, and which links no member of MinGW's winpthreads (the
# library's own thread layer, platform/win32/threads/, stands in for it: its
# link map, Kestrin.map beside it, lists every member the link took). The script hook is not among them:
# its functions are found by name when the library loads.
#   tools/windows/check-library.sh LIBRARY
set -euo pipefail
lib=${1:?usage: check-library.sh LIBRARY}
objdump=x86_64-w64-mingw32-objdump
fail() {
  echo "check-library: $lib: $*" >&2
  exit 1
}
[ -f "$lib" ] || fail "missing"
headers=$($objdump -p "$lib")
grep -q '^architecture: i386:x86-64' <<<"$($objdump -f "$lib")" || fail "not a 64-bit library"
grep -qE '^Characteristics .*' <<<"$headers" || fail "no PE header"
grep -q 'DLL$' <<<"$(grep -A12 '^Characteristics' <<<"$headers")" || fail "not a DLL"
entry=$(awk '/^AddressOfEntryPoint/ {print $2}' <<<"$headers")
[ -n "$entry" ] && [ "$((16#$entry))" -ne 0 ] || fail "no entry point"
# The entry point is the runtime's DLL start-up, which calls DllMain; the
# library exports DllMain and nothing else.
exports=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" |
  awk '/^\t\[/ {print $NF}')
[ "$exports" = "DllMain" ] || fail "exports '$(echo $exports | head -c 200)' instead of only DllMain"

imports=$(awk '/DLL Name:/ {print $3}' <<<"$headers" | sort -u)
[ -n "$imports" ] || fail "imports nothing"
allowed='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|ws2_32|bcrypt|msvcrt|ucrtbase|ntdll|api-ms-win-[a-z0-9-]+)\.dll$'
bad=$(grep -viE "$allowed" <<<"$imports" || true)
[ -z "$bad" ] || fail "imports libraries that are not part of Windows: $(echo $bad)"
map="${lib%.*}.map"
[ -f "$map" ] || fail "no link map beside it ($map)"
grep -q 'libstdc++\.a(' "$map" || fail "$map lists no member of the C++ runtime: not a link map of the library"
pulled=$(grep -oE '[^ /]*pthread[^ /]*\.a\([^)]*\)' "$map" | sort -u || true)
[ -z "$pulled" ] || fail "links winpthreads, in place of its own thread layer: $(echo $pulled)"
# Who destroys thread-locals at a thread's end: the C runtime keeps their
# destructors itself (cxa_thread_atexit.o), or libstdc++'s own list
# (atexit_thread.o, linked in its place as soon as a thread-local has a
# destructor) keeps them under a key of the thread layer, made after
# libgcc's key of the thread-locals' storage: the layer runs the newer key's
# destructors first (platform/win32/threads/Keys.cpp), the storage goes last.
if grep -q 'libstdc++\.a(atexit_thread\.o)' "$map"; then
  tls="thread-locals' destructors listed by libstdc++'s atexit_thread.o, under a key of the thread layer"
elif grep -q 'cxa_thread_atexit\.o)' "$map"; then
  tls="thread-locals' destructors kept by the C runtime (cxa_thread_atexit.o)"
else
  tls="no thread-local with a destructor"
fi
echo "check-library: $lib: 64-bit DLL, entry point 0x$entry, exports DllMain, imports only $(echo $imports), no winpthreads; $tls"
