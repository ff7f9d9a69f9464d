#!/usr/bin/env bash
# Builds Vantrimoleks with its tests and runs the whole test suite:
#  1. the layout of every C++ file of the programs, tests, fuzzers, benchmark
#     and tools against .clang-format, with clang-format 14 (Debian's), and
#     the includes of the rooms, none of which runs up a floor
#     (scripts/check_layers.sh);
#  2. the unit and end-to-end tests (faults and a bad-input sweep included);
#  3. the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer;
#  4. each fuzz target for a short time (FUZZ_SECONDS, default 20), with clang;
#  5. the Windows build: its unit tests and the same end-to-end suite under
#     wine, and its ZIP unpacked and run in a folder of data files, when
#     mingw-w64 and wine are installed; then the form's window worked on a
#     virtual display (Xvfb), a stage of its own;
#  6. the Debian package, checked by lintian, when lintian is installed;
#  7. the builds for 64-bit and 32-bit ARM Linux: their unit tests and the
#     end-to-end suite under qemu-user, and their .debs checked by lintian,
#     when the cross g++ and qemu-user are installed;
#  8. the 32-bit Windows programs, compiled only (warnings are errors): its
#     tests would need 32-bit wine, so no ZIP of it is made.
# Stages whose tools are missing are skipped with a note (.ci/run installs
# them). Each stage has a time limit, far above its time on a loaded
# machine: a stage that has not ended by then is ended and has failed, and
# the stages after it run. It ends with one line per stage and fails if any
# stage failed. JOBS sets the number of build and test jobs (default: all
# processors).
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${JOBS:-$(nproc)}
export JOBS=$jobs

declare -a summary=()
failed=0

# stage NAME FUNCTION MINUTES: runs one stage, in a process group of its
# own that is ended after MINUTES (its processes get SIGTERM, and SIGKILL a
# minute later), and records how it ended. No stage reads standard input.
stage() {
  local name=$1 function=$2 minutes=$3 started=$SECONDS
  echo "== $name"
  local result status=0
  timeout --kill-after=60 "$((minutes * 60))" bash "$root/scripts/test.sh" --stage "$function" \
    </dev/null &
  stage_pid=$!
  wait "$stage_pid" || status=$?
  case $status in
    0) result=passed ;;
    2) result=skipped ;;
    124 | 137)
      echo "$name: not ended after its limit of $minutes minutes"
      result=TIMEOUT
      failed=1
      ;;
    *)
      result=FAILED
      failed=1
      ;;
  esac
  summary+=("$(printf '%-34s %-8s %4d s' "$name" "$result" $((SECONDS - started)))")
}

# preset_tests PRESET: configures, builds and runs the tests of PRESET.
preset_tests() {
  cmake --preset "$1" >/dev/null &&
    cmake --build --preset "$1" -j "$jobs" &&
    ctest --preset "$1" -j "$jobs"
}

tests() { preset_tests test; }
sanitized_tests() { preset_tests sanitize; }

fuzzing() {
  if ! command -v clang++ >/dev/null ||
     ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
    echo "fuzzing skipped: it needs clang and libclang-rt-14-dev."
    return 2
  fi
  cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j "$jobs" || return 1
  local seconds=${FUZZ_SECONDS:-20} pids=() ok=0 targets=() source
  # Every fuzz/NAME_fuzz.cpp is a target, as the build takes them.
  for source in fuzz/*_fuzz.cpp; do
    source=${source#fuzz/}
    targets+=("${source%_fuzz.cpp}")
  done
  echo "fuzzing ${targets[*]}, ${seconds} s each, side by side; logs in build/fuzz/*.log"
  for target in "${targets[@]}"; do
    local work
    work=$(mktemp -d)
    cp fuzz/corpus/$target/* "$work"/
    # The example control file is a seed of the control file reader.
    [ "$target" != control_reader ] || cp tests/data/Vantrimoleks.ini "$work"/example.ini
    "$root/build/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 "$work" >"build/fuzz/$target.log" 2>&1 &
    pids+=("$!:$target:$work")
  done
  for entry in "${pids[@]}"; do
    IFS=: read -r pid target work <<<"$entry"
    if wait "$pid"; then
      echo "fuzz $target: $(grep -E '^#[0-9]+.*DONE' "build/fuzz/$target.log" | tail -n 1)"
    else
      echo "fuzz $target FAILED:"
      tail -n 40 "build/fuzz/$target.log"
      ok=1
    fi
    rm -rf "$work"
  done
  return $ok
}

windows_build() {
  if ! command -v x86_64-w64-mingw32-g++-win32 >/dev/null ||
     ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || ! command -v wine >/dev/null; then
    echo "Windows build not tested: it needs g++-mingw-w64-x86-64-win32 and -posix, and wine."
    return 2
  fi
  # The programs with win32 threads; their unit tests with POSIX threads,
  # which GoogleTest needs (cmake/mingw-w64.cmake).
  cmake --preset windows >/dev/null && cmake --build --preset windows -j "$jobs" || return 1
  cmake --preset windows-unit >/dev/null && cmake --build --preset windows-unit -j "$jobs" ||
    return 1
  (cd build/windows && rm -f Vantrimoleks-*-windows-x64.zip && cpack -G ZIP >/dev/null) || return 1

  # One persistent wine server for the whole stage, in a prefix of the
  # build's own, started before anything else of wine: a server that wine
  # starts by itself ends with its last program, so that the next start
  # could reach a server on its way out and fail. It must not hold this
  # script's output open, or a caller would wait for it.
  export WINEPREFIX="$root/build/wine" WINEDEBUG=-all
  mkdir -p "$WINEPREFIX"
  wineserver -k >/dev/null 2>&1  # one left over from an earlier run
  wineserver -w >/dev/null 2>&1
  trap 'wineserver -k >/dev/null 2>&1' EXIT  # also when the run is cut short
  wineserver -p </dev/null >/dev/null 2>&1
  wineboot -i </dev/null >/dev/null 2>&1
  local ok=0
  ctest --preset windows || ok=1
  ctest --preset windows-e2e -j "$jobs" || ok=1
  bash scripts/check_windows_zip.sh build/windows/Vantrimoleks-*-windows-x64.zip || ok=1
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  return $ok
}

# The form's window under wine on a virtual display, with the programs of
# the Windows stage and the sample-data tool of stage 2. The script starts
# the wine server with the display, and skips with a note (status 2) where
# no display can be started.
form_window() {
  if ! command -v wine >/dev/null || [ ! -e build/windows/form_driver.exe ]; then
    echo "form window not tested: it needs wine and the Windows build of its stage."
    return 2
  fi
  export WINEPREFIX="$root/build/wine" WINEDEBUG=-all
  mkdir -p "$WINEPREFIX"
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  trap 'wineserver -k >/dev/null 2>&1' EXIT
  bash scripts/check_form_window.sh
}

package() {
  if ! command -v lintian >/dev/null; then
    echo "package not checked: it needs lintian."
    return 2
  fi
  bash scripts/check_package.sh
}

# arm_build PRESET TRIPLE QEMU: the cross build of an ARM preset (named as
# its Debian architecture), its unit tests under qemu-user, the end-to-end
# suite of stage 2 against its program under qemu-user, and its .deb.
arm_build() {
  local preset=$1 triple=$2 qemu=$3
  if ! command -v "$triple-g++" >/dev/null || ! command -v "$qemu" >/dev/null ||
     ! command -v lintian >/dev/null; then
    echo "$preset build not tested: it needs g++-$triple, qemu-user and lintian."
    return 2
  fi
  cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j "$jobs" || return 1
  local ok=0
  ctest --preset "$preset" || ok=1
  ctest --preset "$preset-e2e" -j "$jobs" || ok=1
  bash scripts/check_package.sh "$preset" || ok=1
  return $ok
}

arm64_build() { arm_build arm64 aarch64-linux-gnu qemu-aarch64; }
armhf_build() { arm_build armhf arm-linux-gnueabihf qemu-arm; }

# The 32-bit Windows programs compile without a warning; nothing runs them.
windows_x86_build() {
  if ! command -v i686-w64-mingw32-g++-win32 >/dev/null; then
    echo "32-bit Windows build not compiled: it needs g++-mingw-w64-i686-win32."
    return 2
  fi
  cmake --preset windows-x86 >/dev/null &&
    cmake --build --preset windows-x86 -j "$jobs" --target vantrimoleks vantrimoleks_check_command \
      sample_data_command vantrimoleks_form_window
}

# No room's file includes a header of a room that is not below it.
layers() { bash scripts/check_layers.sh; }

# Every C++ file is laid out as .clang-format says, by clang-format 14: a
# later version lays out some lines otherwise, so the version is pinned.
format() {
  if ! command -v clang-format-14 >/dev/null; then
    echo "layout not checked: it needs clang-format-14."
    return 2
  fi
  local listed
  if listed=$(git ls-files '*.cpp' '*.h' 2>/dev/null) && [ -n "$listed" ]; then
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run --Werror
  else  # sources without their history
    find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 |
      xargs -0 clang-format-14 --dry-run --Werror
  fi
}

# One stage, as stage() runs it: test.sh --stage FUNCTION.
if [ "${1:-}" = --stage ]; then
  "$2"
  exit
fi

# An interrupt reaches the stage that runs through timeout, which passes it
# on to the stage's process group, and ends the command.
stage_pid=
trap '[ -z "$stage_pid" ] || kill -INT "$stage_pid" 2>/dev/null; wait; exit 130' INT

# The limits, in minutes, are about ten times what each stage takes from a
# fresh clone on two cores with other work on the machine (docs/DEVELOPING.md).
stage "layout of the C++ files" format 10
stage "includes down the layers" layers 10
stage "tests" tests 30
stage "tests with the sanitizers" sanitized_tests 60
stage "fuzzing" fuzzing $((15 + ${FUZZ_SECONDS:-20} / 60))
# The end-to-end suite of stage 2 runs the Windows build; it needs stage 2.
stage "Windows build under wine" windows_build 40
# The form's window stands on the Windows stage's build.
stage "form window under wine" form_window 10
stage "Debian package" package 10
# The end-to-end suites of these stages are the one of stage 2.
stage "arm64 build under qemu" arm64_build 40
stage "armhf build under qemu" armhf_build 40
stage "32-bit Windows compiled" windows_x86_build 10

echo
echo "== summary"
printf '%s\n' "${summary[@]}"
exit $failed
