#!/bin/sh
# Runs one test program under wine, as CTest's command on Windows builds,
# and shows its log. Qt Test writes its log to the debugger, not to the
# standard output, when the program has no console window of its own, as
# under wine: the log goes to a file, printed once the program ends.
#   windows/wine-test.sh PROGRAM.exe [TEST ARGUMENTS...]
program="$1"
shift
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
wine "$program" -o "$log,txt" "$@"
status=$?
cat "$log"
exit $status
