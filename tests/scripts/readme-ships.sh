#!/usr/bin/env bash
# The README's "Using it on Windows" names every file and folder that the build
# puts beside Moravantis.exe, so that a copy made from it runs whole.
#   readme-ships.sh <README.md> <bin folder>
set -u
readme=$1
bin=$2
# The section's code spans, each reduced to its last path part.
named=$(sed -n '/^## Using it on Windows/,/^## /p' "$readme" | grep -o '`[^`]*`' | tr -d '`' |
        sed -e 's/[\\/]*$//' -e 's/.*[\\/]//')
[ -n "$named" ] || { echo "FAIL no \"Using it on Windows\" section with names in $readme"; exit 1; }
status=0
for entry in "$bin"/*; do
  name=$(basename "$entry")
  if grep -qxF "$name" <<<"$named"; then
    echo "named: $name"
  else
    echo "FAIL $name ships in $bin but \"Using it on Windows\" does not name it"
    status=1
  fi
done
exit $status
