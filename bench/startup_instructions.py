#!/usr/bin/python3
"""Instructions each program runs from its start to the map of its main window.

    bench/startup_instructions.py [VANTOR_VELT [MINIMAL_WINDOW]]

(default: the two programs of the bench preset, build/bench/). Runs each program once under
valgrind's callgrind in an X server and window manager of its own, stops it as soon as its main
window is mapped and prints the instructions counted up to then, and their ratio. Unlike times,
the counts hardly move with the load of a shared machine, so a change of a few per cent shows; the
profiles are kept (their paths are printed) for callgrind_annotate. vantor-velt starts from a
settings file of its own, as on every day but the first.
"""
import os
import re
import signal
import subprocess
import sys
import tempfile

from Xlib import X, display

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

from xsession import XSession  # noqa: E402

BUILD = os.path.join(HERE, "..", "build", "bench")
SETTINGS = "[Main]\nLeft=120\nTop=140\n"


def profile_to_map(session, program, profile):
    """Runs `program` under callgrind until its main window is mapped; the instruction count."""
    d = display.Display(session.display)
    root = d.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    process = subprocess.Popen(
        ["valgrind", "--tool=callgrind", f"--callgrind-out-file={profile}", program],
        cwd=os.path.dirname(program), env=session.env(QT_QPA_PLATFORM="xcb"),
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    pid_atom = d.intern_atom("_NET_WM_PID")
    frames = set()
    try:
        while True:
            event = d.next_event()
            if event.type == X.ReparentNotify:
                try:
                    pid = event.window.get_full_property(pid_atom, X.AnyPropertyType)
                except Exception:  # the window may be gone already
                    pid = None
                # Under valgrind the program keeps the process id valgrind started with.
                if pid and pid.value[0] == process.pid:
                    frames.add(event.parent.id)
            elif event.type == X.MapNotify and event.window.id in frames:
                break
        # What was counted up to the map, not what the program does when told to end.
        subprocess.run(["callgrind_control", "--dump=map", str(process.pid)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    finally:
        process.send_signal(signal.SIGKILL)
        process.wait()
        d.close()
    with open(f"{profile}.1") as f:
        totals = re.search(r"^(?:summary|totals):\s*(\d+)", f.read(), re.MULTILINE)
    return int(totals.group(1))


def main():
    velt = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(BUILD, "vantor-velt"))
    minimal = os.path.abspath(sys.argv[2] if len(sys.argv) > 2
                              else os.path.join(BUILD, "velt-minimal-window"))
    out_dir = tempfile.mkdtemp(prefix="velt-instructions.")
    counts = {}
    with tempfile.TemporaryDirectory() as work, XSession(work) as session:
        for name, binary in (("vantor-velt", velt), ("minimal window", minimal)):
            folder = os.path.join(work, name.replace(" ", "-"))
            os.mkdir(folder)
            program = os.path.join(folder, os.path.basename(binary))
            subprocess.run(["cp", binary, program], check=True)
            with open(os.path.join(folder, "vantor-velt.ini"), "w") as f:
                f.write(SETTINGS)
            profile = os.path.join(out_dir, f"callgrind.{name.replace(' ', '-')}")
            counts[name] = profile_to_map(session, program, profile)
            print(f"{name:16} {counts[name]:>14,} instructions to the map   ({profile}.1)")
    print(f"{'ratio':16} {counts['vantor-velt'] / counts['minimal window']:>14.2f}")


if __name__ == "__main__":
    main()
