#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Vantor Velt need.
# Only what is missing is installed; a machine that has everything is left alone.
set -euo pipefail

packages=(
  # toolchain and libraries
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-qpa-plugins libqt6svg6
  libgtest-dev libgmock-dev libbenchmark-dev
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
)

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
