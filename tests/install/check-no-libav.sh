#!/usr/bin/env bash
# The calculator needs none of FFmpeg's libraries, directly or through another library; the file
# reader beside it needs libavformat. Usage: check-no-libav.sh <vantor-velt> <vantor-velt-probe>
set -euo pipefail
calculator=$1
reader=$2

needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }

if ldd "$calculator" | grep -E '\blib(av|sw)[a-z]*\.so'; then
  echo "FAIL: $calculator loads FFmpeg's libraries (above)" >&2
  exit 1
fi
# Read once, then searched: a `| grep -q` under pipefail fails whenever grep stops reading before
# the command before it has written its last line.
reader_needs="$(needed "$reader")"
if ! grep -qx 'libavformat\.so\.[0-9]*' <<<"$reader_needs"; then
  echo "FAIL: $reader does not link libavformat: $(needed "$reader" | tr '\n' ' ')" >&2
  exit 1
fi
echo "the calculator loads no libav*; the file reader links $(needed "$reader" | grep -E '^libav' | tr '\n' ' ')"
