#!/usr/bin/env bash
# Checks the Windows ZIP as a user gets it, following its README.txt: it is
# flat (its eight files at its top), its text files have CR LF line ends,
# all four programs carry a version resource and the manifest (its name and
# version, asInvoker, the
# supported Windows versions, long paths) and need no DLL beyond Windows'
# own, the form's manifest asks for per-monitor DPI awareness and the common
# controls 6, a console window shows a name's
# characters; unpacked into an empty folder, its
# Vantrimoleks-sample-data.exe writes two years of sample data there (and
# in folders named outside the ANSI code page), the
# first run of the program writes the example control file, the second
# extracts exactly what the Linux build extracts; Vantrimoleks-check.exe
# finds the folder clean and changes nothing, and Vantrimoleks-summary.cmd
# shows its figures and map; Vantrimoleks.cmd shows the
# check's report, asks for ENTER when it finds an error, and keeps a failure
# report on the screen until a key is pressed (and passes
# scripts/check_windows_launcher.sh). Needs the test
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
expected="LICENSE.txt README.txt Vantrimoleks-check.exe Vantrimoleks-form.exe Vantrimoleks-sample-data.exe Vantrimoleks-summary.cmd Vantrimoleks.cmd Vantrimoleks.exe "
[ "$contents" = "$expected" ] || fail "holds $contents"

mkdir "$work/data" "$work/linux"
(cd "$work/data" && cmake -E tar xf "$zip")
cd "$work/data"
grep -q $'^Vantrimoleks [0-9.]* for Windows\r$' README.txt || fail "README.txt has no version line ending in CR LF"
for text in README.txt LICENSE.txt Vantrimoleks.cmd Vantrimoleks-summary.cmd; do
  [ "$(grep -c $'\r$' "$text")" = "$(wc -l <"$text")" ] || fail "$text has a line without CR LF"
done
grep -q $'^Copyright (c) 2026 the Vantrimoleks developers\r$' LICENSE.txt || fail "LICENSE.txt: $(head -3 LICENSE.txt)"
for launcher in Vantrimoleks.cmd Vantrimoleks-summary.cmd; do
  grep -q $'^pushd "%~dp0"' $launcher || fail "$launcher does not pushd to its folder"
done
grep -qxF $'".\\Vantrimoleks-check.exe" --summary %*\r' Vantrimoleks-summary.cmd ||
  fail "Vantrimoleks-summary.cmd does not run the check with --summary"
# The resources as windres reads them back out of each program; the
# manifest's version is the project's, as README.txt names it, and a fourth 0.
version=$(sed -n $'1s/^Vantrimoleks \\([0-9.]*\\) for Windows\r$/\\1/p' README.txt)
for program in Vantrimoleks.exe Vantrimoleks-check.exe Vantrimoleks-sample-data.exe Vantrimoleks-form.exe; do
  resources=$(x86_64-w64-mingw32-windres -i "$program" -O rc) || fail "$program: no resources"
  for expected in 'VALUE "CompanyName", "Vantrimoleks developers"' \
      'VALUE "LegalCopyright", "Copyright (c) 2026 the Vantrimoleks developers"' \
      "VALUE \"OriginalFilename\", \"$program\"" 'VALUE "ProductVersion", "[0-9]*\.[0-9]*\.[0-9]*"' \
      'RT_MANIFEST' 'requestedExecutionLevel level=""asInvoker""' \
      "assemblyIdentity type=\"\"win32\"\" name=\"\"Vantrimoleks.${program%.exe}\"\"" \
      "version=\"\"$version.0\"\"" \
      'supportedOS Id=""{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}""' \
      '<ws2:longPathAware>true</ws2:longPathAware>'; do
    grep -q -- "$expected" <<<"$resources" || fail "$program lacks $expected"
  done
  # No DLL beyond Windows' own.
  for dll in $(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\tDLL Name: //p'); do
    case ${dll,,} in
      kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | shell32.dll | msvcrt.dll) ;;
      *) fail "$program needs $dll" ;;
    esac
  done
done
# The form's window: per-monitor DPI awareness (v2, and v1 before Windows 10
# 1607) and the common controls 6, in the form's manifest alone.
resources=$(x86_64-w64-mingw32-windres -i Vantrimoleks-form.exe -O rc)
for expected in '<ws1:dpiAware>true/pm</ws1:dpiAware>' \
    '<ws2:dpiAwareness>PerMonitorV2, PerMonitor</ws2:dpiAwareness>' \
    'name=""Microsoft.Windows.Common-Controls"" version=""6.0.0.0""' \
    'publicKeyToken=""6595b64144ccf1df""'; do
  grep -qF -- "$expected" <<<"$resources" || fail "Vantrimoleks-form.exe lacks $expected"
done
! grep -q dpiAwareness <<<"$(x86_64-w64-mingw32-windres -i Vantrimoleks.exe -O rc)" ||
  fail "Vantrimoleks.exe, a console program, declares a DPI awareness"
grep -q $'^Subsystem\t*00000002' <<<"$(x86_64-w64-mingw32-objdump -p Vantrimoleks-form.exe)" ||
  fail "Vantrimoleks-form.exe is no program of the Windows GUI subsystem"
# Through the runner of the tests, which starts wine again when wine itself fails.
run() { bash "$root/tests/run_under_wine.sh" "$@" 2>/dev/null; }

run Vantrimoleks-sample-data.exe </dev/null >/dev/null || fail "the sample data program failed"
[ -f Morvela_2009_data.xls ] && [ -f Morvela_2010_data.xls ] || fail "no sample data: $(ls)"
run Vantrimoleks-sample-data.exe </dev/null >/dev/null 2>&1 && fail "the sample data program replaced its files"
cp Morvela_*_data.xls "$work/linux/"
# The launcher in folders with names that break careless scripts, with a
# program that crashes built beside the ZIP.
bash "$root/scripts/check_windows_launcher.sh" "$work/data" "$(dirname "$zip")/crash_stand_in.exe" ||
  fail "Vantrimoleks.cmd failed its checks"

# Alone on a console, as after a double-click (wine gives a program started
# on a terminal a console of its own), the sample-data tool waits for ENTER;
# started from cmd it does not. `script` gives it the terminal; ENTER comes
# after 2 s. The console's escape sequences are taken out of what it shows.
on_terminal() {
  timeout 60 script -qec "setarch -R wine $*" /dev/null < <(sleep 2; printf '\r') 2>/dev/null |
    sed -e $'s/\x1b\\[1C/ /g' -e $'s/\x1b\\[[0-9;?]*[A-Za-z]//g'
}
started=$SECONDS
alone=$(on_terminal Vantrimoleks-sample-data.exe --years 2011-2011 alone)
[ $((SECONDS - started)) -ge 2 ] || fail "the sample data program alone did not wait: $alone"
case $alone in
  *"Press ENTER to close this window."*) ;;
  *) fail "the sample data program alone on its console: $alone" ;;
esac
from_cmd=$(on_terminal cmd /c Vantrimoleks-sample-data.exe --years 2012-2012 from_cmd)
case $from_cmd in
  *"Press ENTER"*) fail "the sample data program from cmd: $from_cmd" ;;
esac
[ -f alone/Morvela_2011_data.xls ] && [ -f from_cmd/Morvela_2012_data.xls ] ||
  fail "the sample data program on a terminal wrote nothing"
rm -r alone from_cmd
# A folder named outside the ANSI code page arrives whole: the files are
# made there, as the Linux build makes them, and the message names it, on a
# console in its characters.
"$root/build/test/vantrimoleks-sample-data" --years 2011-2011 "$work/linux/2011" >/dev/null
for folder in $'\xc5\x81\xc3\xb3d\xc5\xba' $'\xd0\x94\xd0\xb0\xd0\xbd\xd0\xbd\xd1\x8b\xd0\xb5'; do
  said=$(run Vantrimoleks-sample-data.exe --years 2011-2011 "$folder" </dev/null) ||
    fail "the sample data program in $folder: $said"
  [ "$said" = "$folder/Morvela_2011_data.xls"$'\r' ] || fail "the sample data program said: $said"
  cmp -s "$folder/Morvela_2011_data.xls" "$work/linux/2011/Morvela_2011_data.xls" ||
    fail "the sample data program wrote $(ls)"
  shown=$(on_terminal Vantrimoleks-sample-data.exe --years 2012-2012 "$folder")
  case $shown in
    *"$folder/Morvela_2012_data.xls"*) ;;
    *) fail "the sample data program on a console: $shown" ;;
  esac
  rm -r "$folder"
done
rm -r "$work/linux/2011"
first=$(run Vantrimoleks.exe </dev/null)
case $first in *"a new example control file is automatically created."*) ;; *) fail "first run: $first" ;; esac
second=$(run Vantrimoleks.exe </dev/null)
[ "$second" = "Running, please wait a little...Extracted 14640 hours of data, press ENTER!" ] ||
  fail "second run: $second"
cp Vantrimoleks.ini "$work/linux/"

# A console window shows a name's characters: an output name in a folder
# that does not exist, from a control file saved as ANSI (code page 1252),
# is reported on the terminal in its characters (wine's console writes the
# terminal UTF-8), not as the bytes read in the console's code page.
mkdir console
sed $'s/Morvela test extract.xl/n\xf6\\\\M\xe4rz.txt/' Vantrimoleks.ini >console/Vantrimoleks.ini
shown=$(cd console && on_terminal ../Vantrimoleks.exe) || true  # the report ends with 217
case $shown in
  *$'creating "n\xc3\xb6\\M\xc3\xa4rz.txt" in "'*) ;;
  *) fail "a name in a console window: $shown" ;;
esac
rm -r console
# A name from a control file saved as ANSI, in a folder whose name lies
# outside the ANSI code page: the locating line holds each in its own
# encoding, its characters on a console, UTF-8 through a pipe.
mkdir $'\xd0\x94\xd0\xb0\xd0\xbd\xd0\xbd\xd1\x8b\xd0\xb5'
cd $'\xd0\x94\xd0\xb0\xd0\xbd\xd0\xbd\xd1\x8b\xd0\xb5'
sed $'s/Morvela test extract.xl/M\xfcller:x.txt/' ../Vantrimoleks.ini >Vantrimoleks.ini
located=$'creating "M\xc3\xbcller:x.txt" in "'
folder=$'\\\xd0\x94\xd0\xb0\xd0\xbd\xd0\xbd\xd1\x8b\xd0\xb5"'
shown=$(on_terminal ../Vantrimoleks.exe) || true  # the report ends with 217
case $shown in
  *"$located"*"$folder"*) ;;
  *) fail "an ANSI name in a folder beyond ANSI on a console: $shown" ;;
esac
piped=$(run ../Vantrimoleks.exe </dev/null) || true
case $piped in
  *"$located"*"$folder"*) ;;
  *) fail "an ANSI name in a folder beyond ANSI through a pipe: $piped" ;;
esac
cd ..
rm -r $'\xd0\x94\xd0\xb0\xd0\xbd\xd0\xbd\xd1\x8b\xd0\xb5'
rm "Morvela test extract.xl"
listing=$(ls -l --time-style=full-iso)
checked=$(run Vantrimoleks-check.exe </dev/null) || fail "the check of a clean folder failed: $checked"
case $checked in *"Result: no warning. A run would extract 14640 hours"*) ;; *) fail "check: $checked" ;; esac
[ "$(ls -l --time-style=full-iso)" = "$listing" ] || fail "the check changed the folder"
# The summary's launcher shows the figures and the map and keeps the window
# open until a key; the map in ASCII through a pipe, in blocks on a console.
summary=$(run cmd /c Vantrimoleks-summary.cmd </dev/null) || fail "Vantrimoleks-summary.cmd: $summary"
case $summary in
  *"Summary of the period's output cells:"*"    1 Date          ####################"*"ress any key"*) ;;
  *) fail "Vantrimoleks-summary.cmd: $summary" ;;
esac
[ "$(ls -l --time-style=full-iso)" = "$listing" ] || fail "the summary changed the folder"
# Its arguments go on to the check: --blocks gives blocks through a pipe too.
summary=$(run cmd /c Vantrimoleks-summary.cmd --blocks </dev/null) || fail "Vantrimoleks-summary.cmd --blocks: $summary"
case $summary in
  *$'    1 Date          \xe2\x96\x88\xe2\x96\x88'*) ;;
  *) fail "Vantrimoleks-summary.cmd --blocks: $summary" ;;
esac
blocks=$(on_terminal Vantrimoleks-check.exe --summary)
case $blocks in
  *$'\xe2\x96\x88\xe2\x96\x88\xe2\x96\x88'*) ;;
  *) fail "the map on a console: $blocks" ;;
esac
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
echo "Windows ZIP: flat, CR LF texts, resources and manifests, makes sample data, runs there,"
echo "  extracts as the Linux build does, checks first"
