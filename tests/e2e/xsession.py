"""A private X server with a window manager, and the user's hands on it (xdotool).

Every process started here dies with the test: it is killed on every exit path of the
`XSession` context, and asks the kernel for SIGKILL should the test process itself die first.
"""

import ctypes
import os
import re
import signal
import subprocess
import sys
import time

# How long a wait that only guards against a hang gives up after: a window to appear or go, a
# program to end, a menu to open. Generous, for a machine busy with other work; every such wait
# polls, so a passing run takes no longer for it.
WINDOW_TIMEOUT = 30.0
# The X server and window manager may be slow to come up on a loaded machine.
SERVER_TIMEOUT = 30.0
START_ATTEMPTS = 3
POLL_INTERVAL = 0.05
SESSION_BUS_CONFIG = "/usr/share/dbus-1/session.conf"
# openbox's stock configuration, whatever the user running the tests has made of their own:
# Alt+F4 closes the active window, the close box sits at the right end of the title bar.
OPENBOX_CONFIG = "/etc/xdg/openbox/rc.xml"


class E2EFailure(Exception):
    """What the program did differs from what a user should see; the message says how."""


class ScenarioSkipped(Exception):
    """The machine lacks what the scenario needs (a kernel feature); the message says what."""


def _die_with_parent():
    # PR_SET_PDEATHSIG: a killed test (ctest timeout, Ctrl+C) must not leave servers behind.
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGKILL)


def start_process(args, blocked_signals=(), ignored_signals=(), **kwargs):
    """Starts `args` in a session of its own; `blocked_signals` stay blocked in it, as a session
    manager may leave them when it starts a program, and `ignored_signals` ignored, as nohup or
    a shell's background job leaves them."""
    def prepare():
        _die_with_parent()
        if blocked_signals:
            signal.pthread_sigmask(signal.SIG_BLOCK, blocked_signals)
        for number in ignored_signals:
            signal.signal(number, signal.SIG_IGN)
    return subprocess.Popen(args, preexec_fn=prepare, start_new_session=True, **kwargs)


def start_reporting(args, what, processes, **kwargs):
    """Starts a server that writes one line (its display number, its address) into a pipe whose
    descriptor takes the place of "{fd}" in its arguments; adds it to `processes` and returns
    that line."""
    read_end, write_end = os.pipe()
    try:
        args = [arg.replace("{fd}", str(write_end)) for arg in args]
        server = start_process(args, pass_fds=(write_end,), **kwargs)
        processes.append(server)
        os.close(write_end)
        write_end = None
        line = b""
        deadline = time.monotonic() + SERVER_TIMEOUT
        while not line.endswith(b"\n"):
            if time.monotonic() > deadline or server.poll() is not None:
                raise E2EFailure(f"{what} did not report where it listens")
            chunk = os.read(read_end, 256)
            if not chunk:
                raise E2EFailure(f"{what} closed its pipe without saying where it listens")
            line += chunk
    finally:
        os.close(read_end)
        if write_end is not None:
            os.close(write_end)
    return line.decode().strip()


def start_session_bus(folder, processes, **kwargs):
    """A D-Bus session bus whose socket is in `folder`, added to `processes`; its address."""
    return start_reporting(
        ["dbus-daemon", "--config-file", SESSION_BUS_CONFIG, "--nofork",
         f"--address=unix:dir={folder}", "--print-address={fd}"],
        "the D-Bus session bus", processes, stdout=subprocess.DEVNULL, **kwargs)


def wait_until(condition, failure, timeout=WINDOW_TIMEOUT):
    """The first true value of `condition()`, polled until `timeout`; then E2EFailure with
    `failure` (a text, or a function that makes one)."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise E2EFailure(failure() if callable(failure) else failure)
        time.sleep(POLL_INTERVAL)


def stop_process(process):
    """Ends `process` and what it started itself (a bus launcher's bus, a compositor's X server):
    the whole session start_process gave it."""
    if process is None:
        return
    _signal_group(process, signal.SIGTERM)
    try:
        process.wait(timeout=3)
    except subprocess.TimeoutExpired:
        _signal_group(process, signal.SIGKILL)
        process.wait()
    # Helpers that outlived their leader go too.
    _signal_group(process, signal.SIGKILL)


def _signal_group(process, number):
    try:
        os.killpg(process.pid, number)
    except (ProcessLookupError, PermissionError):
        pass


class Servers:
    """The processes one test starts, stopped last-started first when it ends, whatever way."""

    def __init__(self):
        self._processes = []

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def session_bus(self, folder, **kwargs):
        """Starts a D-Bus session bus whose socket is in `folder`; its address."""
        return start_session_bus(folder, self._processes, **kwargs)

    def close(self):
        for process in reversed(self._processes):
            stop_process(process)
        self._processes.clear()

    def _start_all(self, start):
        """Runs `start`; should it fail, stops what it has started already."""
        try:
            start()
        except BaseException:
            self.close()
            raise
        return self


class Window:
    def __init__(self, wid, name, owner=None):
        self.wid = wid
        self.name = name
        self.owner = owner   # the process that shows it, where the session asks (under Wine)

    def __repr__(self):
        owner = f" of {self.owner}" if self.owner else ""
        return f"window {self.wid} {self.name!r}{owner}"


class XSession(Servers):
    """Xvfb on a display number it chooses itself, with openbox managing its windows and a D-Bus
    session bus of its own, as a desktop session has. Without that bus every Qt program would
    start one through dbus-launch, which leaves it running after the test, and after every later
    one, until the machine runs out of file watches."""

    def __init__(self, log_dir):
        super().__init__()
        self.log_dir = log_dir
        # Seconds a program takes to follow an activation with its own keyboard focus.
        self.activation_settle = 0.0
        # For a program run through Wine: names the process behind each window, and leaves out
        # the windows of Wine's own passing set-up (see windows()).
        self.window_owners = None
        self.display = None
        self.bus_address = None

    def __enter__(self):
        # Servers that choose their display numbers at the same moment can take each other's
        # socket, leaving one of them unreachable: start afresh on another number.
        for attempt in range(1, START_ATTEMPTS + 1):
            try:
                self._start_server()
                self.bus_address = self.session_bus(
                    self.log_dir, env=self.env(), stderr=self._log("session-bus.log"))
                self._start_window_manager()
                return self
            except E2EFailure as failure:
                self.close()
                if attempt == START_ATTEMPTS:
                    raise
                print(f"starting the X session again: {failure}", file=sys.stderr)
            except BaseException:
                self.close()
                raise

    def stop_server(self):
        """Ends the X server under the running programs, as the end of an X session does."""
        stop_process(self._processes[0])

    def _log(self, name):
        return open(os.path.join(self.log_dir, name), "wb")

    def _start_server(self):
        number = start_reporting(
            ["Xvfb", "-displayfd", "{fd}", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
            "Xvfb", self._processes, stdout=subprocess.DEVNULL, stderr=self._log("xvfb.log"))
        self.display = ":" + number

    def _start_window_manager(self):
        manager = start_process(
            ["openbox", "--sm-disable", "--config-file", OPENBOX_CONFIG], env=self.env(),
            stdout=subprocess.DEVNULL, stderr=self._log("openbox.log"))
        self._processes.append(manager)

        def managing():
            if manager.poll() is not None:
                raise E2EFailure(f"openbox ended with status {manager.returncode} at start")
            return self._root_property("_NET_SUPPORTING_WM_CHECK")

        # openbox announces itself on the root window once it manages windows.
        self.wait_until(managing, "openbox did not start managing windows",
                        timeout=SERVER_TIMEOUT)

    def env(self, **extra):
        env = dict(os.environ, DISPLAY=self.display)
        if self.bus_address:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
        env.update(extra)
        return env

    def _root_property(self, name):
        result = subprocess.run(["xprop", "-root", name], env=self.env(), capture_output=True,
                                text=True)
        return result.returncode == 0 and "window id" in result.stdout

    # --- looking -------------------------------------------------------------------------

    def run(self, *args, check=True):
        result = subprocess.run(["xdotool", *args], env=self.env(), capture_output=True,
                                text=True, timeout=WINDOW_TIMEOUT)
        if check and result.returncode != 0:
            raise E2EFailure(f"xdotool {' '.join(args)} failed: {result.stderr.strip()}")
        return result.stdout

    def windows(self):
        """The visible top-level windows that carry a title, in stacking order."""
        found = []
        for wid in self.run("search", "--onlyvisible", "--name", ".", check=False).split():
            window = Window(wid, self.run("getwindowname", wid, check=False).rstrip("\n"))
            if self.window_owners:
                window.owner = self.window_owners.owner(self, window)
                if self.window_owners.passes_over(window):
                    continue
            found.append(window)
        return found

    def window_pid(self, window):
        """The process id the window's client gives in _NET_WM_PID, or None."""
        result = subprocess.run(["xprop", "-id", window.wid, "_NET_WM_PID"], env=self.env(),
                                capture_output=True, text=True)
        match = re.search(r"= (\d+)", result.stdout)
        return int(match.group(1)) if match else None

    def wm_name(self, window):
        """The title as the window manager reads it: the window's _NET_WM_NAME."""
        result = subprocess.run(["xprop", "-id", window.wid, "-notype", "_NET_WM_NAME"],
                                env=self.env(), capture_output=True, text=True)
        match = re.fullmatch(r'_NET_WM_NAME = "(.*)"\n?', result.stdout, re.S)
        if not match:
            raise E2EFailure(f"{window} has no _NET_WM_NAME: {result.stdout.strip()!r}")
        # xprop writes bytes outside ASCII as octal escapes, and escapes quotes and backslashes.
        raw = re.sub(rb"\\([0-7]{3}|.)",
                     lambda m: bytes([int(m.group(1), 8)]) if len(m.group(1)) == 3 else m.group(1),
                     match.group(1).encode())
        return raw.decode("utf-8", errors="replace")

    def window_types(self, window):
        """The window's _NET_WM_WINDOW_TYPE names without their prefix, e.g. ["DIALOG"]."""
        result = subprocess.run(["xprop", "-id", window.wid, "_NET_WM_WINDOW_TYPE"],
                                env=self.env(), capture_output=True, text=True)
        return re.findall(r"_NET_WM_WINDOW_TYPE_(\w+)", result.stdout)

    def wait_until(self, condition, failure, timeout=WINDOW_TIMEOUT):
        return wait_until(condition, failure, timeout)

    def wait_for_window(self, title, allowed=(), app=None):
        """Waits for the one visible window whose title matches `title` (a regex, whole match).

        Any other titled window that is not in `allowed` fails the test at once, so an
        unexpected box never leaves the test waiting; so does the program ending meanwhile.
        """
        pattern = re.compile(title)
        allowed = [re.compile(a) for a in allowed]

        def look():
            windows = self.windows()
            strangers = [w for w in windows if not pattern.fullmatch(w.name)
                         and not any(a.fullmatch(w.name) for a in allowed)]
            if strangers:
                raise E2EFailure(f"unexpected {strangers} while waiting for {title!r}")
            matches = [w for w in windows if pattern.fullmatch(w.name)]
            if len(matches) > 1:
                raise E2EFailure(f"more than one window matches {title!r}: {matches}")
            if app is not None and app.poll() is not None:
                raise E2EFailure(f"the program ended (status {app.returncode}) while waiting "
                                 f"for {title!r}")
            return matches[0] if matches else None

        return self.wait_until(
            look, lambda: f"no window {title!r} within {WINDOW_TIMEOUT:.0f} s; visible: "
                          f"{self.windows()}")

    def wait_for_no_window(self, title):
        pattern = re.compile(title)
        self.wait_until(lambda: not any(pattern.fullmatch(w.name) for w in self.windows()),
                        f"window {title!r} is still shown")

    def geometry(self, window):
        """Position and size of the window's client area on the screen."""
        info = subprocess.run(["xwininfo", "-id", window.wid], env=self.env(),
                              capture_output=True, text=True, check=True).stdout
        value = {key: int(re.search(rf"{key}:\s+(-?\d+)", info).group(1))
                 for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width",
                             "Height")}
        return (value["Absolute upper-left X"], value["Absolute upper-left Y"], value["Width"],
                value["Height"])

    def frame_geometry(self, window):
        """Position and size of the window manager's frame around the window."""
        tree = subprocess.run(["xwininfo", "-children", "-id", window.wid], env=self.env(),
                              capture_output=True, text=True, check=True).stdout
        parent = re.search(r"Parent window id: (0x[0-9a-f]+)", tree).group(1)
        return self.geometry(Window(str(int(parent, 16)), "frame"))

    def screenshot(self, path):
        subprocess.run(["import", "-display", self.display, "-window", "root", path],
                       check=True, capture_output=True, timeout=WINDOW_TIMEOUT)

    def popup_menus(self):
        """Open menus: visible override-redirect windows other than tooltips. (Qt marks a
        menu bar's menus as pop-up menus but a context menu as a normal window.)"""
        menus = []
        for wid in self.run("search", "--onlyvisible", "--class", ".", check=False).split():
            info = subprocess.run(["xwininfo", "-id", wid], env=self.env(), capture_output=True,
                                  text=True).stdout
            kind = subprocess.run(["xprop", "-id", wid, "_NET_WM_WINDOW_TYPE"], env=self.env(),
                                  capture_output=True, text=True).stdout
            if "Override Redirect State: yes" in info and "TOOLTIP" not in kind:
                menus.append(Window(wid, "menu"))
        return menus

    def wait_for_popup_menu(self):
        menus = self.wait_until(self.popup_menus,
                                f"no menu opened within {WINDOW_TIMEOUT:.0f} s")
        if len(menus) != 1:
            raise E2EFailure(f"{len(menus)} menus are open, expected one")
        return menus[0]

    # --- acting --------------------------------------------------------------------------

    def activate(self, window):
        self.run("windowactivate", "--sync", window.wid)
        if self.activation_settle:
            time.sleep(self.activation_settle)

    def key(self, window, *keys):
        """Keys typed by the user into `window`, which is brought to the front first."""
        self.activate(window)
        self.run("key", "--clearmodifiers", "--delay", "40", *keys)

    def type_text(self, window, text):
        self.activate(window)
        self.run("type", "--clearmodifiers", "--delay", "40", text)

    def click(self, window, x, y, button=1):
        """A click at (x, y) of the window's client area."""
        self.run("mousemove", "--window", window.wid, "--sync", str(x), str(y))
        self.run("click", str(button))

    def click_screen(self, x, y, button=1):
        self.run("mousemove", "--sync", str(x), str(y))
        self.run("click", str(button))
