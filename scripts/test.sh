#!/usr/bin/env bash
# Sets up, builds and runs every test headless. Extra arguments are CMake options for the
# build folder (LANEWISE_BUILD_DIR, default build), for instance -DLANEWISE_SANITIZE=ON;
# LANEWISE_JOBS caps the build's and the tests' jobs (default: every core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/setup.sh

build="${LANEWISE_BUILD_DIR:-build}"
jobs="${LANEWISE_JOBS:-$(nproc 2>/dev/null || echo 4)}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$build" -j "$jobs"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300
