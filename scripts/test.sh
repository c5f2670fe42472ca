#!/bin/sh
# Builds tovra and runs every test: the release build's unit and regression
# tests, then the unit tests again under address and undefined-behaviour
# sanitizers (skip those with TOVRA_SKIP_SANITIZE=1).
set -e
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
JOBS=${JOBS:-$(nproc)}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$JOBS"
ctest --test-dir build -j "$JOBS" --output-on-failure

if [ "${TOVRA_SKIP_SANITIZE:-0}" != 1 ]; then
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DTOVRA_SANITIZE=ON -DTOVRA_BUILD_BENCH=OFF >/dev/null
  cmake --build build-sanitize -j "$JOBS"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize -j "$JOBS" --output-on-failure
fi
