# Sourced by the scripts that run programs under Wine (wine-test.sh,
# test.sh, smoke.sh): Wine's exception channel's warnings on, so that a
# processor fault shows in the output even where Wine swallows it, and
# wine_faults to look for Wine's reports of faults in an output
# (wine-faults.awk).
faults_awk="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/wine-faults.awk"
export WINEDEBUG="${WINEDEBUG:--all},warn+seh"
# wine_faults FILE: FILE less the warnings of exceptions that are no fault
# (in place); fails, with a line saying so at its end, when it shows one.
wine_faults() {
  local rc=0
  awk -f "$faults_awk" "$1" >"$1.faults" || rc=$?
  mv "$1.faults" "$1"
  return $rc
}
