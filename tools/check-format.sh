#!/usr/bin/env bash
# Fails when a C++ source of the repository deviates from .clang-format.
# Lists each file that would change; `clang-format -i <file>` mends it.
# Exits 77 (CTest's skip) on a machine without clang-format;
# tools/install-deps.sh installs it, so CI always checks.
# Usage: check-format.sh <repository root>
set -u
root=${1:-.}
cd "$root" || exit 2
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 77; }
[ -f .clang-format ] || { echo "not a source tree: $root"; exit 2; }

# clang-format names each deviation as "file:line:col: error: ..."; the
# files go to it in batches, on every core.
list_sources() {
    git ls-files -z '*.cpp' '*.h' 2>/dev/null ||
        find . \( -path './build*' -o -path './.*' \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0
}
deviating=$(list_sources | xargs -0 -r -P "$(nproc)" -n 25 clang-format --dry-run --Werror 2>&1 |
    sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if [ -n "$deviating" ]; then
    echo "$deviating" | sed 's/^/not formatted: /'
    echo "Format them with: clang-format -i <file>"
    exit 1
fi
