#!/usr/bin/env bash
# The whole Windows side in one go: installs the cross tools and wine,
# cross-builds the library and the engine's tests, runs the tests under Wine,
# checks the library, packages it and runs the Wine smoke test. tools/test.sh calls it; set KESTRIN_SKIP_WINDOWS=1 to leave it out.
#   tools/windows/run.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-win}
bash tools/windows/install-deps.sh
bash tools/windows/build.sh "$build"
bash tools/windows/test.sh "$build"
bash tools/windows/check-library.sh "$build/windows/Kestrin.asi"
# The check must refuse a library that exports more than its entry point.
if bash tools/windows/check-library.sh "$build/winhost/ScriptHookRDR2.dll" >/dev/null 2>&1; then
  echo "check-library: accepted the stand-in hook, which exports the hook's functions" >&2
  exit 1
fi
bash tools/windows/package.sh "$build" "$build/package"
bash tools/windows/smoke.sh "$build" "$build/package/Kestrin.zip"
