#!/usr/bin/env bash
# Checks the Windows ZIP as a user gets it: it is flat (Vantrimoleks.exe,
# Vantrimoleks.cmd and README.txt at its top), and unpacked into a folder of
# data files it runs there under wine: the first run writes the example
# control file, the second extracts exactly what the Linux build extracts,
# and Vantrimoleks.cmd keeps a failure report on the screen until a key is
# pressed. Needs the test build (build/test) and a running wine server.
#
#   bash scripts/check_windows_zip.sh ZIP
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
zip=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "Windows ZIP: $*" >&2; exit 1; }

contents=$(cd "$work" && cmake -E tar tf "$zip" | sort | tr '\n' ' ')
[ "$contents" = "README.txt Vantrimoleks.cmd Vantrimoleks.exe " ] || fail "holds $contents"

mkdir "$work/data" "$work/linux"
(cd "$work/data" && cmake -E tar xf "$zip")
"$root/build/test/make_sample_data" --years 2009-2010 "$work/data"
cp "$work"/data/Morvela_*_data.xls "$work/linux/"
cd "$work/data"
# Through the runner of the tests, which starts wine again when wine itself fails.
run() { bash "$root/tests/run_under_wine.sh" "$@" 2>/dev/null; }

first=$(run Vantrimoleks.exe </dev/null)
case $first in *"a new example control file is automatically created."*) ;; *) fail "first run: $first" ;; esac
second=$(run Vantrimoleks.exe </dev/null)
[ "$second" = "Running, please wait a little...Extracted 14640 hours of data, press ENTER!" ] ||
  fail "second run: $second"
cp Vantrimoleks.ini "$work/linux/"
(cd "$work/linux" && "$root/build/test/vantrimoleks" </dev/null >/dev/null)
cmp -s "Morvela test extract.xl" "$work/linux/Morvela test extract.xl" || fail "the extracts differ"

# A failure report stays until a key is pressed.
rm "Morvela test extract.xl" Morvela_2010_data.xls
report=$(printf '\r\n' | run cmd /c Vantrimoleks.cmd) || true  # ends with the program's 217
case $report in
  *"EInOutError : File not found"*"ress any key"*) ;;
  *) fail "Vantrimoleks.cmd after a failure: $report" ;;
esac
echo "Windows ZIP: flat, runs in a folder of data files, extracts as the Linux build does"
