#!/usr/bin/env bash
# Start-up time and peak memory of vantor-velt against a minimal Qt Widgets window.
#
#   bench/startup.sh [RUNS]      (default 15 runs of each program)
#
# Builds both programs in the release-like "bench" preset if needed, then, in an X server, window
# manager and D-Bus session bus of its own, starts the two programs alternately (ABBA, after one
# unmeasured warm-up start each), timing each from the start of its process to the map of its
# main window, and closes each with Ctrl+Q as a user would. vantor-velt runs from a folder of its own with its
# settings file beside it, so it starts as it does on every day but the first (no about dialog)
# and writes its settings when closed. The machines this runs on are shared: compare the ratios,
# not the absolute times.
set -euo pipefail

runs=${1:-15}
[[ $runs =~ ^[0-9]+$ && $runs -ge 1 ]] || { echo "usage: $0 [RUNS]" >&2; exit 2; }

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(dirname "$here")
build_dir=$source_dir/build/bench
python=/usr/bin/python3  # Debian's, which has python3-xlib

if [[ ! -f $build_dir/CMakeCache.txt ]]; then
  cmake --preset bench -S "$source_dir" >/dev/null
fi
cmake --build "$build_dir" -j 2 --target vantor-velt velt-minimal-window

work=$(mktemp -d /tmp/velt-startup.XXXXXX)
xvfb_pid=""
wm_pid=""
bus_pid=""
cleanup() {
  [[ -n $bus_pid ]] && kill "$bus_pid" 2>/dev/null || true
  [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/velt" "$work/minimal"
cp "$build_dir/vantor-velt" "$work/velt/"
cp "$build_dir/velt-minimal-window" "$work/minimal/"
velt=$work/velt/vantor-velt
minimal=$work/minimal/velt-minimal-window
settings=$work/velt/vantor-velt.ini

# An X server on a free display of its own; it writes the display number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  sleep 0.1
done
[[ -s $work/display ]] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# A session bus of its own, as a desktop session has: without one every Qt program starts one
# through dbus-launch, which outlives the run.
dbus-daemon --session --nofork --address="unix:dir=$work" --print-address=3 \
  3>"$work/bus" >/dev/null 2>"$work/bus.log" &
bus_pid=$!
for _ in $(seq 100); do
  [[ -s $work/bus ]] && break
  sleep 0.1
done
[[ -s $work/bus ]] || { echo "dbus-daemon did not start:" >&2; cat "$work/bus.log" >&2; exit 1; }
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

# A settings file as a user's earlier run leaves it: written by vantor-velt itself on the warm-up
# run, and put back before every measured run so that each starts from the same state.
printf '[Main]\n' >"$settings"
run() { "$python" "$here/startup_run.py" "$1"; }
run "$velt" >/dev/null
grep -q '^\[Velt\]' "$settings" || { echo "vantor-velt wrote no settings on Ctrl+Q" >&2; exit 1; }
cp "$settings" "$work/settings.template"
run "$minimal" >/dev/null

: >"$work/velt.txt"
: >"$work/minimal.txt"
run_velt() {
  cp "$work/settings.template" "$settings"
  touch -d '2000-01-01' "$settings"
  run "$velt" >>"$work/velt.txt"
  # Closed the way a user closes it: the settings are written again.
  [[ $(stat -c %Y "$settings") -gt 946684800 ]] || { echo "vantor-velt did not save on Ctrl+Q" >&2; exit 1; }
}
run_minimal() { run "$minimal" >>"$work/minimal.txt"; }
echo "Timing $runs starts of each program on $DISPLAY (load before: $(cut -d' ' -f1-3 /proc/loadavg))"
for ((i = 1; i <= runs; i++)); do
  if ((i % 2)); then run_velt; run_minimal; else run_minimal; run_velt; fi
done
echo "Load after: $(cut -d' ' -f1-3 /proc/loadavg)"

"$python" - "$work/velt.txt" "$work/minimal.txt" <<'EOF'
import statistics, sys

def load(path):
    rows = [list(map(float, line.split())) for line in open(path) if line.strip()]
    return [r[0] for r in rows], [r[1] / 1024 for r in rows], [r[2] for r in rows], [r[3] for r in rows]

velt, minimal = load(sys.argv[1]), load(sys.argv[2])
rows = [("start-up to window shown (ms)", 0, 1.15), ("  of which CPU time (ms)", 3, 1.15),
        ("peak resident memory (MiB)", 1, 1.3), ("Ctrl+Q to process end (ms)", 2, None)]
print()
print(f"{'':30} {'vantor-velt':>22} {'minimal window':>22} {'ratio':>7} {'target':>8}")
for title, i, target in rows:
    v, m = statistics.median(velt[i]), statistics.median(minimal[i])
    ratio = v / m
    spread = lambda xs: f"({min(xs):.1f}-{max(xs):.1f})"
    verdict = "" if target is None else (f"<= {target:.2f} " + ("met" if ratio <= target else "MISSED"))
    print(f"{title:30} {v:8.1f} {spread(velt[i]):>13} {m:8.1f} {spread(minimal[i]):>13} "
          f"{ratio:7.2f} {verdict}")
print(f"\nmedians of {len(velt[0])} runs each, (min-max) in brackets; the machine is shared, so "
      "compare the ratios")
EOF
