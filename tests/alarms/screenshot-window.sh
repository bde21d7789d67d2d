#!/bin/sh
# Takes a picture of a window for a person to look at. The test that the
# filter names opens the window and holds it until the picture is taken: it
# writes "ready" (with the window's place) into the signal folder, this
# script takes the picture and answers with "taken".
# Usage: screenshot-window.sh <wine loader> <test program> <gtest filter> <picture.png> [margin]
set -eu
wine="$1"
program="$2"
filter="$3"
picture="$4"
# Pixels of the desktop around the window (the message window has round corners).
margin="${5:-24}"

signals=$(mktemp -d)
trap 'rm -rf "$signals"' EXIT
mkdir -p "$(dirname "$picture")"
rm -f "$picture"

# The program sees the folder by its Windows name on Wine's Z: drive.
MORAVANTIS_SCREENSHOT_SIGNAL="Z:$(printf '%s' "$signals" | tr '/' '\\')" \
    "$wine" "$program" --gtest_filter="$filter" --gtest_color=no &
test_pid=$!

tries=0
while [ ! -s "$signals/ready" ] && kill -0 "$test_pid" 2>/dev/null && [ "$tries" -lt 600 ]; do
    sleep 0.1
    tries=$((tries + 1))
done
if [ -s "$signals/ready" ]; then
    read -r x y w h < "$signals/ready"
    import -window root -crop "$((w + 2 * margin))x$((h + 2 * margin))+$((x - margin))+$((y - margin))" +repage "$picture"
fi
touch "$signals/taken"

status=0
wait "$test_pid" || status=$?
if [ ! -s "$picture" ]; then
    echo "no picture was taken" >&2
    exit 1
fi
echo "picture: $picture"
exit "$status"
