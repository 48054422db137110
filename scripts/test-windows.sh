#!/usr/bin/env bash
# Builds the Windows program, its test programs and its zip (scripts/build-windows.sh), then
# tests them under Wine in a private X session: the unit and widget test programs, and the
# unpacked zip driven as a user would (tests/windows). Arguments go to ctest (-R wine_video, say).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build-windows.sh
cache="${VELT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vantor-velt}"
qt_prefix="$cache/qt-6.4.2-mingw64"

# The one prefix of the tests (build-windows.sh gives the same path to the "windows" preset),
# made on the first run and brought up to date for the installed Wine on later ones, then settled:
# Wine sets a prefix up on its own wherever a program finds it missing or stale, and its
# "configuration is being updated" box would show among a test's windows.
export WINEPREFIX="$cache/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
echo "== wine prefix"
wineboot >/dev/null 2>&1
wineserver --wait
# Tahoma, the face the windows are laid out in, as every Windows has it: Wine's own copy
# (fonts-wine), which Debian's Wine does not offer its programs by itself.
cp -u /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
  "$WINEPREFIX/drive_c/windows/Fonts/"

# The test programs find Qt and the MinGW runtime through Wine's PATH, Qt's plugins through
# QT_PLUGIN_PATH; every path as Wine sees it, on its Z: drive.
winpath() { printf 'Z:%s' "${1//\//\\}"; }
libgcc_dir="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
export WINEPATH="$(winpath "$qt_prefix/bin");$(winpath "$libgcc_dir");$(winpath /usr/x86_64-w64-mingw32/lib)"
export QT_PLUGIN_PATH="$(winpath "$qt_prefix/plugins")"

# Some widget tests need a display even on the offscreen platform: Wine itself opens one.
display_file="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f "$display_file"' EXIT
for _ in $(seq 300); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$display_file")"

ctest --preset windows --parallel "$(nproc)" "$@"
