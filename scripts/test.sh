#!/usr/bin/env bash
# Builds Vantrimoleks with its tests and runs the whole test suite:
#  1. the unit and end-to-end tests (faults and a bad-input sweep included);
#  2. the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer;
#  3. each fuzz target for a short time (FUZZ_SECONDS, default 20), with clang;
#  4. the Windows build: its unit tests and the same end-to-end suite under
#     wine, when mingw-w64 and wine are installed.
# Parts whose tools are missing are skipped with a note; .ci/run installs them.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)

echo "== tests"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTRIMOLEKS_TESTS=ON >/dev/null
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs"

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTRIMOLEKS_TESTS=ON \
  -DVANTRIMOLEKS_SANITIZE=address,undefined >/dev/null
cmake --build build/sanitize -j "$jobs"
VANTRIMOLEKS_SANITIZED=1 VANTRIMOLEKS_SWEEP_MEMORY_MIB=1024 ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

echo "== fuzzing"
if command -v clang++ >/dev/null && ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTRIMOLEKS_TESTS=OFF \
    -DVANTRIMOLEKS_FUZZ=ON >/dev/null
  cmake --build build/fuzz -j "$jobs"
  failed=0
  pids=()
  for target in number column_list control_reader convert; do
    work=$(mktemp -d)
    cp fuzz/corpus/$target/* "$work"/
    # The example control file is a seed of the control file reader.
    [ "$target" != control_reader ] || cp tests/data/Vantrimoleks.ini "$work"/example.ini
    "$root/build/fuzz/${target}_fuzz" -max_total_time="${FUZZ_SECONDS:-20}" -timeout=10 \
      -rss_limit_mb=2048 "$work" >"build/fuzz/$target.log" 2>&1 &
    pids+=("$!:$target:$work")
  done
  for entry in "${pids[@]}"; do
    IFS=: read -r pid target work <<<"$entry"
    if wait "$pid"; then
      echo "fuzz $target: $(grep -E '^#[0-9]+.*DONE' "build/fuzz/$target.log" | tail -n 1)"
    else
      echo "fuzz $target FAILED:"; tail -n 40 "build/fuzz/$target.log"; failed=1
    fi
    rm -rf "$work"
  done
  [ "$failed" -eq 0 ]
else
  echo "fuzzing skipped: it needs clang and libclang-rt-14-dev."
fi

if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || ! command -v wine >/dev/null; then
  echo "Windows build not tested: it needs g++-mingw-w64-x86-64-posix and wine."
  exit 0
fi

echo "== Windows build under wine"
cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DVANTRIMOLEKS_TESTS=ON >/dev/null
cmake --build build/windows -j "$jobs" --target all windows_zip

# One persistent wine server for the whole run, in a prefix of the build's
# own, started before anything else of wine: a server that wine starts by
# itself ends with its last program, so that the next start could reach a
# server on its way out and fail. It must not hold this script's output
# open, or a caller would wait for it.
export WINEPREFIX="$root/build/wine" WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
wineserver -k >/dev/null 2>&1 || true  # one left over from an earlier run
wineserver -w >/dev/null 2>&1 || true
trap 'wineserver -k >/dev/null 2>&1; wineserver -w >/dev/null 2>&1 || true' EXIT
wineserver -p </dev/null >/dev/null 2>&1
wineboot -i </dev/null >/dev/null 2>&1

ctest --test-dir build/windows --output-on-failure
VANTRIMOLEKS_PROGRAM="$root/build/windows/Vantrimoleks.exe" \
VANTRIMOLEKS_HOLD_FILE="$root/build/windows/hold_file.exe" \
VANTRIMOLEKS_RUNNER=wine VANTRIMOLEKS_SWEEP_MEMORY_MIB=1024 \
  ctest --test-dir build/test --output-on-failure -j "$jobs" -R '^(EndToEnd|Seeds)'
