#!/usr/bin/env python3
"""The file reader against ffprobe, side by side in one run: the time each takes over the same
files, their peak memory, and the most address space the reader maps, against the limit it
sets itself. The files are made once by ffmpeg into build/bench-data/probe/ (the 4 GB one is
bench/probe_large_file.sh's, build/bench-data/large-4g.mkv, made here too where it is missing):
what users bring (full-HD H.264, a broadcast MPEG-TS with its audio first, 4K and 8K HEVC and
H.264, AV1, 4K ProRes, FLV and MPEG-TS whose audio starts late) and the 4 GB raw Matroska file.

    bench/probe_against_ffprobe.py [RUNS] [READER]   (default 15 runs of build/dev/vantor-velt-probe)

ffprobe is run as a user asks it for the same facts: `ffprobe -v error -show_format
-show_streams FILE`. The two run alternately, so that a load that comes and goes hits both
alike; the figures are medians. The page cache is warm after the first run of each file.
"""

import ctypes
import os
import resource
import signal
import statistics
import subprocess
import sys
import time

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(SOURCE, "build", "bench-data")
LARGE = os.path.join(DATA, "large-4g.mkv")
# The reader's own limit (src/probe/ReaderProcess_unix.cpp, confineReader).
READER_LIMIT = 1 << 30
MIB = 1 << 20
PTRACE_TRACEME, PTRACE_CONT, PTRACE_SETOPTIONS = 0, 7, 0x4200
PTRACE_O_TRACEEXIT, PTRACE_EVENT_EXIT = 0x40, 6


def lavfi(video, seconds, audio=None):
    args = ["-f", "lavfi", "-i", f"{video}:duration={seconds}"]
    if audio:
        args += ["-f", "lavfi", "-i", f"{audio}:duration={seconds}"]
    return args


# name, ffmpeg arguments before the output file
FILES = [
    ("fhd-h264-aac.mp4",
     lavfi("testsrc2=size=1920x1080:rate=25", 20, "sine=frequency=440") +
     ["-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", "-b:a", "192k"]),
    ("broadcast-audio-first.ts",
     lavfi("testsrc2=size=1920x1080:rate=25", 20, "sine=frequency=440") +
     ["-map", "1:a", "-map", "0:v", "-c:v", "mpeg2video", "-b:v", "12M", "-c:a", "ac3"]),
    ("uhd-hevc.mkv",
     lavfi("testsrc2=size=3840x2160:rate=25", 4) +
     ["-c:v", "libx265", "-preset", "ultrafast", "-x265-params", "log-level=error"]),
    ("8k-h264.mp4",
     lavfi("testsrc2=size=7680x4320:rate=25", 1) + ["-c:v", "libx264", "-preset", "ultrafast"]),
    ("fhd-av1.mkv",
     lavfi("testsrc2=size=1920x1080:rate=25", 2) + ["-c:v", "libsvtav1", "-preset", "12"]),
    ("uhd-prores.mov",
     lavfi("testsrc2=size=3840x2160:rate=25", 1) + ["-c:v", "prores_ks", "-profile:v", "3"]),
    ("late-audio.flv",
     ["-f", "lavfi", "-i", "testsrc2=size=640x360:rate=25:duration=40", "-itsoffset", "20",
      "-f", "lavfi", "-i", "sine=duration=10", "-map", "0:v", "-map", "1:a", "-c:v", "flv1",
      "-c:a", "libmp3lame", "-ar", "44100"]),
    ("late-audio.ts",
     ["-f", "lavfi", "-i", "testsrc2=size=640x360:rate=25:duration=20", "-itsoffset", "6",
      "-f", "lavfi", "-i", "sine=duration=10", "-map", "0:v", "-map", "1:a", "-c:v",
      "mpeg2video", "-c:a", "mp2"]),
]


def make_files():
    folder = os.path.join(DATA, "probe")
    os.makedirs(folder, exist_ok=True)
    paths = []
    for name, arguments in FILES:
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            print(f"making {path} …", flush=True)
            subprocess.run(["ffmpeg", "-v", "error", "-y", *arguments, path + ".part" +
                            os.path.splitext(name)[1]], check=True)
            os.rename(path + ".part" + os.path.splitext(name)[1], path)
        paths.append(path)
    if not os.path.exists(LARGE) or os.path.getsize(LARGE) < 4_000_000_000:
        print(f"making {LARGE} …", flush=True)
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                        "color=c=gray:size=1920x1080:rate=25", "-frames:v", "700", "-c:v",
                        "rawvideo", "-pix_fmt", "rgb24", "-allow_raw_vfw", "1", "-f", "matroska",
                        LARGE + ".part"], check=True)
        os.rename(LARGE + ".part", LARGE)
    paths.append(LARGE)
    return paths


def run(command, address_space=None):
    """Wall time in ms, peak resident memory in KiB, exit status and output of one run."""
    def limit():
        if address_space:
            resource.setrlimit(resource.RLIMIT_AS, (address_space, address_space))

    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               preexec_fn=limit)
    output = process.stdout.read()
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = (time.perf_counter() - start) * 1000
    process.returncode = os.waitstatus_to_exitcode(status)
    return elapsed, usage.ru_maxrss, process.returncode, output


def peak_address_space(command):
    """The most address space the program had mapped at once, in bytes: its VmPeak, read at the
    moment it exits (stopped there by ptrace), which no wait status tells."""
    libc = ctypes.CDLL(None, use_errno=True)
    libc.ptrace.argtypes = [ctypes.c_long, ctypes.c_long, ctypes.c_void_p, ctypes.c_void_p]
    pid = os.fork()
    if pid == 0:
        libc.ptrace(PTRACE_TRACEME, 0, None, None)
        quiet = os.open(os.devnull, os.O_WRONLY)
        os.dup2(quiet, 1)
        os.dup2(quiet, 2)
        os.execvp(command[0], command)
    os.waitpid(pid, 0)  # stopped at its exec
    libc.ptrace(PTRACE_SETOPTIONS, pid, None, PTRACE_O_TRACEEXIT)
    libc.ptrace(PTRACE_CONT, pid, None, None)
    peak = None
    while True:
        _, status = os.waitpid(pid, 0)
        if not os.WIFSTOPPED(status):
            return peak
        signal_to_pass = 0
        if status >> 8 == signal.SIGTRAP | (PTRACE_EVENT_EXIT << 8):
            with open(f"/proc/{pid}/status") as lines:
                for line in lines:
                    if line.startswith("VmPeak:"):
                        peak = int(line.split()[1]) * 1024
        else:
            signal_to_pass = os.WSTOPSIG(status)
        libc.ptrace(PTRACE_CONT, pid, None, ctypes.c_void_p(signal_to_pass))


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 15
    reader = sys.argv[2] if len(sys.argv) > 2 else os.path.join(SOURCE, "build", "dev",
                                                                 "vantor-velt-probe")
    if runs < 1 or not os.access(reader, os.X_OK):
        sys.exit(f"usage: {sys.argv[0]} [RUNS] [READER]; no file reader at {reader}?")
    paths = make_files()
    print(f"{runs} runs each, reader {reader}, load average {os.getloadavg()[0]:.1f}\n")
    print("| File | Size | Reader | ffprobe | Ratio | Reader's peak memory | ffprobe's | "
          "Reader's peak address space |")
    print("|---|---|---|---|---|---|---|---|")
    ratios = []
    for path in paths:
        ffprobe = ["ffprobe", "-v", "error", "-show_format", "-show_streams", path]
        run([reader, path])
        run(ffprobe)
        ours, theirs, our_rss, their_rss = [], [], 0, 0
        for _ in range(runs):
            elapsed, rss, status, _ = run([reader, path])
            if status != 0:
                sys.exit(f"the reader refused {path} (exit status {status})")
            ours.append(elapsed)
            our_rss = max(our_rss, rss)
            elapsed, rss, _, _ = run(ffprobe)
            theirs.append(elapsed)
            their_rss = max(their_rss, rss)
        ours_ms, theirs_ms = statistics.median(ours), statistics.median(theirs)
        ratios.append(ours_ms / theirs_ms)
        peak = peak_address_space([reader, path])
        peak_text = f"{peak / MIB:.0f} MiB" if peak else "?"
        print(f"| {os.path.basename(path)} | {os.path.getsize(path) / MIB:,.1f} MiB | "
              f"{ours_ms:.1f} ms | {theirs_ms:.1f} ms | {ours_ms / theirs_ms:.2f} × | "
              f"{our_rss / 1024:.1f} MiB | {their_rss / 1024:.1f} MiB | {peak_text} |",
              flush=True)
    print(f"\nreader against ffprobe: median ratio {statistics.median(ratios):.2f} ×, "
          f"worst {max(ratios):.2f} ×; the reader's address-space limit is "
          f"{READER_LIMIT / MIB:.0f} MiB")


if __name__ == "__main__":
    main()
