#!/usr/bin/env bash
# Checks Vantrimoleks.cmd and Vantrimoleks-summary.cmd under wine, started
# through `wine cmd /c` (and
# `cmd /v:on /c`, delayed expansion on) in folders whose names hold spaces,
# &, !, ^, parentheses and letters beyond ASCII: the first start runs the
# program at once, which writes the example control file; a clean folder
# runs the check and then the program without a question; after a check
# that warns or fails, ENTER runs the program, N and then ENTER stops it,
# and a typed " or & cannot break the script; Vantrimoleks.cmd ends with
# the status of the program it ran last (the check's after N) and
# Vantrimoleks-summary.cmd with the check's; a program or a check that
# ends with a crash's status (0xC0000005, negative for cmd) is a failure
# that waits, and its status is passed on; a folder that pushd cannot enter
# stops with a line and a wait for a key. Wine's cmd expands a % in the value of %~dp0 once more, which
# Windows does not, so names with % are left out here.
#
#   bash scripts/check_windows_launcher.sh FOLDER CRASH_STAND_IN
#
# FOLDER holds the unpacked ZIP and two years of sample data in it;
# CRASH_STAND_IN is the program that ends as a crash does.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
programs=$(realpath "$1")
crash=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "Vantrimoleks.cmd: $*" >&2; failed=1; }

# fresh NAME: a folder NAME with the programs, the launcher and the sample data.
fresh() {
  rm -rf "${work:?}/$1"
  mkdir "$work/$1"
  cp "$programs"/Vantrimoleks.exe "$programs"/Vantrimoleks-check.exe "$programs"/Vantrimoleks.cmd \
     "$programs"/Vantrimoleks-summary.cmd "$programs"/Morvela_2009_data.xls \
     "$programs"/Morvela_2010_data.xls "$work/$1/"
}

# launch NAME INPUT [CMD_OPTION [LAUNCHER]]: runs the launcher (by default
# Vantrimoleks.cmd) in folder NAME with the bytes INPUT (or none: /dev/null)
# on standard input; sets shown and status.
launch() {
  local input=$2 launcher=${4:-Vantrimoleks.cmd}
  status=0
  if [ "$input" = none ]; then
    shown=$(cd "$work/$1" && timeout 120 bash "$root/tests/run_under_wine.sh" cmd ${3:-} /c \
            "$launcher" </dev/null 2>/dev/null) || status=$?
  else
    shown=$(cd "$work/$1" && printf '%b' "$input" |
            timeout 120 bash "$root/tests/run_under_wine.sh" cmd ${3:-} /c "$launcher" \
            2>/dev/null) || status=$?
  fi
}

# expect WHAT NAME PATTERN...: each pattern (a glob) is in what was shown.
expect() {
  local what=$1 name=$2
  shift 2
  for pattern in "$@"; do
    # shellcheck disable=SC2254
    case $shown in *$pattern*) ;; *) fail "$what in \"$name\": no \"$pattern\" in: $shown" ;; esac
  done
}
refuse() {
  local what=$1 name=$2
  shift 2
  for pattern in "$@"; do
    # shellcheck disable=SC2254
    case $shown in *$pattern*) fail "$what in \"$name\": \"$pattern\" in: $shown" ;; esac
  done
}

question="Press ENTER to run Vantrimoleks anyway, or N and then ENTER to stop."
example="a new example control file is automatically created."
clean="Result: no warning."
extracted="Extracted 14640 hours of data, press ENTER!"
failure="EInOutError : File not found"
key="ress any key"

# first_and_clean NAME [CMD_OPTION]: the first start, then a clean run.
first_and_clean() {
  fresh "$1"
  launch "$1" '\r\n' "${2:-}"
  expect "first start" "$1" "$example"
  refuse "first start" "$1" "Vantrimoleks-check in" "$question"
  [ -f "$work/$1/Vantrimoleks.ini" ] || fail "first start in \"$1\": no Vantrimoleks.ini"
  [ "$status" = 0 ] || fail "first start in \"$1\": status $status"
  launch "$1" '\r\n' "${2:-}"
  expect "clean run" "$1" "$clean" "$extracted"
  refuse "clean run" "$1" "$question" "$key"
  [ -f "$work/$1/Morvela test extract.xl" ] || fail "clean run in \"$1\": no output"
  [ "$status" = 0 ] || fail "clean run in \"$1\": status $status"
}

# after_warning NAME [CMD_OPTION]: the choice after a check that finds an
# error (the second year is missing, so a run fails with a report).
after_warning() {
  local name=$1
  rm -f "$work/$name/Morvela test extract.xl" "$work/$name/Morvela_2010_data.xls"
  for answer in 'n' 'N'; do
    launch "$name" "$answer\r\n" "${2:-}"
    expect "stopping with $answer" "$name" "Error: Morvela_2010_data.xls is missing" "$question"
    refuse "stopping with $answer" "$name" "Running, please wait" "$key"
    [ ! -e "$work/$name/Morvela test extract.xl" ] || fail "stopping with $answer in \"$name\" ran"
    # The check's status: it found an error.
    [ "$status" = 2 ] || fail "stopping with $answer in \"$name\": status $status"
  done
  launch "$name" '\r\n' "${2:-}"
  expect "ENTER after a warning" "$name" "$question" "Running, please wait" "$failure" "$key"
  rm -f "$work/$name/Morvela test extract.xl"
  # At the end of input set /p leaves the answer unset, as ENTER does on
  # Windows: the program runs, and its own wait ends there.
  launch "$name" none "${2:-}"
  expect "the end of input after a warning" "$name" "$question" "Running, please wait" "$failure"
  rm -f "$work/$name/Morvela test extract.xl"
  # A " or & typed in the answer is taken as text: the question comes again.
  launch "$name" '"&echo injected&rem "\r\n' "${2:-}"
  expect "an answer with \" and &" "$name" "$question"*"$question"
  refuse "an answer with \" and &" "$name" injected
  rm -f "$work/$name/Morvela test extract.xl"
}

for name in "two words" "a&b" "bang!x!" "caret^x" "paren(x)" "Łódź Данные" \
    "all of (them) & more! ^ Łódź"; do
  first_and_clean "$name"
done
after_warning "all of (them) & more! ^ Łódź"

# situation NAME SITUATION: a fresh folder NAME with the example control
# file, clean, or with a warning (a column past the data's 40 cells, which a
# run writes empty: it goes on), or with an error (the second year's data
# file is missing: a run fails), or a stop (the output's name is taken: a
# run stops with the control file's message).
situation() {
  fresh "$1"
  cp "$root/tests/data/Vantrimoleks.ini" "$work/$1/"
  case $2 in
    warning) sed -i 's/1-4, 33-20, 34/1-4, 41/' "$work/$1/Vantrimoleks.ini" ;;
    error) rm "$work/$1/Morvela_2010_data.xls" ;;
    stop) printf 'old\r\n' >"$work/$1/Morvela test extract.xl" ;;
  esac
}

# What each launcher makes of the check's status: Vantrimoleks.cmd asks
# before the run after any status but 0, and ends with the status of the
# program it ran last: the check's after N, the program's after ENTER or
# without a question (the run's 217 after a failure report, 0 after a
# stop); Vantrimoleks-summary.cmd ends with the check's status. One row a
# situation ("-": no question, so no N):
#   SITUATION CHECK_STATUS VANTRIMOLEKS_CMD_ASKS SUMMARY_CMD_STATUS N_STATUS RUN_STATUS
name="status (x) & y!"
while read -r case check asks summary_status n_status run_status; do
  situation "$name" "$case"
  launch "$name" '\r\n' "" Vantrimoleks-summary.cmd
  expect "the summary's launcher, $case" "$name" "Result: " "Summary" "$key"
  [ "$status" = "$summary_status" ] ||
    fail "the summary's launcher, $case: status $status, the check's $check"
  launch "$name" 'n\r\n'
  if [ "$asks" = yes ]; then
    expect "N after a check with status $check" "$name" "$question"
    refuse "N after a check with status $check" "$name" "Running, please wait"
    [ ! -e "$work/$name/Morvela test extract.xl" ] || [ "$case" = stop ] ||
      fail "N after a check with status $check ran"
    [ "$status" = "$n_status" ] || fail "N after a check with status $check: status $status"
    launch "$name" '\r\n'
    ran="Running, please wait"
    [ "$case" != stop ] || ran="this name is used"
    expect "ENTER after a check with status $check" "$name" "$question" "$ran"
  else
    refuse "a check with status $check" "$name" "$question"
    expect "a check with status $check" "$name" "Running, please wait"
  fi
  [ "$status" = "$run_status" ] || fail "the run after a check with status $check: status $status"
done <<'CASES'
clean   0 no  0 - 0
warning 1 yes 1 1 0
error   2 yes 2 2 217
stop    2 yes 2 2 0
CASES

# With delayed expansion on, as a registry setting can make it.
first_and_clean "bang!x!" /v:on
after_warning "bang!x!" /v:on

# A crash's status, 0xC0000005, in place of the program and of the check.
name="crash (x) & y!"
fresh "$name"
launch "$name" '\r\n'  # the first start writes the control file
# The launcher passes the crash's status on; wine gives a shell its low
# byte, 5.
cp "$crash" "$work/$name/Vantrimoleks.exe"
launch "$name" '\r\n'
expect "a crashing program" "$name" "$clean" "$key"
[ "$status" = 5 ] || fail "a crashing program: status $status"
cp "$crash" "$work/$name/Vantrimoleks-check.exe"
launch "$name" 'n\r\n'
expect "a crashing check" "$name" "$question"
refuse "a crashing check" "$name" "$key"
[ "$status" = 5 ] || fail "N after a crashing check: status $status"

# A folder that pushd cannot enter (wine's cmd refuses one whose full path
# is longer than MAX_PATH): one line, a wait for a key, status 1, and no
# program starts in another folder.
deep=$work
for _ in $(seq 28); do deep="$deep/dddddddddd"; done
mkdir -p "$deep"
cp "$programs"/Vantrimoleks.exe "$programs"/Vantrimoleks-check.exe "$programs"/Vantrimoleks.cmd "$deep/"
status=0
shown=$(cd "$work" && printf '\r\n' | timeout 120 bash "$root/tests/run_under_wine.sh" cmd /c \
        "Z:$(tr / '\\' <<<"$deep")\\Vantrimoleks.cmd" 2>/dev/null) || status=$?
expect "a folder pushd cannot enter" "deep" "Vantrimoleks.cmd cannot work in its folder" "$key"
refuse "a folder pushd cannot enter" "deep" "Vantrimoleks-check in" "control file"
[ "$status" = 1 ] || fail "a folder pushd cannot enter: status $status"

[ "$failed" = 0 ] || exit 1
echo "Vantrimoleks.cmd: first start, clean run, the choice after a warning and crashes,"
echo "  in folders with spaces, & ! ^ ( ) and letters beyond ASCII, also with cmd /v:on;"
echo "  each launcher ends with the status of the program it ran last"
