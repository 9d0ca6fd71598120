#!/usr/bin/env bash
# Configures and builds into build/<name> (default "build/release"); extra args go to cmake.
# ZOL_TARGETS names the targets to build, separated by spaces (every target when empty).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${ZOL_BUILD_DIR:-build/release}
read -ra targets <<<"${ZOL_TARGETS:-}"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=${ZOL_BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)" ${targets[@]+--target "${targets[@]}"}
