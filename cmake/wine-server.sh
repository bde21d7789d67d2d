#!/bin/sh
# Starts or stops the persistent wineserver of the test prefix (WINEPREFIX comes from ctest).
set -e
WINE=/usr/lib/wine/wine64
SERVER=/usr/lib/wine/wineserver
case "$1" in
  start)
    mkdir -p "$WINEPREFIX"
    # A server left by an earlier run (or a program started by hand) is not persistent.
    "$SERVER" -k 2>/dev/null || true
    "$SERVER" -w 2>/dev/null || true
    # Detached from ctest's pipes: ctest waits for every holder of its output to end.
    "$SERVER" -p </dev/null >/dev/null 2>&1
    # The first start creates the prefix (10-20 s); later runs find it ready.
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      "$WINE" wineboot --init </dev/null >/dev/null 2>&1 || true
    fi
    sh "$(dirname "$0")/wine-fonts.sh"
    # Xvfb has no window manager: Wine would wait 2 s for one whenever a window
    # that had the focus is hidden or destroyed. Unmanaged windows need no wait.
    "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1 || true
    "$WINE" cmd /c exit 0 </dev/null >/dev/null 2>&1
    ;;
  stop)
    "$SERVER" -k 2>/dev/null || true
    ;;
  *)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
