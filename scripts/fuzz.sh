#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer in a folder of its own (LANEWISE_FUZZ_DIR,
# default build-fuzz) and runs each from its seeds in tests/data/fuzz/<target>/. Arguments
# are libFuzzer options for every target; the default is a short fixed count of runs.
#   bash scripts/fuzz.sh                       # the short run of .ci/run
#   bash scripts/fuzz.sh -max_total_time=600   # ten minutes a target
# New inputs the fuzzer finds go to a temporary folder, not into the seeds; an input that
# fails a target is kept as crash-* in the folder the script was started from.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/setup.sh

build="${LANEWISE_FUZZ_DIR:-build-fuzz}"
# The whole program and its tools are built too, warning-free: this is the tree's clang
# build, as the test builds are its g++ ones.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DLANEWISE_FUZZ=ON -DLANEWISE_WERROR=ON \
  -DLANEWISE_BUILD_TESTS=OFF -DLANEWISE_BUILD_BENCH=OFF -DLANEWISE_PCH=OFF
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 4)"

options=("$@")
if [ ${#options[@]} -eq 0 ]; then
  # A fixed count from a fixed seed, cut short on a slow machine so the run stays brief.
  options=(-runs=3000 -seed=1 -max_total_time=20)
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
# Where leaks are looked for (.ci/run's options), what the system's font library keeps is not ours.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/.ci/lsan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen

found="$(mktemp -d)"
trap 'rm -rf "$found"' EXIT
targets=(fuzz_csv_import fuzz_flash fuzz_memory_image fuzz_update_feed fuzz_users_file
         fuzz_club_members fuzz_tcx_writer fuzz_workout_writer
         fuzz_view_port fuzz_session_charts fuzz_trend_charts fuzz_chart_texts fuzz_log_report
         fuzz_master_log)
# The targets run side by side, as many at once as there are cores (LANEWISE_JOBS caps them):
# each is one process on one core, and a run cut short by its time bound would do fewer runs
# on a core it shares. Their reports follow in the order above once all have ended.
at_once="${LANEWISE_JOBS:-$(nproc 2>/dev/null || echo 4)}"
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$at_once" ]; do
    wait -n || true
  done
  mkdir -p "$found/$target"
  (
    status=0
    "$build/tests/fuzz/$target" "${options[@]}" -max_len=65536 -print_final_stats=1 \
      "$found/$target" "tests/data/fuzz/$target" >"$found/$target.log" 2>&1 || status=$?
    echo "$status" >"$found/$target.status"
  ) &
done
wait
failed=0
for target in "${targets[@]}"; do
  echo "== $target"
  grep -E "^(Done|stat::number_of_executed_units|stat::average_exec_per_sec)" "$found/$target.log" || true
  status="$(cat "$found/$target.status" 2>/dev/null || echo 1)"
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$found/$target.log"
    [ "$failed" -ne 0 ] || failed="$status"
  fi
done
exit "$failed"
