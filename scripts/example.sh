#!/bin/sh
# Builds the tovra program and runs it on an example SMT-LIB script.
set -e
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "${JOBS:-$(nproc)}" --target tovra-bin
./build/src/main/tovra examples/uf.smt2
