#!/usr/bin/env bash
# A signal to scripts/run.sh ends the edition program it started through the program's own
# exit: its tones-off reach the simulated analyzer before the simulator goes, and no program
# is left behind holding the analyzer's port for the next start.
# Arguments: the source folder, the build folder whose programs run.sh starts, and the signal
# (TERM by default; QUIT is what Ctrl+\ at its terminal sends).
set -euo pipefail
top=$(realpath "$1")
build=$(realpath --relative-to="$top" "$2")
signal=${3:-TERM}
root=$(mktemp -d)
wrapper=
# shellcheck source=run_support.sh
. "$top/tests/scripts/run_support.sh"
cleanup() {
  [ -n "$wrapper" ] && kill -KILL "$wrapper" 2>/dev/null
  for proc in $(programs_of_run); do kill -KILL "${proc#/proc/}" 2>/dev/null; done
  rm -rf "$root"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "--- run.sh said:"; cat "$root/run.out"; echo "--- wire:"; tail -20 "$root/zolsim.log"; exit 1; }

# With job control on, the script starts with INT and QUIT at their defaults, as at a terminal
# (a background job of a script would start with them ignored).
set -m
QT_QPA_PLATFORM=offscreen DISPLAY=:offscreen ZOL_BUILD_DIR=$build ZOL_DEMO_ROOT=$root \
  "$top/scripts/run.sh" >"$root/run.out" 2>&1 &
wrapper=$!
set +m
# The settings check polls once the start-up dialogue is through.
wait_for_line 'rx #SST?' "$root/zolsim.log" || fail "the program never finished its start-up dialogue"
lines_before=$(wc -l <"$root/zolsim.log")

kill -"$signal" "$wrapper"
status=0
wait "$wrapper" || status=$?
wrapper=
[ "$status" -eq 0 ] || fail "run.sh ended with $status"

after=$(tail -n +"$((lines_before + 1))" "$root/zolsim.log")
grep -q 'rx #SPA0' <<<"$after" || fail "tone 1's off never reached the analyzer"
grep -q 'rx #SPB0' <<<"$after" || fail "tone 2's off never reached the analyzer"
[ -z "$(programs_of_run)" ] || fail "an edition program still runs after run.sh ended"
echo "PASS"
