#!/usr/bin/env bash
# Checks how tools/windows/wine-test.sh treats a program that fails as it
# starts: a failure of the program's own (abort, fail-fast, termination in a
# static constructor, printing nothing) fails at once, with the program's
# exit code, and the program is not started again; a start that Wine itself
# failed (a stand-in for Wine that fails once, silently, without starting
# the program) is started once more; one that Wine fails every time fails.
#   check-wine-test.sh WINE_TEST WINE CRASH_PROGRAM
set -uo pipefail
wine_test=$1
wine=$2
program=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A stand-in for Wine that fails, printing nothing, the first FAILS times it
# is called, and then runs Wine.
cat >"$work/flaky-wine" <<SCRIPT
#!/usr/bin/env bash
calls=\$(cat "$work/wine-calls" 2>/dev/null || echo 0)
echo \$((calls + 1)) >"$work/wine-calls"
[ "\$calls" -ge "\${FAILS:-0}" ] || exit 1
exec "$wine" "\$@"
SCRIPT
chmod +x "$work/flaky-wine"

failed=0
# KIND WINE_FAILS EXPECTED_EXIT EXPECTED_STARTS RETRIED
while read -r kind fails want_rc want_starts want_retry; do
  rm -f "$work/starts" "$work/wine-calls"
  rc=0
  KESTRIN_CRASH_AT_START=$kind KESTRIN_CRASH_STARTS="Z:$work/starts" FAILS=$fails \
    bash "$wine_test" "$work/flaky-wine" "$program" >"$work/out" 2>&1 || rc=$?
  starts=0
  [ ! -f "$work/starts" ] || starts=$(grep -c started "$work/starts")
  retry=no
  grep -q 'starting it once more' "$work/out" && retry=yes
  if [ "$rc" != "$want_rc" ] || [ "$starts" != "$want_starts" ] || [ "$retry" != "$want_retry" ]; then
    echo "FAILED: $kind at start, Wine failing $fails time(s): exit $rc (expected $want_rc)," \
      "started $starts time(s) (expected $want_starts), started once more: $retry (expected $want_retry)"
    sed 's/^/  | /' "$work/out"
    failed=1
  else
    echo "ok: $kind at start, Wine failing $fails time(s): exit $rc, started $starts time(s)"
  fi
done <<'CASES'
none 0 0 1 no
abort 0 3 1 no
fail-fast 0 2 1 no
terminate 0 5 1 no
none 1 0 1 yes
abort 1 3 1 yes
none 2 1 0 yes
CASES
exit "$failed"
