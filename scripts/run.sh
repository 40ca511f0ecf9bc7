#!/usr/bin/env bash
# Sets up, builds, installs into build/install and starts the program. LANEWISE_JOBS caps the
# build's jobs (default: every core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/setup.sh

build="${LANEWISE_BUILD_DIR:-build}"
prefix="$root/$build/install"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX="$prefix"
# The program (and the language table it needs) and the pod simulator the README's "Trying it
# without a pod" starts; the tests and benchmarks are built by scripts/test.sh and
# scripts/bench.sh.
cmake --build "$build" -j "${LANEWISE_JOBS:-$(nproc 2>/dev/null || echo 4)}" --target lanewisepro podsim-cli
cmake --install "$build"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: starting LanewisePro on the offscreen platform."
  export QT_QPA_PLATFORM=offscreen
fi
exec "$prefix/bin/lanewisepro" "$@"
