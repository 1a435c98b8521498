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

status=0
while IFS= read -r -d '' file; do
    if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
        echo "not formatted: $file"
        status=1
    fi
done < <(git ls-files -z '*.cpp' '*.h' 2>/dev/null ||
    find . \( -path './build*' -o -path './.*' \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
[ "$status" -eq 0 ] || echo "Format them with: clang-format -i <file>"
exit $status
