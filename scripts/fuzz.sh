#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, address and undefined-behaviour sanitizers)
# into build/fuzz and runs each for a bounded time: ZOL_FUZZ_SECONDS (default 60) each.
# Seeds: fuzz/corpus/<target>, the saved results of the test samples, the fixtures and the
# kept regression inputs. A crash leaves its input in build/fuzz/artifacts/<target>/; copy it
# to fuzz/regressions/<target>/ with the fix, so the normal suite runs it from then on.
# Usage: scripts/fuzz.sh [target...]   (all targets when none is named)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
dir=${ZOL_FUZZ_BUILD_DIR:-build/fuzz}
seconds=${ZOL_FUZZ_SECONDS:-60}
jobs=${ZOL_FUZZ_JOBS:-$(nproc)}
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_replies fuzz_resultload fuzz_workbook fuzz_settings fuzz_mixcalc)

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DZOL_FUZZ=ON -DZOL_BUILD_TESTS=ON ${ZOL_FUZZ_CMAKE_ARGS:-} >/dev/null
cmake --build "$dir" -j"$jobs" --target "${targets[@]}" fuzz_make_seeds
"$dir/fuzz/fuzz_make_seeds" "$dir/seeds"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for t in "${targets[@]}"; do
  work="$dir/corpus/$t"
  mkdir -p "$work" "$dir/artifacts/$t" "$dir/seeds/$t"
  inputs=("$work" fuzz/corpus/"$t" fuzz/regressions/"$t" "$dir/seeds/$t")
  case $t in
    fuzz_resultload) inputs+=(tests/fixtures/damaged) ;;
    fuzz_workbook) inputs+=(tests/fixtures/damaged tests/fixtures/xls) ;;
  esac
  echo "== $t: $seconds s"
  if ! "$dir/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$dir/artifacts/$t/" "${inputs[@]}" >"$dir/$t.log" 2>&1; then
    echo "$t FAILED: see $dir/$t.log and $dir/artifacts/$t/"
    status=1
  fi
  grep -E '^#[0-9]+.*(DONE|pulse)|stat::number_of_executed_units|stat::peak_rss_mb|cov:' "$dir/$t.log" | tail -3 || true
done
exit $status
