#!/usr/bin/env bash
# Builds Vantrimoleks with its tests and runs the whole test suite: on this
# machine, and, when mingw-w64 and wine are installed, the Windows build too
# (its unit tests and the same end-to-end suite, under wine).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTRIMOLEKS_TESTS=ON >/dev/null
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs"

if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || ! command -v wine >/dev/null; then
  echo "Windows build not tested: it needs g++-mingw-w64-x86-64-posix and wine."
  exit 0
fi

cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DVANTRIMOLEKS_TESTS=ON >/dev/null
cmake --build build/windows -j "$jobs" --target all windows_zip

# One wine server for the whole run, in a prefix of the build's own.
export WINEPREFIX="$PWD/build/wine" WINEDEBUG=-all
wineboot -i >/dev/null 2>&1
wineserver -p || true  # already running is fine
trap 'wineserver -k || true' EXIT

ctest --test-dir build/windows --output-on-failure
VANTRIMOLEKS_PROGRAM="$PWD/build/windows/Vantrimoleks.exe" \
VANTRIMOLEKS_HOLD_FILE="$PWD/build/windows/hold_file.exe" \
VANTRIMOLEKS_RUNNER=wine \
  ctest --test-dir build/test --output-on-failure -j "$jobs" -R '^EndToEnd\.'
