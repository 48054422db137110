#!/usr/bin/env bash
# Builds the libFuzzer targets (CMake preset "fuzz": clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a bounded time. Fails when any target crashes,
# hangs, leaks, runs out of memory or breaks one of its invariants, and prints the path of the
# input that did it. Installs nothing: clang and its runtimes come from scripts/install-deps.sh.
#
#   scripts/fuzz.sh [SECONDS]     seconds per target; default $VELT_FUZZ_SECONDS, else 30
#
# Each target starts from a copy of its seed corpus fuzz/corpus/<target>/ in
# build/fuzz/runs/<target>/, so a run never changes the repository. Every seed is replayed at the
# start of every run, which makes the corpus a regression suite too. To keep a found fault from
# coming back: fix it, then commit the saved input as a seed,
#     cp build/fuzz/runs/<target>/crash-<hash> fuzz/corpus/<target>/<what-it-exercises>
# (replay a single input with: build/fuzz/fuzz/<target> <file>).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-${VELT_FUZZ_SECONDS:-30}}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "fuzz.sh: the time per target must be a whole number of seconds, not \"$seconds\"" >&2
  exit 2
fi
targets=(fuzz_ini_read_write fuzz_version_block fuzz_elf_section fuzz_probe_answer)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
# Two targets hand every input to the code under test as a file in $TMPDIR. On a disk that is
# many times slower than in memory, so memory it is, unless the caller chose a place.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
failed=()
for target in "${targets[@]}"; do
  run="build/fuzz/runs/$target"
  rm -rf "$run"
  mkdir -p "$run/corpus"
  cp -R "fuzz/corpus/$target/." "$run/corpus/"
  echo "== $target: ${seconds} s from $(ls "$run/corpus" | wc -l) seeds"
  if "build/fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$run/" "$run/corpus" >"$run/log" 2>&1; then
    grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units)' "$run/log" || true
  else
    tail -n 60 "$run/log"
    echo "== $target FAILED; the input that did it (full log: $run/log):"
    find "$run" -maxdepth 1 -type f ! -name log -print | sed 's/^/   /'
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: failed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz.sh: no faults found in ${#targets[@]} targets, ${seconds} s each"
