#!/usr/bin/env bash
# Runs one road of the end-to-end run against the real program under Wine (the
# prefix and display come from ctest and xvfb-run). Whatever happens, the
# program is ended and its key deleted.
set -u
driver=$1
road=$2
program=$3
shots=$4
WINE=/usr/lib/wine/wine64
state="$(dirname "$driver")/e2e-state-$road.txt"
mkdir -p "$shots"

cleanup() { "$WINE" "$driver" cleanup "$program" "$state" </dev/null || true; }
trap cleanup EXIT

cleanup
"$WINE" "$driver" road "$road" "$program" "$state" "$shots" </dev/null
