#!/usr/bin/env bash
# The planner on the command line runs without a display: it loads Qt Core and none of Qt's GUI
# or widget libraries, nor FFmpeg's (its file reader reads the files). Usage:
# check-planner-core-only.sh <vantor-velt-plan>
set -euo pipefail
planner=$1

# Read once, then searched: `ldd | grep -q` under pipefail fails whenever grep stops reading
# before ldd has written its last line.
libraries="$(ldd "$planner")"
if grep -E '\blib(Qt6(Gui|Widgets|Svg|DBus|XcbQpa)|av[a-z]*|sw[a-z]*|X11|xcb|GL|EGL|wayland-[a-z]*)\.so' <<<"$libraries"; then
  echo "FAIL: $planner loads a library of the display or of FFmpeg (above)" >&2
  exit 1
fi
if ! grep -q 'libQt6Core\.so' <<<"$libraries"; then
  echo "FAIL: $planner does not load Qt Core: $libraries" >&2
  exit 1
fi
# No display at all: it runs, and answers, with neither DISPLAY nor WAYLAND_DISPLAY set.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$planner" --size help >/dev/null
echo "the planner loads Qt Core alone of Qt, and no libav*"
