#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Vantor Velt need.
# Only what is missing is installed; a machine that has everything is left alone.
set -euo pipefail

packages=(
  # toolchain and libraries
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-qpa-plugins libqt6svg6
  libgtest-dev libgmock-dev libbenchmark-dev
  # the file reader vantor-velt-probe (src/probe), the only program that links FFmpeg's libraries
  libavformat-dev libavcodec-dev libavutil-dev
  # and its seccomp filter (src/probe/ReaderSandbox_unix.cpp), the lister's too (src/lister/)
  libseccomp-dev
  # runtime data: MIME comments for the about box, fonts close to the ones the windows ask for
  shared-mime-info fonts-dejavu-core fonts-comic-neue fonts-wine
  # a real X session for the end-to-end tests and screenshots
  xvfb openbox xdotool x11-utils imagemagick python3
  # validating the installed menu entry and metainfo (tests/install)
  desktop-file-utils appstream
  # start-up timing and peak memory of the benchmarks
  python3-xlib time
  # fuzzing the file readers with libFuzzer (scripts/fuzz.sh)
  clang libclang-rt-14-dev
  # the layout check of the C++ files (tests/style)
  clang-format
  # the Debian package and its checks (tests/package); dpkg-repack keeps a copy of an installed
  # vantor-velt that the package test replaces for a while
  dpkg-dev lintian dpkg-repack
  # other desktop sessions: a Wayland compositor with XWayland, the accessibility bus and its client
  weston xwayland qt6-wayland at-spi2-core python3-pyatspi dbus-x11
  # their tests (label session, a11y): a private D-Bus session bus and its command-line client
  dbus-daemon dbus-bin
  # the round trip through a real encoder (tests/encoder)
  ffmpeg
  # a file system that stops answering, for the hung-mount tests (tests/e2e/hanging_fs.py)
  python3-fusepy
)
# The Windows build and its tests under Wine (scripts/build-windows.sh), wanted by that script or
# wherever its one-time Qt for Windows is already built or lies packed beside the checkout, ready
# to be unpacked (xz) by the test command.
windows_qt="${VELT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vantor-velt}/qt-6.4.2-mingw64/.complete"
windows_qt_packed="$(dirname "$0")/../../shared/windows-qt/qt-6.4.2-mingw64.tar.xz"
if [ "${VELT_WITH_WINDOWS:-}" = 1 ] || [ -f "$windows_qt" ] || [ -f "$windows_qt_packed" ]; then
  # (dpkg-dev: apt-get source, for Qt's and FFmpeg's source packages; libz-mingw-w64-dev: the
  # zlib of the Windows file reader's FFmpeg)
  packages+=(g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 dpkg-dev xz-utils
    libz-mingw-w64-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
