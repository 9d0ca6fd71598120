#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite; with ZOL_SANITIZE=1 the
# build uses the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
if [ "${ZOL_SANITIZE:-0}" = 1 ]; then
  ZOL_BUILD_DIR=build/sanitize scripts/build.sh -DZOL_SANITIZE=ON
  dir=build/sanitize
else
  scripts/build.sh
  dir=build/release
fi
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
