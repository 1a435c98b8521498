#!/usr/bin/env bash
# Checks how tools/windows/wine-test.sh treats a program that fails as it
# starts: a failure of the program's own (abort, fail-fast, termination in a
# static constructor, printing nothing) fails at once, with the program's
# exit code, and the program is not started again; a start that Wine itself
# failed (a stand-in for Wine that fails once, silently, without starting
# the program) is started once more; one that Wine fails every time fails.
# A fault that Wine lets end with 0 or swallows (a null write in a static
# constructor, on another thread, in a library's DllMain at its unload or at
# the process's end) fails too (any exit code but 0), through the runner and
# through the look at a run's output that the smoke test makes
# (wine-faults.sh, as smoke.sh's run_game reads its runs).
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
# KIND WINE_FAILS EXPECTED_EXIT EXPECTED_STARTS RETRIED (EXPECTED_EXIT "x":
# any but 0)
while read -r kind fails want_rc want_starts want_retry; do
  rm -f "$work/starts" "$work/wine-calls"
  rc=0
  KESTRIN_CRASH_AT_START=$kind KESTRIN_CRASH_STARTS="Z:$work/starts" FAILS=$fails \
    bash "$wine_test" "$work/flaky-wine" "$program" >"$work/out" 2>&1 || rc=$?
  starts=0
  [ ! -f "$work/starts" ] || starts=$(grep -c started "$work/starts")
  retry=no
  grep -q 'starting it once more' "$work/out" && retry=yes
  rc_ok=no
  if [ "$want_rc" = x ]; then [ "$rc" = 0 ] || rc_ok=yes; else [ "$rc" != "$want_rc" ] || rc_ok=yes; fi
  if [ "$rc_ok" != yes ] || [ "$starts" != "$want_starts" ] || [ "$retry" != "$want_retry" ]; then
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
null-write 0 x 1 no
thread-fault 0 x 1 no
unload-fault 0 x 1 no
exit-fault 0 x 1 no
CASES

# The smoke test's runs: output and error output into files, the exit code
# and a log line looked at, and the error output read for Wine's reports.
source "$(dirname "$wine_test")/wine-faults.sh"
for kind in none null-write thread-fault unload-fault exit-fault; do
  rm -f "$work/starts"
  rc=0
  KESTRIN_CRASH_AT_START=$kind KESTRIN_CRASH_STARTS="Z:$work/starts" \
    "$wine" "$program" >"$work/run.txt" 2>"$work/run.err" || rc=$?
  seen=no
  wine_faults "$work/run.err" || seen=yes
  want=yes
  [ "$kind" != none ] || want=no
  if [ "$seen" != "$want" ]; then
    echo "FAILED: a run's output read as the smoke test reads it, $kind: fault seen: $seen (expected $want), exit $rc"
    sed 's/^/  | /' "$work/run.txt" "$work/run.err"
    failed=1
  else
    echo "ok: a run's output read as the smoke test reads it, $kind: fault seen: $seen, exit $rc"
  fi
done
exit "$failed"
