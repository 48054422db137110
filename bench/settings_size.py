#!/usr/bin/python3
"""Start-up and exit of vantor-velt with settings files of 0, 1 and 10 MB.

    bench/settings_size.py [ROUNDS] [--program PATH]      (default 12 rounds)

Builds vantor-velt in the release-like "bench" preset if needed, unless --program names one. In
an X server and a window manager of its own, each round starts the program once with each size
of settings file, in an order that turns from round to round, and times it with
bench/startup_run.py: from the start of the process to the map of its window, and from Ctrl+Q to
the end of the process, during which it writes both sections back. The file holds the program's
own keys as its earlier run left them; the larger ones are padded before them with a user's
comment lines, so that both sections have to be found behind the padding. The file is put back
before every start.

Prints the median times of each size and, from the starts of the same round, the median extra
time that each size costs over the small file, against the targets at 10 MB.
"""
import argparse
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "e2e"))
from xsession import XSession  # noqa: E402

MB = 1024 * 1024
SIZES = [("0 MB", 0), ("1 MB", MB), ("10 MB", 10 * MB)]
# The extra time allowed at 10 MB: about what reading and writing the file once costs.
TARGETS_MS = {"start-up": 60.0, "exit": 150.0}
MEASURES = ["start-up", "exit", "start-up CPU", "exit CPU"]
PROGRAM_KEYS = (b"[Velt]\nAudioStreams=1\nAudioFormat=0\nAudioBitrate=9\nVideoBitrate=45000\n"
                b"V-MAX=1\nLength=3600\nL-MAX=7200\nFPS=25\nFileSize=4096\nS-MAX=5120\n"
                b"LockButton=0\n\n[Main]\nSlim=0\nStayOnTop=0\nLeft=100\nTop=80\n")
# Debian's, which has python3-xlib for startup_run.py.
PYTHON = "/usr/bin/python3"
LONG_AGO = 946684800  # 2000-01-01: the program's write at exit makes the file newer


def padded(size):
    """The program's keys behind comment lines that bring the file to `size` bytes."""
    lines = []
    total = len(PROGRAM_KEYS)
    number = 0
    while total < size:
        line = b"; %07d a note of the user's, kept by the program as it is\n" % number
        lines.append(line[:size - total - 1] + b"\n" if total + len(line) > size else line)
        total += len(lines[-1])
        number += 1
    return b"".join(lines) + PROGRAM_KEYS


def build_program():
    build_dir = os.path.join(SOURCE_DIR, "build", "bench")
    if not os.path.exists(os.path.join(build_dir, "CMakeCache.txt")):
        subprocess.run(["cmake", "--preset", "bench", "-S", SOURCE_DIR], check=True,
                       stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build_dir, "-j", "2", "--target", "vantor-velt"],
                   check=True)
    return os.path.join(build_dir, "vantor-velt")


def timed_run(program, settings, contents, env):
    """One start and Ctrl+Q, in milliseconds: to the window shown and from Ctrl+Q to the end,
    each as time that passed and as CPU time. The CPU time after the window was shown is that
    of the whole run less that before, which counts the timing script's own as well: it is the
    same for every size, so the differences between sizes are the program's."""
    with open(settings, "wb") as file:
        file.write(contents)
        # On disk before the start, as a user's file is: the program's own syncs at exit must
        # not be kept waiting for this write.
        file.flush()
        os.fsync(file.fileno())
    os.utime(settings, (LONG_AGO, LONG_AGO))
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    result = subprocess.run([PYTHON, os.path.join(HERE, "startup_run.py"), program],
                            env=env, capture_output=True, text=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if result.returncode != 0:
        sys.exit(f"a timed run failed: {result.stderr.strip()}")
    shown, _, ended, cpu_shown = map(float, result.stdout.split())
    cpu_total = ((after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)) * 1000
    if os.stat(settings).st_mtime <= LONG_AGO:
        sys.exit("vantor-velt did not save its settings on Ctrl+Q")
    with open(settings, "rb") as file:
        if file.read() != contents:
            sys.exit("vantor-velt changed more of the settings file than its own values")
    return {"start-up": shown, "exit": ended, "start-up CPU": cpu_shown,
            "exit CPU": cpu_total - cpu_shown}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("rounds", nargs="?", type=int, default=12)
    parser.add_argument("--program", help="the vantor-velt to time (default: build it)")
    args = parser.parse_args()
    if args.rounds < 1:
        parser.error("ROUNDS must be at least 1")
    built = os.path.abspath(args.program) if args.program else build_program()

    work = tempfile.mkdtemp(prefix="velt-settings-size.")
    try:
        # A folder of its own, so that the settings file beside the program is the one timed.
        program = os.path.join(work, "vantor-velt")
        shutil.copy2(built, program)
        settings = program + ".ini"
        files = {name: padded(size) for name, size in SIZES}
        times = {name: {measure: [] for measure in MEASURES} for name, _ in SIZES}
        runtime = os.path.join(work, "runtime")
        os.mkdir(runtime, 0o700)
        with XSession(work) as x:
            env = x.env(QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime)
            # One unmeasured start, so that the first timed one finds the caches as warm as
            # the others do.
            timed_run(program, settings, files[SIZES[0][0]], env)
            print(f"Timing {args.rounds} rounds of {len(SIZES)} starts on {x.display} "
                  f"(load before: {' '.join(open('/proc/loadavg').read().split()[:3])})")
            for round_number in range(args.rounds):
                turn = round_number % len(SIZES)
                for name, _ in SIZES[turn:] + SIZES[:turn]:
                    for measure, value in timed_run(program, settings, files[name], env).items():
                        times[name][measure].append(value)
        print(f"Load after: {' '.join(open('/proc/loadavg').read().split()[:3])}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    report(times, args.rounds)


def report(times, rounds):
    small = SIZES[0][0]
    print()
    print(f"{'settings file':14}" + "".join(f"{measure + ' (ms)':>20} {'extra':>8}"
                                           for measure in MEASURES))
    extras = {}
    for name, _ in SIZES:
        cells = []
        for measure in MEASURES:
            runs = times[name][measure]
            extra = statistics.median(
                [mine - base for mine, base in zip(runs, times[small][measure])])
            extras[name, measure] = extra
            cells.append(f"{statistics.median(runs):>20.1f} "
                         f"{'' if name == small else f'{extra:+.1f}':>8}")
        print(f"{name:14}" + "".join(cells))
    print(f"\nmedians of {rounds} rounds; extra: the median over the rounds of the difference "
          f"from the {small} file's start in the same round")
    largest = SIZES[-1][0]
    for measure in MEASURES:
        limit = TARGETS_MS[measure.split()[0]]
        verdict = "met" if extras[largest, measure] <= limit else "MISSED"
        print(f"target at {largest}: {measure} extra <= +{limit:.0f} ms: {verdict}")


if __name__ == "__main__":
    main()
