#!/usr/bin/env bash
# Makes vantor-velt-<version>-win64.zip, a portable Windows build, from this checkout.
#
#   bash scripts/build-windows.sh            Qt for Windows (once), the program, its tests, the zip
#   bash scripts/build-windows.sh --qt-only  only the one-time Qt for Windows
#
# The zip lands in build/windows/; the cross build (with the test programs) in
# build/windows/cross/. scripts/test-windows.sh runs the tests under Wine.
#
# The first run cross-builds Qt's base module for 64-bit Windows with MinGW-w64 from Debian's own
# source package (35-60 minutes on two cores) and keeps it in ~/.cache/vantor-velt/ (or
# $VELT_WINDOWS_CACHE); later runs reuse it. Where ../shared/windows-qt/ beside the checkout holds
# that Qt packed (qt-<version>-mingw64.tar.xz), it is checked against its sha256 and unpacked
# instead of built. FFmpeg's libraries for the file reader are cross-built there too, from
# Debian's source package (about a minute), whenever the cache lacks them. Each step logs to build/windows/logs/ and stops at its first failing command;
# a failed step stops the script with its name and its log's path (scripts/build-steps.sh). The
# program itself is the CMake preset "windows".
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

qt_version=6.4.2
cache="${VELT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vantor-velt}"
qt_prefix="$cache/qt-$qt_version-mingw64"
qt_done="$qt_prefix/.complete"   # written last: a half-built Qt is never taken for a whole one
qt_packed="$root/../shared/windows-qt/qt-$qt_version-mingw64.tar.xz"
out="$root/build/windows"
logs="$out/logs"
mkdir -p "$logs"

source "$root/scripts/build-steps.sh"

install_tools() {
  VELT_WITH_WINDOWS=1 bash scripts/install-deps.sh
}

# The source entries this script adds for the one download go again once the step ends, whichever
# way: the machine's apt keeps the sources its owner chose.
added_sources=/etc/apt/sources.list.d/vantor-velt-src.sources
as_root=""; [ "$(id -u)" -ne 0 ] && as_root=sudo
remove_added_sources() {
  $as_root rm -f "$added_sources"
  $as_root apt-get update -q
}

# Fetches Debian's source package $1 (a name, or name=version) into $cache/src/$3; $2 is the
# folder apt-get unpacks, a pattern, since Debian names it after its own version.
fetch_debian_source() {
  local package="$1" unpacked="$2" src="$cache/src"
  if [ -d "$src/$3" ]; then return; fi
  if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    trap remove_added_sources EXIT
    # Debian's own source entries beside the machine's binary ones, same mirror and suites.
    sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $as_root tee "$added_sources" >/dev/null
    $as_root apt-get update -q
  fi
  rm -rf "$src.part" && mkdir -p "$src.part" "$src"
  (cd "$src.part" && apt-get source -q "$package")
  # shellcheck disable=SC2086  # the pattern is meant to expand
  mv "$src.part"/$unpacked/ "$src/$3"
  rm -rf "$src.part"
}

fetch_qt_source() {
  fetch_debian_source qt6-base "qt6-base-$qt_version*" "qt6-base-$qt_version"
}

configure_qt() {
  # A build that was stopped part-way resumes where it stopped: the configured tree is kept.
  if [ -f "$cache/qt-build/build.ninja" ]; then return; fi
  rm -rf "$cache/qt-build" "$qt_prefix"
  cmake -S "$cache/src/qt6-base-$qt_version" -B "$cache/qt-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DBUILD_SHARED_LIBS=ON \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
    -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_testlib=ON -DFEATURE_opengl=ON \
    -DFEATURE_tabletevent=OFF -DFEATURE_vulkan=OFF
}

build_qt() {
  cmake --build "$cache/qt-build" --parallel "$(nproc)"
  cmake --install "$cache/qt-build"
}

# The archive holds the prefix with its .complete marker, and not as its last file: it is
# unpacked beside the prefix and moved into place whole.
unpack_qt() {
  (cd "$(dirname "$qt_packed")" && sha256sum --check --strict "$(basename "$qt_packed").sha256")
  local part="$cache/qt-unpack.part"
  rm -rf "$part" "$qt_prefix" && mkdir -p "$part"
  tar -xJf "$qt_packed" -C "$part"
  test -f "$part/qt-$qt_version-mingw64/.complete"
  mv "$part/qt-$qt_version-mingw64" "$qt_prefix"
  rm -rf "$part"
}

step tools install_tools
if [ ! -f "$qt_done" ] && [ -f "$qt_packed" ]; then
  step qt-unpack unpack_qt
elif [ ! -f "$qt_done" ]; then
  step qt-source fetch_qt_source
  step qt-configure configure_qt
  step qt-build build_qt
  date -u +%FT%TZ >"$qt_done"
fi
echo "Qt for Windows: $qt_prefix"
[ "${1:-}" = "--qt-only" ] && exit 0

# FFmpeg for the Windows file reader (src/probe), cross-built from Debian's source package of the
# very libavformat the Linux reader links, so that both readers make the same of a file. Only
# what reading a file's headers takes: the demuxers the reader admits (kFormats in
# src/probe/main.cpp; here under their configure names), every parser (any codec can sit in
# Matroska or MP4, and its parser gives stream facts), the decoders that fill in codec
# parameters which no header holds (an AAC stream's channels, say, which only the decoder
# trusts; see below), zlib for compressed headers; no programs, devices, filters, network, threads,
# assembly or autodetected libraries (libswresample stays: the Opus decoder needs it). It takes
# about a minute, so a new machine builds it.
ffmpeg_debian_version="$(dpkg-query -W -f='${Version}' libavformat-dev 2>/dev/null || true)"
ffmpeg_version="${ffmpeg_debian_version#*:}"
ffmpeg_prefix="$cache/ffmpeg-$ffmpeg_version-mingw64"
ffmpeg_demuxers=matroska,mov,avi,mpegts,mpegps,mpegvideo,flv,ogg,wav,w64,mp3,aac,flac,ac3,eac3,asf,nut,rm,ivf,dv,mxf,amr,ape,wv,truehd,dts
# The decoders of the common codecs in these containers: avformat_find_stream_info() ends its
# analysis as soon as every stream's codec has its facts, and without a decoder it reads on to
# the end of its window, which changes what it measures (an audio stream's bit rate, a video's
# average rate) from what the Linux reader says.
ffmpeg_decoders=h264,hevc,mpeg1video,mpeg2video,mpeg4,msmpeg4v3,vc1,wmv3,vp8,vp9,mjpeg,prores,dnxhd,theora,flv
ffmpeg_decoders+=,aac,aac_latm,mp2,mp3,ac3,eac3,dca,truehd,mlp,opus,vorbis,flac,alac,wmav2,wmapro
ffmpeg_decoders+=,pcm_s16le,pcm_s16be,pcm_s24le,pcm_s32le,pcm_f32le,pcm_u8,pcm_bluray,pcm_dvd,amrnb,amrwb
ffmpeg_options=(
  --enable-cross-compile --target-os=mingw32 --arch=x86_64 --cross-prefix=x86_64-w64-mingw32-
  --cc=x86_64-w64-mingw32-gcc-posix --cxx=x86_64-w64-mingw32-g++-posix
  --enable-static --disable-shared --disable-programs --disable-doc --disable-network
  --disable-autodetect --disable-x86asm --disable-debug
  --disable-avdevice --disable-avfilter --disable-swscale --disable-postproc
  --disable-everything --enable-protocol=file --enable-demuxer="$ffmpeg_demuxers"
  --enable-parsers --enable-decoder="$ffmpeg_decoders" --enable-zlib
)
# The marker holds the options it was built with: other options build it afresh.
ffmpeg_done="$ffmpeg_prefix/.complete"

fetch_ffmpeg_source() {
  fetch_debian_source "ffmpeg=$ffmpeg_debian_version" "ffmpeg-*" "ffmpeg-$ffmpeg_version"
}

build_ffmpeg() {
  local build="$cache/ffmpeg-build"
  rm -rf "$build" "$ffmpeg_prefix" && mkdir -p "$build"
  (cd "$build" && "$cache/src/ffmpeg-$ffmpeg_version/configure" --prefix="$ffmpeg_prefix" \
    "${ffmpeg_options[@]}")
  # configure leaves out, without a word, a component whose dependencies are disabled.
  local left_out=() name
  for name in ${ffmpeg_demuxers//,/ }; do
    grep -qx "CONFIG_${name^^}_DEMUXER=yes" "$build/ffbuild/config.mak" || left_out+=("$name")
  done
  for name in ${ffmpeg_decoders//,/ }; do
    grep -qx "CONFIG_${name^^}_DECODER=yes" "$build/ffbuild/config.mak" || left_out+=("$name")
  done
  if [ ${#left_out[@]} -gt 0 ]; then
    echo "configure left out: ${left_out[*]}" >&2
    return 1
  fi
  make -C "$build" -j "$(nproc)"
  make -C "$build" install
  rm -rf "$build"
}

if [ "$(cat "$ffmpeg_done" 2>/dev/null)" != "${ffmpeg_options[*]}" ]; then
  step ffmpeg-source fetch_ffmpeg_source
  step ffmpeg-build build_ffmpeg
  printf '%s\n' "${ffmpeg_options[*]}" >"$ffmpeg_done"
fi
echo "FFmpeg for Windows: $ffmpeg_prefix"

host="$out/host"
cross="$out/cross"
mingw_runtime=(
  "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"/libgcc_s_seh-1.dll
  "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"/libstdc++-6.dll
  /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll
)

# The SVG pictures become PNGs through a tool built for this machine, with its Qt SVG (the preset
# "windows" looks for it in build/windows/host). The Linux file reader and planner beside it are
# what the Windows reader's answers and planner's plans are held against in the tests.
build_host_tools() {
  cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELT_BUILD_TESTS=OFF
  cmake --build "$host" --target render-pictures vantor-velt-probe vantor-velt-plan
}

# The preset holds the cross build's options; only the paths in this machine's cache are added.
# The tests run the program in the Wine prefix that scripts/test-windows.sh prepares there.
configure_program() {
  cmake --preset windows -DCMAKE_PREFIX_PATH="$qt_prefix" -DVELT_FFMPEG_PREFIX="$ffmpeg_prefix" \
    -DVELT_WINE_PREFIX="$cache/wine"
}

build_program() {
  cmake --build --preset windows --parallel "$(nproc)"
}

pack_zip() {
  local name="vantor-velt-$version-win64"
  local stage="$out/stage/$name"
  rm -rf "$out/stage" && mkdir -p "$stage/platforms"
  cp "$cross/vantor-velt.exe" "$cross/vantor-velt-probe.exe" "$cross/vantor-velt-list.exe" \
    "$cross/vantor-velt-plan.exe" "$stage/"
  cp "$qt_prefix"/bin/Qt6Core.dll "$qt_prefix"/bin/Qt6Gui.dll "$qt_prefix"/bin/Qt6Widgets.dll "$stage/"
  cp "$qt_prefix/plugins/platforms/qwindows.dll" "$stage/platforms/"
  cp "${mingw_runtime[@]}" "$stage/"
  x86_64-w64-mingw32-strip "$stage"/*.dll "$stage"/platforms/*.dll "$stage"/*.exe
  rm -f "$out/$name.zip"
  (cd "$out/stage" && cmake -E tar cf "$out/$name.zip" --format=zip "$name")
}

step host-tools build_host_tools
step configure configure_program
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$cross/CMakeCache.txt")"
step build build_program
step zip pack_zip
echo "Made $out/vantor-velt-$version-win64.zip"
