#!/usr/bin/env bash
# How long the file reader takes over a 4 GB Matroska file: it reads headers and the index, never
# the whole file, so the answer should come in a small fraction of a second.
#
#   bench/probe_large_file.sh [RUNS] [READER]   (default 10 runs of build/dev/vantor-velt-probe)
#
# The file (uncompressed full-HD frames, made by ffmpeg at the disk's speed) is kept as
# build/bench-data/large-4g.mkv for later runs; delete it to get the 4 GB back. The first run
# after it is made reads from the page cache; drop the caches (as root) to time a cold disk:
#   sync && echo 3 > /proc/sys/vm/drop_caches
set -euo pipefail

runs=${1:-10}
[[ $runs =~ ^[0-9]+$ && $runs -ge 1 ]] || { echo "usage: $0 [RUNS] [READER]" >&2; exit 2; }
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
reader=${2:-$source_dir/build/dev/vantor-velt-probe}
[[ -x $reader ]] || { echo "no file reader at $reader: build the dev preset first" >&2; exit 1; }

data=$source_dir/build/bench-data
file=$data/large-4g.mkv
# 700 frames of 1920 x 1080 x 3 bytes: 4.35 GB in 28 seconds of video at 25 fps.
if [[ ! -s $file ]] || (( $(stat -c %s "$file") < 4000000000 )); then
  mkdir -p "$data"
  echo "making $file …"
  ffmpeg -v error -y -f lavfi -i color=c=gray:size=1920x1080:rate=25 -frames:v 700 \
    -c:v rawvideo -pix_fmt rgb24 -allow_raw_vfw 1 -f matroska "$file.part"
  mv "$file.part" "$file"
fi
echo "file: $(stat -c %s "$file") bytes"
"$reader" "$file"

times=()
for ((i = 0; i < runs; i++)); do
  start=$(date +%s%N)
  "$reader" "$file" >/dev/null
  times+=($(( ($(date +%s%N) - start) / 1000 )))
done
printf '%s\n' "${times[@]}" | sort -n | awk -v runs="$runs" '
  { t[NR] = $1 }
  END { printf "file reader over 4 GB: median %.1f ms, fastest %.1f ms, slowest %.1f ms (%d runs)\n",
        t[int((NR + 1) / 2)] / 1000, t[1] / 1000, t[NR] / 1000, runs }'
