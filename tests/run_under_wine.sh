#!/usr/bin/env bash
# Runs a Windows test program under wine, as ctest's emulator for the Windows
# build. Wine maps some of its memory at fixed addresses, so it runs with a
# fixed address layout. A start that wine itself fails (status 1 with
# nothing on standard output, and wine's complaint on standard error) is
# tried again, up to three times; a failure of the program never is.
set -u
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for attempt in 1 2 3; do
  setarch -R wine "$@" >"$out" 2>"$err"
  status=$?
  if [ "$status" -ne 1 ] || [ -s "$out" ] || ! grep -q wine "$err"; then break; fi
  [ "$attempt" -lt 3 ] && echo "wine failed to start $1; starting it again" >&2
done
cat "$out"
cat "$err" >&2
exit "$status"
