#!/usr/bin/env bash
# The window test of Vantrimoleks-form.exe: under wine, on a virtual display
# (Xvfb, with an xauth cookie), the form is started in a folder of sample
# data files and worked through the window messages of each of its controls
# by tests/form/form_driver.cpp:
#  1. with no control file there, every field is set and Save pressed; the
#     control file must be the example with exactly those values, and a run
#     of Vantrimoleks.exe with it must extract what the Linux build extracts;
#  2. an output name that the check refuses is typed, and the finding is
#     read from the list with the check's remark on what has the name, and
#     a header's name in the ANSI code page as the list of columns and a
#     finding show it; the picture of this window is kept as
#     build/windows/form-window.png (README.md shows it, as
#     docs/form-window.png);
#  3. Save over a read-only control file fails, says so, and leaves the file
#     byte for byte;
#  4. a control file in UTF-16 opens with the check's own words of the file
#     as it is beside the form's note that Save writes it as UTF-8; Save
#     writes the same text in UTF-8;
#  5. "Save and run" starts a launcher in a console of its own, which opens
#     each file of the folder without sharing, over and over, as a run
#     opens them, while the form is edited: the form holds none of them,
#     has Save and the launchers off, and checks again once it has ended;
#  6. "Save and run" with a launcher that stays until the driver lets it
#     end: a first day of another year and a name that the check refuses,
#     set meanwhile, leave the list as it was while the driver waits five
#     times the form's delay, no file of the folder is opened until the
#     launcher has ended (build/test/watch_opens sees every open, however
#     brief), and then the finding is listed and the columns named.
# Every program runs with a deadline far above its normal time; the wine
# server of the stage is started again with the display, and everything
# started here is ended at the end. Without Xvfb, or where no display
# starts, the test is skipped with a note (status 2).
#
#   bash scripts/check_form_window.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
windows=$root/build/windows
fail() { echo "form window: $*" >&2; exit 1; }
if ! command -v Xvfb >/dev/null || ! command -v xauth >/dev/null; then
  echo "form window test skipped: it needs xvfb and xauth (.ci/run installs them)."
  exit 2
fi
work=$(mktemp -d)
xvfb=""
watcher=""
cleanup() {
  [ -z "$watcher" ] || kill "$watcher" 2>/dev/null || true
  wineserver -k >/dev/null 2>&1 || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of its own: the first number free of a socket and a lock.
display=""
for number in $(seq 99 199); do
  if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then
    display=$number
    break
  fi
done
[ -n "$display" ] || { echo "form window test skipped: no free display number."; exit 2; }
export XAUTHORITY=$work/xauthority
: >"$XAUTHORITY"
xauth -q -f "$XAUTHORITY" add ":$display" . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
Xvfb ":$display" -auth "$XAUTHORITY" -screen 0 1024x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 1 100); do
  [ -e "/tmp/.X11-unix/X$display" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
if [ ! -e "/tmp/.X11-unix/X$display" ]; then
  echo "form window test skipped: Xvfb did not start: $(tail -n 3 "$work/xvfb.log")"
  exit 2
fi
export DISPLAY=:$display
# Wine's ANSI code page is then 1252.
export LC_ALL=C.UTF-8
# The stage's wine server was started without the display: start one with it.
wineserver -k >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1 || true
wineserver -p </dev/null >/dev/null 2>&1
timeout 300 wineboot -i </dev/null >/dev/null 2>&1 || true

# drive CASE PICTURE: the driver's output. It goes through a file, not a
# pipe, which a form left behind would hold open.
drive() {
  timeout -k 10 300 bash "$root/tests/run_under_wine.sh" "$windows/form_driver.exe" Vantrimoleks-form.exe "$@" \
    </dev/null >"$work/driver.out" 2>"$work/driver.log" ||
    fail "the driver's case $1 failed: $(cat "$work/driver.log")
$(cat "$work/driver.out")"
  cat "$work/driver.out"
}
mkdir "$work/data" "$work/linux"
cd "$work/data"
"$root/build/test/vantrimoleks-sample-data" >/dev/null
cp "$windows/Vantrimoleks-form.exe" "$windows/Vantrimoleks.exe" .
# Column 20 of 2009 named in code page 1252: "Snow °C".
LC_ALL=C sed -i '1s/\tSnow\t/\tSnow \xB0C\t/' Morvela_2009_data.xls
head -n 1 Morvela_2009_data.xls | LC_ALL=C grep -q $'\tSnow \xB0C\t' || fail "no ANSI name in the header"
cp Morvela_*_data.xls "$work/linux/"

# 1. Every field set, then Save: the example with exactly these values.
shown=$(drive fields "$work/fields.png")
[ "$shown" = $'4-3, 10\r' ] || [ "$shown" = "4-3, 10" ] || fail "the column list shows: $shown"
sed -e 's/: 20090301\r$/: 20091228\r/' -e 's/: 20101031\r$/: 20100102\r/' \
    -e 's/: 1-4, 33-20, 34\r$/: 4-3, 10\r/' -e 's/: (\t)\r$/: (;)\r/' -e 's/: (?)\r$/: (N A)\r/' \
    -e 's/: Morvela test extract.xl\r$/: form extract.txt\r/' \
    "$root/tests/data/Vantrimoleks.ini" >"$work/expected.ini"
cmp -s Vantrimoleks.ini "$work/expected.ini" ||
  fail "the saved control file differs: $(diff <(cat -A Vantrimoleks.ini) <(cat -A "$work/expected.ini"))"
timeout -k 10 300 bash "$root/tests/run_under_wine.sh" Vantrimoleks.exe </dev/null >"$work/run.out" 2>/dev/null ||
  fail "the run: $(cat "$work/run.out")"
ran=$(cat "$work/run.out")
[ "$ran" = "Running, please wait a little...Extracted 144 hours of data, press ENTER!" ] ||
  fail "the run said: $ran"
cp Vantrimoleks.ini "$work/linux/"
(cd "$work/linux" && timeout -k 10 300 "$root/build/test/vantrimoleks" </dev/null >/dev/null)
cmp -s "form extract.txt" "$work/linux/form extract.txt" || fail "the extracts differ"
head -c 200 "form extract.txt" | grep -q $'^HourOfYear;DayOfYear;WD_10m\r' ||
  fail "the extract begins: $(head -n 1 "form extract.txt")"

# 2. A value the check refuses: its finding in the list, and the picture.
listed=$(drive refused "$windows/form-window.png")
case $listed in
  *"Error: line 13: a run stops with"*"this name is used, change name or delete the old file!"*) ;;
  *) fail "the list shows: $listed" ;;
esac
case $listed in
  *"    It is the data file of 2009: keep it, and choose another name for the output."*) ;;
  *) fail "the check's remark is missing: $listed" ;;
esac
case $listed in
  *"Form: Output file"*) fail "the form tells the data file's name too: $listed" ;;
esac
# The ANSI name as its characters, in the list of columns and in a finding;
# no byte that would control the window.
case $listed in
  *$'column 20: Snow \xc2\xb0C'*) ;;
  *) fail "the list of columns names column 20: $listed" ;;
esac
case $listed in
  *$'"Snow \xc2\xb0C" in 2009'*) ;;
  *) fail "no finding quotes the ANSI name: $listed" ;;
esac
if printf '%s' "$listed" | tr -d '\r\n' | LC_ALL=C grep -q '[[:cntrl:]]'; then
  fail "a control byte in the list: $(printf '%s' "$listed" | od -c | head)"
fi
[ "$(head -c 8 "$windows/form-window.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "no PNG picture"
cmp -s Vantrimoleks.ini "$work/expected.ini" || fail "the refused case changed the control file"

# 3. A save over a read-only file fails and leaves it byte for byte.
chmod a-w Vantrimoleks.ini
said=$(drive failedsave "$work/failed.png")
case $said in
  *"Not saved: replacing Vantrimoleks.ini failed (Access denied). Vantrimoleks.ini is as it was."*) ;;
  *) fail "the failed save said: $said" ;;
esac
cmp -s Vantrimoleks.ini "$work/expected.ini" || fail "the failed save changed the control file"
[ "$(ls | sort | tr '\n' ' ')" = "Morvela_2009_data.xls Morvela_2010_data.xls Vantrimoleks-form.exe Vantrimoleks.exe Vantrimoleks.ini form extract.txt " ] ||
  fail "the failed save left: $(ls)"
chmod u+w Vantrimoleks.ini

# 4. UTF-16: the check's words of the file as it is, beside the form's note,
# and Save writes the same text as UTF-8.
{ printf '\377\376'; iconv -f UTF-8 -t UTF-16LE "$work/expected.ini"; } >Vantrimoleks.ini
said=$(drive mended "$work/mended.png")
for words in "Form: Vantrimoleks.ini is written in UTF-16, which a run cannot read: Save writes the whole file as UTF-8" \
    "The check of Vantrimoleks.ini as it is now, before Save mends it:" \
    "  Error: the control file is written in UTF-16" \
    "    Error in the ini-file: no === line in the ini-file" \
    "The check with the values of the fields, as Save writes them:" \
    "Saved Vantrimoleks.ini, written as UTF-8."; do
  case $said in
    *"$words"*) ;;
    *) fail "the UTF-16 file: no \"$words\" in: $said" ;;
  esac
done
case ${said#*Saved Vantrimoleks.ini} in
  *"as it is now"*) fail "after Save the list still tells the file before it: $said" ;;
esac
cmp -s Vantrimoleks.ini "$work/expected.ini" ||
  fail "the UTF-16 file saved: $(diff <(cat -A Vantrimoleks.ini) <(cat -A "$work/expected.ini"))"

# 5. Save and run: a stand-in launcher in its own console, which opens each
# file of the folder without sharing, again and again, as a run does, and
# notes each open that fails; the form, edited meanwhile, holds none of
# them, and checks again once the launcher has ended.
cp "$windows/hold_file.exe" .
{
  printf '@echo off\r\necho ran> launched.txt\r\n'
  printf 'for /l %%%%i in (1,1,30) do for %%%%f in (Morvela_2009_data.xls Morvela_2010_data.xls Vantrimoleks.ini) do (\r\n'
  # wine's cmd takes "a || b" as a failure whatever a gives: errorlevel.
  printf '  hold_file.exe %%%%f <nul >nul\r\n  if errorlevel 1 echo held %%%%f>> launched.txt\r\n)\r\n'
} >Vantrimoleks.cmd
said=$(drive run "$work/run.png")
[ "$(tr -d '\r ' <launched.txt)" = ran ] || fail "while the launcher ran: $(cat launched.txt) $said"
case $said in
  *"The window of the launcher has closed: checked again."*) ;;
  *) fail "after the run the form said: $said" ;;
esac
case $said in
  *"the names are those of Morvela_2010_data.xls."*) ;;
  *) fail "after the run the columns are not named by 2010: $said" ;;
esac
grep -q $'^      Name of the output file: run extract.txt\r$' Vantrimoleks.ini ||
  fail "Save and run did not save"
# 6. A launcher that ends when the driver lets it: while it runs, the form
# opens no file of the folder, whatever is typed; then it checks again.
cp "$windows/form_driver.exe" .
printf '@echo off\r\necho began> launcher-began.txt\r\nform_driver.exe await-end\r\necho ended> launcher-ended.txt\r\n' \
  >Vantrimoleks.cmd
"$root/build/test/watch_opens" "$work/data" "$work/opens.log" &
watcher=$!
for _ in $(seq 1 300); do
  [ -e "$work/opens.log" ] && break
  kill -0 "$watcher" 2>/dev/null || fail "watch_opens did not start"
  sleep 0.1
done
[ -e "$work/opens.log" ] || fail "watch_opens did not start"
said=$(drive waiting "$work/waiting.png")
# An open of its own, the last that the log must show: every open before it
# has then been written.
: >watched-to-here.txt
for _ in $(seq 1 300); do
  grep -qx watched-to-here.txt "$work/opens.log" && break
  sleep 0.1
done
grep -qx watched-to-here.txt "$work/opens.log" || fail "watch_opens missed an open"
kill "$watcher"
wait "$watcher" 2>/dev/null || true
watcher=""
while_running=$(sed -n '/^launcher-began.txt$/,/^launcher-ended.txt$/p' "$work/opens.log")
[ "$(printf '%s\n' "$while_running" | head -n 1)" = launcher-began.txt ] &&
  [ "$(printf '%s\n' "$while_running" | tail -n 1)" = launcher-ended.txt ] ||
  fail "the launcher's marks are not in the log of opens: $(cat "$work/opens.log")"
if printf '%s\n' "$while_running" | grep -qE '^(Morvela_[0-9]{4}_data\.xls|Vantrimoleks\.ini)$'; then
  fail "the form opened these while the launcher ran: $(printf '%s\n' "$while_running" | tr '\n' ' ')"
fi
case $said in
  *"Error: line 13: a run stops with"*"this name is used, change name or delete the old file!"*) ;;
  *) fail "after the waiting launcher the list shows: $said" ;;
esac
case $said in
  *"the names are those of Morvela_2010_data.xls."*) ;;
  *) fail "after the waiting launcher the columns are not named by 2010: $said" ;;
esac

echo "form window: every field set and saved as the run reads it, a refused name's finding"
echo "  with the check's remark and an ANSI name as its characters, a failed save that changes"
echo "  nothing, a UTF-16 file in the check's words and saved as UTF-8, Save and run with no"
echo "  file of the folder held and none opened while a launcher runs; picture in"
echo "  build/windows/form-window.png"
