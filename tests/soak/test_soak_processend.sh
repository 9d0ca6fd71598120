#!/usr/bin/env bash
# The process-level ends of the soak explorer: the real program, started as scripts/run.sh
# starts it against the simulated analyzer on a virtual screen of its own, starts a run (Space,
# as the operator would), and once the analyzer has switched its tones on it is ended from
# outside: a signal to the program (TERM, INT, HUP, QUIT, ABRT, USR1) or its display killed.
# The simulator's wire log must then end its tone commands with a tones-off.
# Arguments: the source folder, the build folder whose programs run.sh starts, and the end
# ("TERM" .. "USR1", or "display").
set -euo pipefail
top=$(realpath "$1")
build=$(realpath --relative-to="$top" "$2")
end=$3
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/setup-deps.sh installs it)"; exit 77; }
done
root=$(mktemp -d)
wrapper=
xvfb=
# shellcheck source=../scripts/run_support.sh
. "$top/tests/scripts/run_support.sh"
edition_pid() {
  for proc in $(programs_of_run); do
    case $(readlink "$proc/exe" 2>/dev/null) in */ZOL[a-z]*) echo "${proc#/proc/}"; return 0 ;; esac
  done
  return 1
}
cleanup() {
  [ -n "$wrapper" ] && kill -KILL "$wrapper" 2>/dev/null
  for proc in $(programs_of_run); do kill -KILL "${proc#/proc/}" 2>/dev/null; done
  [ -n "$xvfb" ] && kill -KILL "$xvfb" 2>/dev/null
  rm -rf "$root"
}
trap cleanup EXIT
fail() {
  echo "FAIL ($end): $*"
  echo "--- run.sh said:"; tail -30 "$root/run.out"
  echo "--- wire:"; grep -E 'rx #(M2T|SPA|SPB)[01]' "$root/zolsim.log" | tail -10
  exit 1
}

# A virtual screen of the test's own, so that its end is one of the ends tried.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$root/display" 2>"$root/xvfb.out" &
xvfb=$!
wait_for_line '[0-9]' "$root/display" || fail "the virtual screen did not start"
export DISPLAY=":$(head -1 "$root/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

ZOL_BUILD_DIR=$build ZOL_DEMO_ROOT=$root "$top/scripts/run.sh" >"$root/run.out" 2>&1 &
wrapper=$!
# The settings check polls once the start-up dialogue is through.
wait_for_line 'rx #SST?' "$root/zolsim.log" || fail "the program never finished its start-up dialogue"
program=$(edition_pid) || fail "no edition program runs"
window=$(xdotool search --sync --onlyvisible --pid "$program" | head -1)
[ -n "$window" ] || fail "the program shows no window"

# Space starts a run wherever the focus is; the analyzer's tones come on with it.
tones_on_before=$(grep -c 'rx #M2T1' "$root/zolsim.log" || true)
for _ in $(seq 20); do
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --clearmodifiers space
  for _ in $(seq 50); do
    [ "$(grep -c 'rx #M2T1' "$root/zolsim.log" || true)" -gt "$tones_on_before" ] && break 2
    sleep 0.1
  done
done
[ "$(grep -c 'rx #M2T1' "$root/zolsim.log" || true)" -gt "$tones_on_before" ] || fail "the run never switched the tones on"

# A signal the program was started ignoring (run.sh starts it as a background job, for which
# the shell ignores SIGQUIT) ends nothing: the program must still be there, talking to the
# analyzer, and is then ended by SIGTERM, the end whose tones-off is checked.
ignored_at_start() {
  local number mask
  number=$(kill -l "$1")
  mask=$(awk '/^SigIgn:/ { print $2 }' "/proc/$program/status")
  (( (16#$mask >> (number - 1)) & 1 ))
}
case $end in
  display) kill -KILL "$xvfb"; xvfb= ;;
  *)
    if ignored_at_start "$end"; then
      echo "NOTE ($end): the program was started with SIG$end ignored; it must go on, and SIGTERM ends it"
      lines=$(grep -c 'rx ' "$root/zolsim.log" || true)
      kill -s "$end" "$program"
      # Two more commands on the wire: the program goes on after the signal.
      for _ in $(seq 1200); do
        [ "$(grep -c 'rx ' "$root/zolsim.log" || true)" -gt "$((lines + 1))" ] && break
        sleep 0.1
      done
      kill -0 "$program" 2>/dev/null || fail "an ignored SIG$end ended the program"
      kill -s TERM "$program"
    else
      kill -s "$end" "$program"
    fi
    ;;
esac
# The program ends; run.sh waits for it, then ends the simulator.
status=0
wait "$wrapper" || status=$?
wrapper=
[ -z "$(programs_of_run)" ] || fail "an edition program still runs after its end"

# What the tone commands on the wire leave on: the two-tone command drives both tones.
left_on=$(grep -oE 'rx #(M2T|SPA|SPB)[01]' "$root/zolsim.log" | awk '
  { cmd = substr($2, 2, 3); on = substr($2, 5, 1) == "1" }
  cmd == "M2T" { a = on; b = on } cmd == "SPA" { a = on } cmd == "SPB" { b = on }
  END { printf "%s%s", a ? "tone 1 " : "", b ? "tone 2" : "" }')
last=$(grep -oE 'rx #(M2T|SPA|SPB)[01]' "$root/zolsim.log" | tail -1)
[ -z "$left_on" ] || fail "the wire leaves $left_on on (its last tone command: ${last#rx }; run.sh ended with $status)"
echo "PASS ($end): the wire ends with ${last#rx }"
