#!/usr/bin/env bash
# Builds in release mode and runs every benchmark in bench/ (about ten minutes, and the soak's
# hour: see the README). Extra arguments go to each one. The user actions' rows in the machine's
# conditions (Driven/Load4, Driven/Pinned4Busy, Driven/AllBusy, at both sizes) put four busy
# loops on any processors, then on four and then one on every processor, for some minutes each,
# and the largest log's smoothing rows in the same conditions for a minute or so, and the closes
# a busy loop on each of two processors for some minutes: what else runs on the machine then is
# slowed, and slows them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
build="${LANEWISE_BENCH_DIR:-build-bench}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLANEWISE_BUILD_TESTS=OFF
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 4)"
export QT_QPA_PLATFORM=offscreen
# One that cannot measure exits non-zero: the others still run, and it is named at the end.
failed=()
for b in "$build"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  case "$(basename "$b")" in
    # The user actions are also timed to their pixels on the screen, on an Xvfb of their own.
    bench_useractions) "$b" --xvfb "$@" || failed+=("$(basename "$b")") ;;
    *) "$b" "$@" || failed+=("$(basename "$b")") ;;
  esac
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "== could not measure: ${failed[*]}"
  exit 1
fi
