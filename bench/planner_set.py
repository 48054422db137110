#!/usr/bin/env python3
"""How long the planner, the whole program, takes over a folder of short files, against one file
through one file reader, measured side by side in one run. With R readers (the planner's own
count: the processors it may use, at most 8), N files should take no more than
1.3 × (N ÷ R) × one file's time, as the calculator's set does (velt-bench-probe-set): the readers
run in parallel, and the planner's own start, listing and plan cost little beside them.

    bench/planner_set.py [FILES] [ROUNDS] [PLANNER]
        (defaults 200, 5 and build/bench/vantor-velt-plan; the reader beside it)

The files are copies of one clip of two seconds with AAC audio that ffmpeg makes in a temporary
folder, so they come from the page cache like a folder read a second time. The planner runs with
each file's audio kept as it is (its default, which counts the streams' bytes that a file does
not state) and with --audio none (no count), each at --size CD.
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TARGET = 1.3


def load_average():
    with open("/proc/loadavg") as file:
        return file.read().split()[0]


def timed(command):
    """Milliseconds from the start of `command` to its end, and what it printed."""
    start = time.perf_counter()
    result = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True)
    return (time.perf_counter() - start) * 1e3, result


def main(argv):
    files = int(argv[1]) if len(argv) > 1 else 200
    rounds = int(argv[2]) if len(argv) > 2 else 5
    planner = os.path.abspath(argv[3]) if len(argv) > 3 else os.path.join(
        SOURCE, "build", "bench", "vantor-velt-plan")
    reader = os.path.join(os.path.dirname(planner), "vantor-velt-probe")
    readers = max(1, min(len(os.sched_getaffinity(0)), 8))
    for program in (planner, reader):
        if not os.access(program, os.X_OK):
            print(f"no {program}: build the bench preset first", file=sys.stderr)
            return 2

    folder = tempfile.mkdtemp(prefix="velt-bench-planner-")
    try:
        clip = os.path.join(folder, "clip 1.mkv")
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                        "testsrc=size=320x240:rate=25:duration=2", "-f", "lavfi", "-i",
                        "sine=duration=2", "-c:v", "libx264", "-preset", "ultrafast", "-c:a",
                        "aac", clip], check=True)
        for i in range(2, files + 1):
            shutil.copy(clip, os.path.join(folder, f"clip {i}.mkv"))
        one_read = [reader, "--hex", os.fsencode(clip).hex()]
        plans = {audio: [planner, "--size", "CD", "--audio", audio, "--json", folder]
                 for audio in ("copy", "none")}

        # Once each before timing: the libraries and the files into the page cache.
        timed(one_read)
        for command in plans.values():
            elapsed, result = timed(command)
            if result.returncode != 0 or result.stdout.count(b'"seconds": 2') != files:
                print(f"the planner did not plan {files} files: {result.stderr!r}",
                      file=sys.stderr)
                return 1

        singles, sets = [], {audio: [] for audio in plans}
        before = load_average()
        for _ in range(rounds):
            singles += [timed(one_read)[0] for _ in range(5)]
            for audio, command in plans.items():
                sets[audio].append(timed(command)[0])
        single = statistics.median(singles)
        ideal = files / readers * single
        print(f"load average before and after: {before}, {load_average()}")
        print(f"one file through one reader: median {single:.1f} ms ({len(singles)} reads)")
        worst = 0
        for audio, times in sets.items():
            median = statistics.median(times)
            ratio = median / ideal
            worst = max(worst, ratio)
            print(f"the planner, --audio {audio}, {files} files, {readers} readers: median "
                  f"{median:.1f} ms ({rounds} runs, {min(times):.1f}-{max(times):.1f}), "
                  f"{median / files:.2f} ms a file")
            print(f"  ratio to ({files} / {readers}) x one file = {ideal:.1f} ms: {ratio:.2f} "
                  f"(at most {TARGET:.2f})")
        return 0 if worst <= TARGET else 3
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
