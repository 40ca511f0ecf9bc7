#!/usr/bin/env bash
# Builds in release mode and runs every benchmark in bench/. Extra arguments go to each one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
build="${LANEWISE_BENCH_DIR:-build-bench}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLANEWISE_BUILD_TESTS=OFF
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 4)"
export QT_QPA_PLATFORM=offscreen
for b in "$build"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  case "$(basename "$b")" in
    # The user actions are also timed to their pixels on the screen, on an Xvfb of their own.
    bench_useractions) "$b" --xvfb "$@" ;;
    *) "$b" "$@" ;;
  esac
done
