#!/usr/bin/env bash
# Checks the Windows ZIP as a user gets it, following its README.txt: it is
# flat (its six files at its top); unpacked into an empty folder, its
# Vantrimoleks-sample-data.exe writes two years of sample data there, the
# first run of the program writes the example control file, the second
# extracts exactly what the Linux build extracts; Vantrimoleks-check.exe
# finds the folder clean and changes nothing; Vantrimoleks.cmd shows the
# check's report, asks for ENTER when it finds an error, and keeps a failure
# report on the screen until a key is pressed. Needs the test
# build (build/test) and a running wine server.
#
#   bash scripts/check_windows_zip.sh ZIP
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
zip=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "Windows ZIP: $*" >&2; exit 1; }

contents=$(cd "$work" && cmake -E tar tf "$zip" | LC_ALL=C sort | tr '\n' ' ')
expected="LICENSE.txt README.txt Vantrimoleks-check.exe Vantrimoleks-sample-data.exe Vantrimoleks.cmd Vantrimoleks.exe "
[ "$contents" = "$expected" ] || fail "holds $contents"

mkdir "$work/data" "$work/linux"
(cd "$work/data" && cmake -E tar xf "$zip")
cd "$work/data"
grep -q $'^Vantrimoleks [0-9.]* for Windows\r$' README.txt || fail "README.txt has no version line ending in CR LF"
# Through the runner of the tests, which starts wine again when wine itself fails.
run() { bash "$root/tests/run_under_wine.sh" "$@" 2>/dev/null; }

run Vantrimoleks-sample-data.exe </dev/null >/dev/null || fail "the sample data program failed"
[ -f Morvela_2009_data.xls ] && [ -f Morvela_2010_data.xls ] || fail "no sample data: $(ls)"
run Vantrimoleks-sample-data.exe </dev/null >/dev/null 2>&1 && fail "the sample data program replaced its files"
cp Morvela_*_data.xls "$work/linux/"
first=$(run Vantrimoleks.exe </dev/null)
case $first in *"a new example control file is automatically created."*) ;; *) fail "first run: $first" ;; esac
second=$(run Vantrimoleks.exe </dev/null)
[ "$second" = "Running, please wait a little...Extracted 14640 hours of data, press ENTER!" ] ||
  fail "second run: $second"
cp Vantrimoleks.ini "$work/linux/"
rm "Morvela test extract.xl"
listing=$(ls -l --time-style=full-iso)
checked=$(run Vantrimoleks-check.exe </dev/null) || fail "the check of a clean folder failed: $checked"
case $checked in *"Result: no warning. A run would extract 14640 hours"*) ;; *) fail "check: $checked" ;; esac
[ "$(ls -l --time-style=full-iso)" = "$listing" ] || fail "the check changed the folder"
run Vantrimoleks.exe </dev/null >/dev/null
(cd "$work/linux" && "$root/build/test/vantrimoleks" </dev/null >/dev/null)
cmp -s "Morvela test extract.xl" "$work/linux/Morvela test extract.xl" || fail "the extracts differ"

# A failure report stays until a key is pressed.
rm "Morvela test extract.xl" Morvela_2010_data.xls
report=$(printf '\r\n' | run cmd /c Vantrimoleks.cmd) || true  # ends with the program's 217
case $report in
  *"Error: Morvela_2010_data.xls is missing"*"Press ENTER to run Vantrimoleks anyway"*"EInOutError : File not found"*"ress any key"*) ;;
  *) fail "Vantrimoleks.cmd after a failure: $report" ;;
esac
echo "Windows ZIP: flat, makes sample data, runs there, extracts as the Linux build does, checks first"
