#!/usr/bin/env bash
# Builds Vantrimoleks with its tests and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTRIMOLEKS_TESTS=ON >/dev/null
cmake --build build/test -j "$(nproc)"
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
