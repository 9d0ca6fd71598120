#!/usr/bin/env bash
# Runs the whole test suite three times in a row while the machine is loaded with three busy
# loops per core (at the lowest priority, so other work on the machine keeps its share).
# Every run must pass. Usage: scripts/stress-test.sh [runs]   (default 3)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
dir=${ZOL_BUILD_DIR:-build/release}
scripts/setup-deps.sh
ZOL_BUILD_DIR="$dir" scripts/build.sh

loaders=()
stop_load() {
  for pid in "${loaders[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap stop_load EXIT
for _ in $(seq $((3 * $(nproc)))); do
  nice -n 19 bash -c 'while :; do :; done' &
  loaders+=($!)
done
echo "load: ${#loaders[@]} busy loops on $(nproc) cores"

status=0
for run in $(seq "$runs"); do
  echo "== run $run of $runs"
  if ! ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"; then
    echo "run $run FAILED"
    status=1
  fi
done
exit $status
