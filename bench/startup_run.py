#!/usr/bin/python3
"""One timed start of a program under the X server in $DISPLAY.

Starts PROGRAM under /usr/bin/time -v, measures the time from the start of the process to the map
of its first top-level window (the window manager's frame around it, or the window itself when
there is no window manager), closes it with Ctrl+Q typed through xdotool, waits for it to end, and
prints one line: "<milliseconds to shown> <peak resident set size in KiB> <milliseconds to exit>
<milliseconds of CPU time to shown>". The CPU time, read from the scheduler's account of the
process when the map is reported, is what the program itself spent, without the waits for a busy
machine that the elapsed time includes.

The watch on the root window is in place before the process starts, so no map can be missed and
nothing is polled: the map is reported by the X server as it happens.
"""
import os
import select
import subprocess
import sys
import tempfile
import time

from Xlib import X, display, error

TIMEOUT_S = 30.0


def parent_pid(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            # The command name may hold spaces; the fields after its closing parenthesis do not.
            return int(f.read().rsplit(")", 1)[1].split()[1])
    except (OSError, IndexError, ValueError):
        return None


def cpu_ms(pid):
    """The time the process has run on a CPU so far (all its threads), from /proc/PID/schedstat."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/schedstat") as f:
            total += int(f.read().split()[0])
    return total / 1e6


def window_pid(d, window):
    try:
        prop = window.get_full_property(d.intern_atom("_NET_WM_PID"), X.AnyPropertyType)
    except error.XError:
        return None
    return int(prop.value[0]) if prop and len(prop.value) else None


def next_event(d, deadline):
    while not d.pending_events():
        left = deadline - time.monotonic()
        if left <= 0:
            raise TimeoutError("the window was never shown")
        select.select([d.fileno()], [], [], left)
        # Reading happens in pending_events(); a wake-up without a whole event loops again.
    return d.next_event()


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: startup_run.py PROGRAM")
    program = os.path.abspath(sys.argv[1])
    d = display.Display()
    root = d.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()

    with tempfile.NamedTemporaryFile(mode="r", suffix=".time") as timing:
        start = time.monotonic()
        # /usr/bin/time runs the program as its child; the window's _NET_WM_PID names that child.
        proc = subprocess.Popen(["/usr/bin/time", "-v", "-o", timing.name, program],
                                cwd=os.path.dirname(program))
        deadline = start + TIMEOUT_S
        ours = {}  # window id -> whether it belongs to the program
        frames = {}  # frame id -> the program's window inside it
        shown = client = None
        pid = None
        while shown is None:
            ev = next_event(d, deadline)
            if ev.type not in (X.ReparentNotify, X.MapNotify):
                continue
            w = ev.window
            if ev.type == X.MapNotify and w.id in frames:
                shown, client = time.monotonic(), frames[w.id]
                break
            if w.id not in ours:
                owner = window_pid(d, w)
                ours[w.id] = owner is not None and parent_pid(owner) == proc.pid
                if ours[w.id]:
                    pid = owner
            if not ours[w.id]:
                continue
            if ev.type == X.ReparentNotify:
                frames[ev.parent.id] = w
            elif ev.event.id == root.id:
                shown, client = time.monotonic(), w
        cpu = cpu_ms(pid)

        # A user's close: the window in front, then Ctrl+Q from the keyboard.
        closing = time.monotonic()
        subprocess.run(["xdotool", "windowactivate", "--sync", str(client.id),
                        "key", "--clearmodifiers", "ctrl+q"], check=True)
        try:
            status = proc.wait(timeout=TIMEOUT_S)
        except subprocess.TimeoutExpired:
            proc.kill()
            sys.exit(f"{program} did not end after Ctrl+Q")
        ended = time.monotonic()
        if status != 0:
            sys.exit(f"{program} ended with status {status}")
        rss = next(int(line.split(":")[1]) for line in timing
                   if line.strip().startswith("Maximum resident set size"))

    print(f"{(shown - start) * 1000:.2f} {rss} {(ended - closing) * 1000:.2f} {cpu:.2f}")


if __name__ == "__main__":
    main()
