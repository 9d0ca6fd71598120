#!/usr/bin/env bash
# Runs the whole test suite, in the release build and in the sanitizer build, three times in a
# row while the machine is loaded with four busy loops per core (at the lowest priority, so
# other work on the machine keeps its share). Every run of both suites must pass.
# Usage: scripts/stress-test.sh [runs] [ctest options...]   (default 3 runs; the options, e.g.
# "-R runrealtime", narrow every run to some tests). ZOL_STRESS_BUILDS picks the suites
# (default "release sanitize").
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
shift $(($# > 0 ? 1 : 0))
read -ra builds <<<"${ZOL_STRESS_BUILDS:-release sanitize}"
scripts/setup-deps.sh
for build in "${builds[@]}"; do
  case $build in
    release) scripts/build.sh ;;
    sanitize) ZOL_BUILD_DIR=build/sanitize scripts/build.sh -DZOL_SANITIZE=ON ;;
    *) echo "unknown build: $build (release or sanitize)" >&2; exit 2 ;;
  esac
done

loaders=()
stop_load() {
  for pid in "${loaders[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap stop_load EXIT
for _ in $(seq $((4 * $(nproc)))); do
  nice -n 19 bash -c 'while :; do :; done' &
  loaders+=($!)
done
echo "load: ${#loaders[@]} busy loops on $(nproc) cores"

status=0
for run in $(seq "$runs"); do
  for build in "${builds[@]}"; do
    echo "== run $run of $runs, $build suite"
    if ! ctest --test-dir "build/$build" --output-on-failure -j"$(nproc)" "$@"; then
      echo "run $run FAILED in the $build suite"
      status=1
    fi
  done
done
exit $status
