#!/usr/bin/env bash
# Runs the real program under Wine (the prefix and display come from ctest and
# xvfb-run): start, a screenshot of the running clock, finish. Whatever
# happens, the program is ended and its scratch key deleted.
set -u
driver=$1
program=$2
shots=$3
WINE=/usr/lib/wine/wine64
state="$(dirname "$driver")/e2e-state.txt"
mkdir -p "$shots"

cleanup() { "$WINE" "$driver" cleanup "$program" "$state" </dev/null || true; }
trap cleanup EXIT

"$WINE" "$driver" cleanup "$program" "$state" </dev/null
"$WINE" "$driver" start "$program" "$state" </dev/null
started=$?
import -window root "$shots/e2e-clock.png" && echo "screenshot: $shots/e2e-clock.png"
[ $started -eq 0 ] || exit $started
"$WINE" "$driver" finish "$program" "$state" </dev/null
