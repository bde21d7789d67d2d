#!/usr/bin/env bash
# The README's run command as a new user meets it: no display and no run prefix
# yet. The clock must show and stay, with Wine's unmanaged windows on the
# script's own Xvfb; a second start must end at once with an error; a start on
# a display must then keep managed windows. scripts/run builds in a folder of
# its own (it turns the tests off); every program started here is ended.
#   run-command.sh <source folder> <build folder for scripts/run>
set -u
root=$1
export MORAVANTIS_BUILD=$2
source "$root/scripts/common.sh"
prefix="$RUN_PREFIX"
outputs="$BUILD/run-command"
log="$prefix/drive_c/users/$(id -un)/AppData/Roaming/Talvori Software/Mora Vantis/6.0/Moravantis-log.txt"
started=()

end_programs() {
  [ -d "$prefix" ] && WINEPREFIX="$prefix" /usr/lib/wine/wineserver -k 2>/dev/null
  local pid deadline=$((SECONDS + 20))
  for pid in "${started[@]}"; do
    while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.2; done
    kill -- -"$pid" 2>/dev/null
  done
  started=()
  return 0
}
trap end_programs EXIT

fail() {
  echo "FAIL $*"
  local f
  for f in "$outputs"/*.txt "$log"; do
    [ -f "$f" ] && { echo "--- $f"; tail -n 15 "$f"; }
  done
  exit 1
}

# start <name> <env arguments>: scripts/run in the background, in a process group of its own.
start() {
  local name=$1
  shift
  env "$@" setsid bash "$root/scripts/run" >"$outputs/$name.txt" 2>&1 </dev/null &
  started+=($!)
}

# wait_until_up <name> <seconds>: until the program logs its clock window shown.
wait_until_up() {
  local pid=${started[-1]} deadline=$((SECONDS + $2))
  until grep -q "Window updated\." "$log" 2>/dev/null; do
    kill -0 "$pid" 2>/dev/null || fail "$1: scripts/run ended before the clock window showed"
    [ $SECONDS -lt $deadline ] || fail "$1: no clock window after $2 s"
    sleep 0.5
  done
}

# main_window_override <name>: double-clicks the program's clock on the display
# it runs on, and sets override to whether Wine left the main window that opens
# unmanaged (override-redirect, "yes") or to a window manager ("no").
main_window_override() {
  local pid xenv=() clock frame="" deadline=$((SECONDS + 20)) X Y WIDTH HEIGHT SCREEN WINDOW
  pid=$(program_pids "$prefix" | head -n 1)
  [ -n "$pid" ] || fail "$1: Moravantis.exe does not run in $prefix"
  mapfile -t xenv < <(grep -zE '^(DISPLAY|XAUTHORITY)=' "/proc/$pid/environ" | tr '\0' '\n')
  clock=$(env "${xenv[@]}" xdotool search --onlyvisible --pid "$pid" --name '^Moravantis$' | head -n 1)
  [ -n "$clock" ] || fail "$1: no clock window on the program's display (${xenv[*]})"
  eval "$(env "${xenv[@]}" xdotool getwindowgeometry --shell "$clock")"
  env "${xenv[@]}" xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click --repeat 2 --delay 80 1
  while [ -z "$frame" ] && [ $SECONDS -lt $deadline ]; do
    sleep 0.5
    frame=$(env "${xenv[@]}" xdotool search --onlyvisible --pid "$pid" --name '^Mora Vantis$' | head -n 1)
  done
  [ -n "$frame" ] || fail "$1: a double click on the clock showed no main window"
  override=$(env "${xenv[@]}" xwininfo -id "$frame" | sed -n 's/^ *Override Redirect State: *//p')
}

end_programs
rm -rf "$prefix" "$outputs"
mkdir -p "$outputs"

# The first start: it builds, makes the prefix and must keep the clock up.
start first -u DISPLAY -u XAUTHORITY
wait_until_up first 780
sleep 5
kill -0 "${started[0]}" 2>/dev/null || fail "first: scripts/run ended while the clock showed"
[ -n "$(program_pids "$prefix")" ] || fail "first: Moravantis.exe ended after its clock showed"
! grep -q " Exit\.\.\." "$log" || fail "first: the program logged its exit"
main_window_override first
[ "$override" = yes ] || fail "first: Wine left the windows to a window manager that the Xvfb lacks"
echo "first start without a display: the clock shows and stays, windows unmanaged"

# A second start without a display: its box would wait unseen on an Xvfb of its own.
second_began=$SECONDS
env -u DISPLAY -u XAUTHORITY timeout 60 bash "$root/scripts/run" >"$outputs/second.txt" 2>&1 </dev/null
status=$?
[ $status -ne 124 ] || fail "second: scripts/run still waited after 60 s"
[ $status -ne 0 ] || fail "second: scripts/run ended with status 0"
grep -q "already runs" "$outputs/second.txt" || fail "second: scripts/run did not say that the program runs"
echo "second start without a display: ended with status $status after $((SECONDS - second_began)) s"
end_programs

# A start on a display keeps Wine's managed windows, in the prefix the starts above left.
[ -n "${DISPLAY:-}" ] || fail "display: no DISPLAY to start on (run under xvfb-run)"
rm -f "$log"
start display
wait_until_up display 120
main_window_override display
[ "$override" = no ] || fail "display: Wine's windows were unmanaged on a display"
echo "start on a display: the clock shows, windows managed"
