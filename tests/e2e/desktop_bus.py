"""A private D-Bus session bus with the accessibility bus on it, as a desktop session has: what a
screen reader and the program talk through. Started and stopped by the test itself."""

import os
import subprocess
import time

from xsession import E2EFailure, Servers, start_process, start_session_bus

BUS_TIMEOUT = 20.0
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


class DesktopBus(Servers):
    def __init__(self, work_dir, display=None):
        super().__init__()
        self.work_dir = work_dir
        self.display = display
        self.session_address = None

    def __enter__(self):
        return self._start_all(lambda: (self._start_session_bus(),
                                        self._start_accessibility_bus()))

    def env(self):
        """What a program of this session finds in its environment."""
        # The accessibility bus is found through the session bus, as on a desktop. (Qt 6.4 does
        # not register with a bus given by AT_SPI_BUS_ADDRESS alone.)
        env = {"DBUS_SESSION_BUS_ADDRESS": self.session_address}
        if self.display:
            env["DISPLAY"] = self.display
        return env

    def _base_env(self):
        # A runtime folder of its own: the accessibility bus puts its socket there, where a bus
        # of a test running beside this one cannot take its place.
        runtime = os.path.join(self.work_dir, "bus-runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
            env.pop(name, None)
        if self.display:
            env["DISPLAY"] = self.display
        else:
            env.pop("DISPLAY", None)
        return env

    def _start_session_bus(self):
        self.session_address = start_session_bus(
            self.work_dir, self._processes, env=self._base_env(),
            stderr=open(os.path.join(self.work_dir, "dbus.log"), "wb"))

    def _call(self, *args):
        env = dict(self._base_env(), DBUS_SESSION_BUS_ADDRESS=self.session_address)
        return subprocess.run(["dbus-send", "--session", "--print-reply", *args], env=env,
                              capture_output=True, text=True, timeout=10)

    def _start_accessibility_bus(self):
        env = dict(self._base_env(), DBUS_SESSION_BUS_ADDRESS=self.session_address)
        launcher = start_process([BUS_LAUNCHER, "--launch-immediately", "--a11y=1"], env=env,
                                 stdout=subprocess.DEVNULL,
                                 stderr=open(os.path.join(self.work_dir, "at-spi.log"), "wb"))
        self._processes.append(launcher)
        deadline = time.monotonic() + BUS_TIMEOUT
        while True:
            reply = self._call("--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress")
            if reply.returncode == 0 and 'string "' in reply.stdout:
                return
            if launcher.poll() is not None:
                raise E2EFailure(f"the accessibility bus launcher ended (status "
                                 f"{launcher.returncode})")
            if time.monotonic() > deadline:
                raise E2EFailure(f"no accessibility bus within {BUS_TIMEOUT:.0f} s: "
                                 f"{reply.stderr.strip()}")
            time.sleep(0.1)
