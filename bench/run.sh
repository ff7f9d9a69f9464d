#!/usr/bin/env bash
# Benchmarks Vantrimoleks against the exact floor of its work and the usual
# tools.
#
#   bash bench/run.sh            the comparison at 40 and 333 columns
#   bash bench/run.sh --ab REV   paired runs of the build of REV against the
#                                working tree's, on both data sets
#   bash bench/run.sh --ab-check REV  the same for vantrimoleks-check, without
#                                and with --summary
#   bash bench/run.sh --line-ends  the same data with CR LF, LF and lone-CR line ends,
#                                and a 40 MB header line, paired with CR LF
#   bash bench/run.sh --scaling  time and memory for 1, 3, 11 years at 40, 120, 333 columns
#   bash bench/run.sh --wait [REV]  the wait for ENTER on a 16 MiB line (and REV's build)
#   bash bench/run.sh --micro    Google Benchmark of the line reader and the row converter
#
# PAIRS (default 40) sets the number of pairs of the paired runs, RUNS
# (default 40) the runs of each command in the comparison.
# JOBS (default: all processors) sets the build's jobs.
# Data go to build/bench-data (about 400 MB). Needs hyperfine, mawk and GNU time
# (and libbenchmark-dev for --micro); it names the Debian packages missing
# and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
mode=${1:-compare}
jobs=${JOBS:-$(nproc)}

missing=()
command -v hyperfine >/dev/null || missing+=(hyperfine)
command -v mawk >/dev/null || missing+=(mawk)
[ -x /usr/bin/time ] || missing+=(time)
[ "$mode" != --micro ] || [ -f /usr/include/benchmark/benchmark.h ] || missing+=(libbenchmark-dev)
if [ ${#missing[@]} -gt 0 ]; then
  echo "bench/run.sh needs: apt-get install ${missing[*]}" >&2
  exit 2
fi

micro=OFF
[ "$mode" != --micro ] || micro=ON
cmake --preset bench -DVANTRIMOLEKS_MICRO_BENCH=$micro >/dev/null
cmake --build --preset bench -j "$jobs" >/dev/null
program=$root/build/bench/vantrimoleks
check=$root/build/bench/vantrimoleks-check
floor=$root/build/bench/exact_floor
pair_timer=$root/build/bench/pair_timer

# prepare_set FOLDER COLUMNS FIRST LAST: sample years and a control file for
# the whole period in FOLDER.
prepare_set() {
  local folder=$1 columns=$2 first=$3 last=$4
  mkdir -p "$folder"
  if [ ! -f "$folder/.made-$columns-$first-$last" ]; then
    rm -f "$folder"/Morvela_*_data.xls
    "$root/build/bench/vantrimoleks-sample-data" --columns "$columns" --years "$first-$last" "$folder" >/dev/null
    touch "$folder/.made-$columns-$first-$last"
  fi
  printf '%s\r\n' "===" "First day: ${first}0101" "Last day: ${last}1231" \
    "Columns: 1-4, 33-20, 34" "Delimiter: ($(printf '\t'))" "Missing: (?)" \
    "Output: vantrimoleks.out" > "$folder/Vantrimoleks.ini"
}

# peak_memory FOLDER: peak resident memory of one run, in KiB.
peak_memory() {
  (cd "$1" && rm -f vantrimoleks.out && /usr/bin/time -f %M "$program" </dev/null 2>&1 >/dev/null | tail -n 1)
}

input_bytes() { cat "$1"/Morvela_*_data.xls | wc -c; }

# paired FOLDER A B [FOLDER B]: the paired ratio B / A of two commands in
# FOLDER (B in FOLDER B when given).
paired() {
  "$pair_timer" "${PAIRS:-40}" "$1" vantrimoleks.out "$2" "$3" ${4:+"$4"}
}

compare() {
  local columns=$1
  local folder=$root/build/bench-data/c$columns
  prepare_set "$folder" "$columns" 2004 2014
  cd "$folder"
  local files
  files=$(ls Morvela_*_data.xls | tr '\n' ' ')
  rm -f vantrimoleks.out && "$program" </dev/null >/dev/null
  mawk -f "$root/bench/extract.awk" $files > awk.out
  if ! cmp -s vantrimoleks.out awk.out; then
    echo "the awk script's output differs from Vantrimoleks' at $columns columns" >&2
    exit 1
  fi
  local size
  size=$(wc -c < vantrimoleks.out)
  echo
  echo "== $columns columns, 2004 to 2014: $(( $(input_bytes .) / 1000000 )) MB read, $(( size / 1000000 )) MB written; outputs agree"
  echo "paired with the exact floor (A: floor, B: vantrimoleks):"
  paired "$folder" "$floor $size vantrimoleks.out $files" "$program"
  hyperfine --style basic --warmup 2 --runs "${RUNS:-40}" --export-csv times.csv \
    --prepare 'rm -f vantrimoleks.out floor.out cut.out awk.out' \
    -n vantrimoleks "$program </dev/null >/dev/null" \
    -n floor "$floor $size floor.out $files" \
    -n cut "cut -f1-4,20-34 $files > cut.out" \
    -n awk "mawk -f $root/bench/extract.awk $files > awk.out" >/dev/null
  awk -F, 'NR > 1 { name[NR] = $1; median[$1] = $4 }
    END {
      printf "%-14s %12s %22s\n", "command", "median (ms)", "vantrimoleks / command"
      for (i = 2; i in name; i++) {
        c = name[i]
        printf "%-14s %12.1f %22.3f\n", c, median[c] * 1000, median["vantrimoleks"] / median[c]
      }
    }' times.csv
  echo "peak resident memory of vantrimoleks: $(peak_memory .) KiB"
}

# build_rev REV [TARGET]: builds TARGET (the program by default) of REV in
# build/ab/base.
build_rev() {
  local rev=$1 base=$root/build/ab/base
  local commit
  commit=$(git rev-parse --verify "$rev^{commit}")
  rm -rf "$base" && mkdir -p "$base"
  git archive "$commit" | tar -x -C "$base/"
  cmake -S "$base" -B "$base/build" -DCMAKE_BUILD_TYPE=Release -DVANTRIMOLEKS_TESTS=OFF >/dev/null
  cmake --build "$base/build" -j "$jobs" --target "${2:-vantrimoleks}" >/dev/null
  echo "A: $(git log -1 --format='%h %s' "$commit" | cut -c 1-70)"
}

# ab REV: builds REV in build/ab/base and runs it against the working tree's
# build, pair by pair, on both data sets.
ab() {
  local base=$root/build/ab/base
  build_rev "$1"
  echo "B: the working tree"
  for columns in 40 333; do
    local folder=$root/build/bench-data/c$columns
    prepare_set "$folder" "$columns" 2004 2014
    (cd "$folder" && rm -f vantrimoleks.out && "$base/build/vantrimoleks" </dev/null >/dev/null &&
      mv vantrimoleks.out base.out && "$program" </dev/null >/dev/null &&
      cmp -s base.out vantrimoleks.out) || { echo "the two builds' outputs differ" >&2; exit 1; }
    printf '%3s columns: ' "$columns"
    paired "$folder" "$base/build/vantrimoleks" "$program"
  done
}

# ab_check REV: the check of REV's build against the working tree's, pair by
# pair, on both data sets, without and with --summary; their reports must
# agree byte for byte, with --summary up to its figures, which the two
# builds may give otherwise.
ab_check() {
  local base=$root/build/ab/base
  build_rev "$1" vantrimoleks_check_command
  echo "B: the working tree"
  local columns option
  for columns in 40 333; do
    local folder=$root/build/bench-data/c$columns
    prepare_set "$folder" "$columns" 2004 2014
    for option in "" --summary; do
      (cd "$folder" && rm -f vantrimoleks.out &&
        { "$base/build/vantrimoleks-check" $option </dev/null >base.report || true; } &&
        { "$check" $option </dev/null >check.report || true; } &&
        cmp -s <(sed '/^Summary of the period/,$d' base.report) \
          <(sed '/^Summary of the period/,$d' check.report)) ||
        { echo "the two builds' reports differ" >&2; exit 1; }
      printf '%3s columns%-10s: ' "$columns" "${option:+, $option}"
      paired "$folder" "$base/build/vantrimoleks-check $option" "$check $option"
    done
  done
}

# line_ends: the 40-column set with its line ends rewritten, and with a
# header line of 40 MB, each paired with its CR LF form: the scan for line
# ends must not care which ends a file has.
line_ends() {
  local source=$root/build/bench-data/c40
  prepare_set "$source" 40 2004 2014
  local form
  for form in lf cr header header-cr; do
    local folder=$root/build/bench-data/ends-$form
    if [ ! -f "$folder/.made" ]; then
      rm -rf "$folder" && mkdir -p "$folder"
      for file in "$source"/Morvela_*_data.xls; do
        local name
        name=$(basename "$file")
        case $form in
          lf) sed 's/\r$//' "$file" ;;
          cr) tr -d '\n' < "$file" ;;
          header*)
            # A header line of 40 MB in front of the first year.
            { [ "$name" != Morvela_2004_data.xls ] || head -c 40000000 /dev/zero | tr '\0' 'h'
              cat "$file"; } | { [ "$form" = header ] && cat || tr -d '\n'; } ;;
        esac > "$folder/$name"
      done
      touch "$folder/.made"
    fi
    cp "$source/Vantrimoleks.ini" "$folder/"
  done
  echo "A: CR LF, B: LF"
  paired "$source" "$program" "$program" "$root/build/bench-data/ends-lf"
  echo "A: CR LF, B: lone CR"
  paired "$source" "$program" "$program" "$root/build/bench-data/ends-cr"
  echo "A: a 40 MB header line and CR LF, B: the same with lone CRs"
  paired "$root/build/bench-data/ends-header" "$program" "$program" "$root/build/bench-data/ends-header-cr"
}

# wait_line [REV]: the wait for ENTER on a first line of 16 MiB, from a file
# and through a pipe, in a folder without a control file (the run writes
# the example one and waits); with REV, REV's build first, one run each.
wait_line() {
  local folder=$root/build/bench-data/wait
  mkdir -p "$folder"
  [ -f "$folder/line.txt" ] ||
    { head -c 16777216 /dev/zero | tr '\0' 'x'; printf '\r\nrest'; } > "$folder/line.txt"
  local programs=("$program") runs=(--runs "${RUNS:-10}")
  if [ -n "${1:-}" ]; then
    build_rev "$1"
    programs=("$root/build/ab/base/build/vantrimoleks" "$program")
    runs=(--runs 1)
  fi
  local p
  for p in "${programs[@]}"; do
    (cd "$folder" && hyperfine --style basic "${runs[@]}" --prepare 'rm -f Vantrimoleks.ini' \
      -n "$p, a file" "$p < line.txt > /dev/null" \
      -n "$p, a pipe" "cat line.txt | $p > /dev/null")
  done
}

scaling() {
  printf '%-8s %-6s %10s %12s %10s %12s\n' columns years "MB read" "median (ms)" "MB/s" "peak KiB"
  for columns in 40 120 333; do
    for years in 1 3 11; do
      local last=$((2004 + years - 1))
      local folder=$root/build/bench-data/s$columns-$years
      prepare_set "$folder" "$columns" 2004 "$last"
      (cd "$folder" && hyperfine --style none --warmup 1 --runs "${RUNS:-10}" --export-csv times.csv \
        --prepare 'rm -f vantrimoleks.out' "$program </dev/null >/dev/null" >/dev/null 2>&1)
      local bytes median
      bytes=$(input_bytes "$folder")
      median=$(awk -F, 'NR == 2 { print $4 }' "$folder/times.csv")
      awk -v c="$columns" -v y="$years" -v b="$bytes" -v m="$median" -v k="$(peak_memory "$folder")" \
        'BEGIN { printf "%-8s %-6s %10.1f %12.1f %10.0f %12s\n", c, y, b / 1e6, m * 1000, b / 1e6 / m, k }'
    done
  done
}

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
case $mode in
  compare) compare 40; compare 333 ;;
  --line-ends) line_ends ;;
  --ab)
    [ $# -eq 2 ] || { echo "usage: bash bench/run.sh --ab REV" >&2; exit 2; }
    ab "$2" ;;
  --ab-check)
    [ $# -eq 2 ] || { echo "usage: bash bench/run.sh --ab-check REV" >&2; exit 2; }
    ab_check "$2" ;;
  --scaling) scaling ;;
  --wait) wait_line "${2:-}" ;;
  --micro) build/bench/micro_bench ;;
  *) echo "usage: bash bench/run.sh [--ab REV | --ab-check REV | --line-ends | --scaling | --wait [REV] | --micro]" >&2
     exit 2 ;;
esac
