#!/usr/bin/env bash
# Installs what is missing, builds, lays out a demo settings folder the way the installation
# lays out its folder (Install_info.ccz, the skins, the handbook, the edition images, the
# calculator image) and starts the edition its Install_info.ccz names (the Chinese one in a new
# folder; the language command changes it) in it, with that folder as its working folder, against
# the simulated analyzer (zolsim on a pseudo-terminal that the program finds as a serial port).
# Extra arguments go to the program (e.g. -ConfigStart). ZOL_DEMO_ROOT moves the demo root.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
editions=(ZOLch ZOLen ZOLgm ZOLmvkch ZOLmvken ZOLmvkgm)
scripts/setup-deps.sh
# Only the programs laid out and started here; scripts/test.sh builds the tests.
ZOL_TARGETS="${editions[*]} MixCalc zolsim zolsecret" scripts/build.sh
build=$top/${ZOL_BUILD_DIR:-build/release}
root=${ZOL_DEMO_ROOT:-$top/build/demo}
folder=$root/ZOL

mkdir -p "$folder"
# Language 1 (Chinese), standard variant, installation number 00001.
[ -e "$folder/Install_info.ccz" ] || printf '1000001' >"$folder/Install_info.ccz"
# An alarm limit the simulated device passes with its default levels.
[ -s "$folder/AlarmUp.ccz" ] || printf '%s' '-100.0' >"$folder/AlarmUp.ccz"
# The installation's access settings: the administrator's default password and the factory
# access code, kept as salted digests (the secrets themselves are written nowhere), in a
# zol.ini that only this account reads. A folder laid out by an earlier run, with the two in
# clear, gets the digests instead.
touch "$folder/zol.ini"
chmod 600 "$folder/zol.ini"
digest() { printf '%s\n' "$1" | "$build/shell/zolsecret"; }
access_digests() {
  printf 'DefaultPasswordDigest=%s\nFactoryCodeDigest=%s\n' "$(digest 708391)" "$(digest 708391)"
}
if ! grep -qs '^\[Access\]' "$folder/zol.ini"; then
  printf '[Access]\n%s\n' "$(access_digests)" >>"$folder/zol.ini"
elif grep -qs '^\(DefaultPassword\|FactoryCode\)=' "$folder/zol.ini"; then
  clear_free=$(grep -v '^\(DefaultPassword\|FactoryCode\|DefaultPasswordDigest\|FactoryCodeDigest\)=' "$folder/zol.ini")
  { printf '%s\n' "$clear_free" | sed '/^\[Access\]$/q'; access_digests
    printf '%s\n' "$clear_free" | sed '0,/^\[Access\]$/d'; } >"$folder/zol.ini.new"
  chmod 600 "$folder/zol.ini.new"
  mv -f "$folder/zol.ini.new" "$folder/zol.ini"
fi
# What holds or guards access is this account's alone.
for guarded in pin.ccz user_EN.ccz access_gate.ccz; do
  if [ -e "$folder/$guarded" ]; then chmod 600 "$folder/$guarded"; fi
done
# Where the installation keeps its programs: the language switch and the import start the
# edition programs there.
if grep -qs '^\[Install\]' "$folder/zol.ini"; then
  sed -i "s|^ProgramFolder=.*|ProgramFolder=$build/shell|" "$folder/zol.ini"
else
  printf '[Install]\nProgramFolder=%s\n' "$build/shell" >>"$folder/zol.ini"
fi
cp resources/skins/*.ssk resources/ZOL_Handbook.html "$folder/"
# The images are replaced, never written into: a program of an earlier run may be copying one.
store_image() { cp "$1" "$2.new" && mv -f "$2.new" "$2"; }
for edition in "${editions[@]}"; do
  store_image "$build/shell/$edition" "$folder/$edition.ccz"
done
if [ -x "$build/mixcalc/MixCalc" ]; then
  store_image "$build/mixcalc/MixCalc" "$folder/MixCalc.ccz"
fi

# The installed edition: character 0 of the record is its language ('0' English, '1' Chinese,
# '2' German), character 1 its variant ('0' standard, anything else the mvk variant).
record=$(head -c 2 "$folder/Install_info.ccz")
case ${record:0:1} in
  0) language=en ;;
  1) language=ch ;;
  2) language=gm ;;
  *) echo "Install_info.ccz names no edition ('${record:0:1}'): starting the Chinese one"; language=ch ;;
esac
variant=mvk
[ "${record:1:1}" = 0 ] && variant=
program=$build/shell/ZOL$variant$language

cd "$folder"
export ZOL_ROOT=$root
echo "Settings folder: $folder"
echo "Edition: ${program##*/}"

# The simulated analyzer: a fixed link path keeps its COM number from run to run.
# ZOL_SIM_ARGS passes options to it (e.g. "--firmware 5.6 --model QX-1300").
link=$root/zolsim-tty
rm -f "$root/zolsim.path"
# It runs in a session of its own: a Ctrl+C at the terminal reaches the program, whose tones-off
# the simulator must still be there to take.
# shellcheck disable=SC2086
setsid "$build/sim/zolsim" --link "$link" --path-file "$root/zolsim.path" ${ZOL_SIM_ARGS:-} \
  --log "$root/zolsim.log" &
sim=$!
trap 'kill $sim 2>/dev/null; wait $sim 2>/dev/null' EXIT
for _ in $(seq 50); do [ -s "$root/zolsim.path" ] && break; sleep 0.1; done
export ZOL_SERIAL_PORTS=$link
echo "Simulated analyzer on $link (wire log: $root/zolsim.log)"

# The language switch and the import start the next edition program and end this one; the
# programs started from it inherit ZOL_RUN_MARK, and the simulator (and the virtual screen)
# stay until no edition program with the mark runs any more (a viewer it opened does not count).
mark="zol-run-$$-$RANDOM"
run_and_wait='ZOL_RUN_MARK=$0 "$@"; status=$?
editions_running() {
  for environ in $(grep -lsxFz "ZOL_RUN_MARK=$0" /proc/[0-9]*/environ); do
    case $(readlink "${environ%/environ}/exe") in */ZOL | */ZOL" (deleted)" | */ZOL[a-z]*) return 0 ;; esac
  done
  return 1
}
while editions_running; do sleep 1; done
exit $status'
# A signal to this script (Ctrl+C, Ctrl+\ at its terminal, kill) is passed on to the edition
# programs it started, which switch the tones off and end; the simulator stays until they are
# gone, so their tones-off reach it.
end_editions() {
  for environ in $(grep -lsxFz "ZOL_RUN_MARK=$mark" /proc/[0-9]*/environ); do
    pid=${environ#/proc/}
    kill -TERM "${pid%/environ}" 2>/dev/null
  done
}
trap 'end_editions' TERM INT HUP QUIT
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are empty): starting ZOL under xvfb-run,"
  echo "on a virtual screen that nobody sees. Run this on a desktop to see the window."
  xvfb-run -a bash -c "$run_and_wait" "$mark" "$program" "$@" &
else
  bash -c "$run_and_wait" "$mark" "$program" "$@" &
fi
runner=$!
# wait returns early when a signal arrives; keep waiting until the runner itself has ended.
while :; do
  status=0
  wait "$runner" || status=$?
  kill -0 "$runner" 2>/dev/null || break
done
# The program ends with exit code 16 when the operator quits it.
[ "$status" -eq 16 ] && status=0
exit "$status"
