#!/bin/sh
# Gives the Wine prefix (WINEPREFIX) Wine's own fonts from Debian's fonts-wine:
# Marlett, which draws the caption buttons, Tahoma and the rest. Debian's Wine 8
# looks for them under a path it cannot open ("share\wine\../fonts"), so they
# are linked into the prefix's Windows font folder, which it does read.
FONTS=/usr/share/wine/fonts
TARGET="$WINEPREFIX/drive_c/windows/Fonts"
[ -d "$FONTS" ] || exit 0
mkdir -p "$TARGET"
for font in "$FONTS"/*; do
  [ -f "$font" ] && ln -sf "$font" "$TARGET/"
done
exit 0
