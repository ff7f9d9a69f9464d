#!/usr/bin/env bash
# Runs a Windows program under wine: ctest's emulator for the Windows build,
# and the runner of the end-to-end suite and of the ZIP's check, so that the
# rule below lives here alone. Wine maps some of its memory at fixed
# addresses, so it runs with a fixed address layout. A start that wine
# itself fails (status 1, which Vantrimoleks never gives, with wine's
# complaint on standard error) is tried again, up to three times. Standard
# input and output are the program's own, untouched; standard error is held
# back until the program has ended (or is ended).
set -u
errors=$(mktemp)
# Also when the program is ended by a deadline: its complaint tells why.
trap 'cat "$errors" >&2; rm -f "$errors"' EXIT
for attempt in 1 2 3; do
  setarch -R wine "$@" 2>"$errors"
  status=$?
  if [ "$status" -ne 1 ] || ! grep -q wine "$errors"; then break; fi
  [ "$attempt" -lt 3 ] && echo "wine failed to start $1; starting it again" >&2
done
exit "$status"
