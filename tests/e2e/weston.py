"""A Wayland desktop inside the private X server: weston with its x11 backend (its window gets
the X server's keyboard, which the headless backend lacks) and XWayland for X clients. weston
draws with pixman, on the CPU: whatever EGL finds on the machine (a GPU's driver, only Mesa's
software one, or none) is the program's business, never the compositor's."""

import os
import re
import subprocess
import time

from xsession import E2EFailure, Servers, Window, start_process

SOCKET = "velt-wayland"
START_TIMEOUT = 30.0


class Weston(Servers):
    def __init__(self, x, work_dir):
        super().__init__()
        self.x = x
        self.runtime_dir = os.path.join(work_dir, "runtime")
        self.log_path = os.path.join(work_dir, "weston.log")
        self.xwayland_display = None
        self.output = None

    def __enter__(self):
        return self._start_all(self._start)

    def _start(self):
        os.makedirs(self.runtime_dir, mode=0o700, exist_ok=True)
        env = self.x.env(XDG_RUNTIME_DIR=self.runtime_dir)
        env.pop("WAYLAND_DISPLAY", None)
        self._processes.append(start_process(
            ["weston", "--backend=x11-backend.so", "--use-pixman", f"--socket={SOCKET}",
             "--xwayland", "--width=1000", "--height=720", "--idle-time=0", "--no-config",
             f"--log={self.log_path}"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT))
        self.xwayland_display = self._wait_for_xwayland()
        # weston's window on the X server: what the user's keyboard types into.
        self.output = self.x.wait_until(self._output_window,
                                        "weston's window did not show on the X server",
                                        timeout=START_TIMEOUT)

    def _log(self):
        try:
            with open(self.log_path, errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def _wait_for_xwayland(self):
        deadline = time.monotonic() + START_TIMEOUT
        while True:
            found = re.search(r"xserver listening on display (:\d+)", self._log())
            if found and os.path.exists(os.path.join(self.runtime_dir, SOCKET)):
                return found.group(1)
            weston = self._processes[0]
            if weston.poll() is not None:
                raise E2EFailure(f"weston ended with status {weston.returncode}:\n"
                                 f"{self._log()[-2000:]}")
            if time.monotonic() > deadline:
                raise E2EFailure(f"weston did not come up within {START_TIMEOUT:.0f} s")
            time.sleep(0.1)

    def _output_window(self):
        found = self.x.run("search", "--onlyvisible", "--class", "^Weston Compositor$",
                           check=False).split()
        return Window(found[0], "weston") if found else None

    def env(self, with_x=True):
        """The environment of a program in this session: a Wayland session, with XWayland's
        display unless `with_x` is false. QT_QPA_PLATFORM is left unset (None removes it)."""
        return {"WAYLAND_DISPLAY": SOCKET, "XDG_RUNTIME_DIR": self.runtime_dir,
                "XDG_SESSION_TYPE": "wayland", "QT_QPA_PLATFORM": None,
                "DISPLAY": self.xwayland_display if with_x else None}

    def xdotool(self, *args):
        """xdotool on XWayland's display, where the program's X windows are."""
        return subprocess.run(["xdotool", *args], env=dict(os.environ,
                              DISPLAY=self.xwayland_display), capture_output=True, text=True,
                              timeout=10).stdout

    def type_keys(self, *keys):
        """Keys typed on the keyboard of the desktop: into weston's window, which passes them to
        the window it has given the focus."""
        self.x.activate(self.output)
        self.x.run("key", "--clearmodifiers", "--delay", "60", *keys)
