#!/usr/bin/env bash
# Builds the tests that reach the program's threads with ThreadSanitizer in a folder of its own
# (LANEWISE_TSAN_DIR, default build-tsan) and runs each of their tests once; a race found fails
# the test that met it. Extra arguments are CMake options for the folder; LANEWISE_JOBS caps the
# jobs (default: every core).
#   bash scripts/tsan.sh
# The threads: the start's load of the master log, the reader's threads, the pool of helpers
# (the writer's pieces, the file comparison, the days visited at once), the charts drawn from
# them (the chart kit's picture thread, the series painted in strips, the pictures' kept
# buffers), and libcurl's threads that look the HTTPS client's host names up (a request ended
# during its lookup leaves the thread to finish alone). Reports from inside Qt are left out by
# .ci/tsan.supp.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/setup.sh

build="${LANEWISE_TSAN_DIR:-build-tsan}"
jobs="${LANEWISE_JOBS:-$(nproc 2>/dev/null || echo 4)}"
targets=(test_store test_platform test_platform_busy test_model test_loglists test_chartkit
         test_chartkit_busy test_charts test_charts_window test_app_startup test_mainwindow)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLANEWISE_SANITIZE_THREADS=ON \
  -DLANEWISE_BUILD_BENCH=OFF -DLANEWISE_WERROR=ON "$@"
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

export QT_QPA_PLATFORM=offscreen
export TSAN_OPTIONS="${TSAN_OPTIONS:-suppressions=$root/.ci/tsan.supp:second_deadlock_stack=1}"
labels="^($(IFS='|'; echo "${targets[*]}"))\$"
# Each test once in a process of its own; the whole and shuffled runs of the executables are
# the usual build's. Left out are the tests that start a child process through QProcess (the
# pod simulator, the installed program): Qt starts it sharing the parent's memory until it
# execs (clone with CLONE_VM and CLONE_VFORK), and what the child does through the sanitizer's
# interceptors meanwhile leaves the parent's record of its own locks wrong, so that from then
# on every lock of the parent's looks like none (one master log read: no report alone, 24
# after a QProcess has run /bin/true). The loopback HTTPS server of the network tests makes its
# certificate with openssl through QProcess: those tests run in the usual and the address
# sanitizer's builds, the client's lookup (no server) here. A label or a pattern that matches no
# test fails the run rather than passing it with nothing run.
spawning='^(Window1HrDownload|Window1ImageUploadEndToEnd|Window1PodEndToEnd)\.'
spawning+='|^HttpsClient\.(WhatComesBesideTheHeadAndTheBodyIsBoundedToo|AHostNameIsLookedUpAndAsked'
spawning+='|ABodyInSmallChunksIsTakenWhole|AStalledRequestEndsAtItsBound|AnExplicitProxyIsUsedForEveryHost)$'
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" -L "$labels" \
  -E "\\.(whole|shuffled)\$|$spawning"
