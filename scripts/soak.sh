#!/usr/bin/env bash
# Builds the soak explorer and plays new seeds (numbered from the time) for as many minutes as
# asked (default 10), through the program's real serial layer against the simulated analyzer.
# Prints the steps run, the invariant checks made, the failures found (seed, invariant and the
# shrunk replay script) and the coverage table; exits non-zero when any invariant failed.
# ZOL_SANITIZE=1 plays in the sanitizer build (build/sanitize), about three times slower, so
# its event-loop bound is three times as long. ZOL_SOAK_STEPS sets the steps per seed;
# ZOL_SOAK_FROM the first seed, so that runs side by side play seeds of their own.
# Replay scripts go to build/<name>/soak-replays; replay one with
#   build/release/tests/soak/zol_soak --replay <file>
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-10}
if [ "${ZOL_SANITIZE:-0}" = 1 ]; then
  dir=build/sanitize
  bound=1500
  ZOL_BUILD_DIR=$dir ZOL_TARGETS=zol_soak scripts/build.sh -DZOL_SANITIZE=ON
else
  dir=build/release
  bound=500
  ZOL_BUILD_DIR=$dir ZOL_TARGETS=zol_soak scripts/build.sh
fi
mkdir -p "$dir/soak-replays"
# Here a held event loop fails the run: on a machine the soak has to itself the bound holds.
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
  "$dir/tests/soak/zol_soak" --minutes "$minutes" --steps "${ZOL_SOAK_STEPS:-300}" \
  ${ZOL_SOAK_FROM:+--seeds "$ZOL_SOAK_FROM:$ZOL_SOAK_FROM"} \
  --strict-hold --hold-bound "$bound" --coverage --out "$dir/soak-replays"
