"""The program with files on a file system that stops answering (hanging_fs.py, a FUSE file system
standing in for a hung NFS or SMB mount): a folder whose status never comes, a folder whose
entry's status is held back, and files whose reads never return, so that the file readers sit
in the kernel. While the mount holds them, the window is painted and answers the accessibility
bus, Esc and Ctrl+Q take effect, and the program ends; no helper is waited for and Qt says
nothing of a process destroyed while running. The mount holds everything until the test
releases it, so each of these is a fact, not a race; the harness's long time-outs only bound
what never happens."""

import os
import shutil
import subprocess
import time

from desktop_bus import DesktopBus
from scenario_registry import scenario_registry
from screen_reader import ScreenReader
from settings_text import expect_written_over
from velt_user import VeltUser
from video_file_scenarios import (READER, SETTINGS, beside_program, lister_beside, make_clip,
                                  wait_for_answer)
from xsession import WINDOW_TIMEOUT, E2EFailure, ScenarioSkipped, start_process, stop_process

HUNG_MOUNT_SCENARIOS, scenario = scenario_registry()

FILE_SYSTEM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "hanging_fs.py")
SIGKILL_BIT = 1 << 8  # signal 9 in /proc/PID/status's masks
QPROCESS_WARNING = b"Destroyed while process"


class HangingMount:
    """hanging_fs.py mounted in the work folder until the test is over. Without /dev/fuse, or
    where the mount fails, the scenario is skipped and says why."""

    def __init__(self, work_dir, clip):
        self.point = os.path.join(work_dir, "mount")
        self.report = os.path.join(work_dir, "held-requests")
        self.clip = clip
        self.server = None

    def __enter__(self):
        if not os.path.exists("/dev/fuse"):
            raise ScenarioSkipped("this machine has no /dev/fuse, so no FUSE file system")
        os.makedirs(self.point)
        self.log = open(self.point + ".log", "wb")
        self.server = start_process(["/usr/bin/python3", FILE_SYSTEM, self.point, self.clip,
                                     self.report], stdin=subprocess.PIPE, stdout=self.log,
                                    stderr=subprocess.STDOUT)
        deadline = time.monotonic() + WINDOW_TIMEOUT
        while not self.mounted():
            if self.server.poll() is not None or time.monotonic() > deadline:
                self.server.kill()
                with open(self.point + ".log", errors="replace") as log:
                    raise ScenarioSkipped(f"the FUSE file system could not be mounted: "
                                          f"{log.read().strip()[-400:]}")
            time.sleep(0.05)
        return self

    def __exit__(self, *exc):
        self.release()
        subprocess.run(["umount", "-l", self.point], capture_output=True)
        stop_process(self.server)
        self.log.close()

    def mounted(self):
        # From the kernel's table: a look at the mount point itself could hang the test.
        with open("/proc/self/mountinfo") as mounts:
            return any(line.split()[4] == self.point for line in mounts)

    def path(self, name):
        return os.path.join(os.fsencode(self.point), name)

    def release(self):
        if self.server and self.server.poll() is None:
            self.server.stdin.write(b"release\n")
            self.server.stdin.flush()

    def held(self):
        """The requests held so far: (operation, path, process number)."""
        try:
            with open(self.report) as report:
                return [(op, path, int(pid)) for op, path, pid in
                        (line.split() for line in report if line.strip())]
        except FileNotFoundError:
            return []

    def wait_for_held(self, user, operation, path, count=1):
        """The processes that wait in the kernel for `operation` on `path` (a prefix), once
        there are `count` of them; none may be the program itself."""
        def found():
            pids = {pid for op, held, pid in self.held() if op == operation and
                    held.startswith(path)}
            return pids if len(pids) >= count else None

        pids = user.x.wait_until(found, f"no {operation} of {path} came to the file system")
        if user.program.process.pid in pids:
            raise E2EFailure(f"the program's own process waits for {operation} {path}")
        return pids


def real_reader_beside(user: VeltUser):
    """The real file reader itself beside the program: a script around it would be the process
    that is killed, and the reader inside would be left behind."""
    lister_beside(user)
    shutil.copy2(os.path.join(user.program.build_folder, READER),
                 os.path.join(user.program.folder, READER))


def start_on_bus(user: VeltUser, bus, arguments):
    user.program.write_settings(SETTINGS)
    user.start(arguments=arguments, env={**bus.env(), "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
    return user.main_window()


def expect_painted(user: VeltUser, window):
    """The window's pixels are the calculator's, not one blank colour."""
    shot = user.screenshot("hung")
    left, top, width, height = user.x.geometry(window)
    colours = subprocess.run(["convert", shot, "-crop", f"{width}x{height}+{left}+{top}",
                              "-format", "%k", "info:"], check=True, capture_output=True,
                             text=True, timeout=WINDOW_TIMEOUT).stdout
    if int(colours) < 8:
        raise E2EFailure(f"the window is not painted: {colours} colours")


def expect_answering(user: VeltUser, bus):
    reader = ScreenReader(bus)
    app = reader.application(user.program.process.pid)
    frame = reader.find(app, "frame", "Vantor Velt")
    if not any(node.role == "slider" for node in reader.walk(frame.accessible)):
        raise E2EFailure("the window answers the accessibility bus without its sliders")


def kill_pending(pid):
    """The process has been killed: gone, or SIGKILL pending while the kernel holds it."""
    try:
        with open(f"/proc/{pid}/status") as status:
            masks = [int(line.split()[1], 16) for line in status
                     if line.startswith(("SigPnd:", "ShdPnd:"))]
    except FileNotFoundError:
        return True
    return any(mask & SIGKILL_BIT for mask in masks)


def expect_sandboxed(pids):
    """Each lister runs under its seccomp filter (mode 2) while it waits."""
    for pid in pids:
        with open(f"/proc/{pid}/status") as status:
            modes = [line.split()[1] for line in status if line.startswith("Seccomp:")]
        if modes != ["2"]:
            raise E2EFailure(f"the lister {pid} runs without its seccomp filter: {modes}")


def still_held(pid):
    """The process still exists: the kernel has not let it go, so nothing could wait for it."""
    return os.path.exists(f"/proc/{pid}")


def expect_killed(user: VeltUser, pids, what):
    user.x.wait_until(lambda: all(kill_pending(pid) for pid in pids),
                      f"the {what} waiting in the file system was not killed")


def quit_while_held(user: VeltUser, window, pids):
    """Ctrl+Q ends the program while the mount still holds its helpers; Qt warned of nothing."""
    started = time.monotonic()
    user.x.key(window, "ctrl+q")
    user.expect_clean_exit(closing=[window])
    print(f"ended {time.monotonic() - started:.2f} s after Ctrl+Q with the mount hung")
    if not all(still_held(pid) for pid in pids):
        raise E2EFailure("a helper was let go by the mount before the program ended: the test "
                         "proves nothing")
    expect_killed(user, pids, "helper")
    with open(user.program.log_path, "rb") as log:
        if QPROCESS_WARNING in log.read():
            raise E2EFailure("Qt warned of a process destroyed while running")


def painted_while_held(user: VeltUser, bus, window, started):
    print(f"window mapped {time.monotonic() - started:.2f} s after the start with the mount hung")
    expect_painted(user, window)
    expect_answering(user, bus)
    print(f"window painted and answering {time.monotonic() - started:.2f} s after the start")


def given_up_while_held(user: VeltUser, bus, window, helpers, what, key=None):
    """The helpers are killed (by `key`, else by their own time limit) while the kernel holds
    them; the window goes on answering, and Ctrl+Q ends the program."""
    if key:
        user.x.key(window, key)
    expect_killed(user, helpers, what)
    expect_answering(user, bus)
    quit_while_held(user, window, helpers)


@scenario("hung-mount-folder")
def hung_mount_folder(user: VeltUser):
    """A folder whose status never comes: Esc gives it up, Ctrl+Q ends the program."""
    beside_program(user)
    with HangingMount(user.work_dir, make_clip(user, "clip.mkv", 7)) as mount, \
            DesktopBus(user.work_dir, user.x.display) as bus:
        started = time.monotonic()
        window = start_on_bus(user, bus, [mount.path(b"hung")])
        listers = mount.wait_for_held(user, "getattr", "/hung")
        expect_sandboxed(listers)
        painted_while_held(user, bus, window, started)
        given_up_while_held(user, bus, window, listers, "lister", key="Escape")
    expect_written_over(SETTINGS, user.program.settings_text())


@scenario("hung-mount-slow-status")
def hung_mount_slow_status(user: VeltUser):
    """A folder whose entry's status takes as long as the test holds it: the window is there
    meanwhile, and once it comes the file is read and its length taken."""
    beside_program(user)
    with HangingMount(user.work_dir, make_clip(user, "clip.mkv", 7)) as mount, \
            DesktopBus(user.work_dir, user.x.display) as bus:
        started = time.monotonic()
        window = start_on_bus(user, bus, [mount.path(b"slow")])
        mount.wait_for_held(user, "getattr", "/slow/ep1.mkv")
        painted_while_held(user, bus, window, started)
        mount.release()
        wait_for_answer(user)
        user.x.key(window, "ctrl+q")
        user.expect_clean_exit(closing=[window])
    expect_written_over(SETTINGS, user.program.settings_text(), velt={"Length": "7"})


@scenario("hung-mount-stuck-readers")
def hung_mount_stuck_readers(user: VeltUser):
    """Files whose reads never return: each reader sits in the kernel past its time limit, is
    killed there and let go, and Ctrl+Q ends the program at once however many there are."""
    real_reader_beside(user)
    with HangingMount(user.work_dir, make_clip(user, "clip.mkv", 7)) as mount, \
            DesktopBus(user.work_dir, user.x.display) as bus:
        started = time.monotonic()
        window = start_on_bus(user, bus, [mount.path(f"stuck{i}.mkv".encode())
                                          for i in range(1, 5)])
        readers = mount.wait_for_held(user, "read", "/stuck")
        painted_while_held(user, bus, window, started)
        given_up_while_held(user, bus, window, readers, "reader at its time limit")
    expect_written_over(SETTINGS, user.program.settings_text())


@scenario("hung-mount-stuck-readers-esc")
def hung_mount_stuck_readers_esc(user: VeltUser):
    """Esc while a reader sits in the kernel: it is killed and let go, the window goes on."""
    real_reader_beside(user)
    with HangingMount(user.work_dir, make_clip(user, "clip.mkv", 7)) as mount, \
            DesktopBus(user.work_dir, user.x.display) as bus:
        window = start_on_bus(user, bus, [mount.path(b"stuck1.mkv")])
        readers = mount.wait_for_held(user, "read", "/stuck1.mkv")
        given_up_while_held(user, bus, window, readers, "reader", key="Escape")
    expect_written_over(SETTINGS, user.program.settings_text())
