"""A private D-Bus session bus with the accessibility bus on it, as a desktop session has: what a
screen reader and the program talk through. Started and stopped by the test itself."""

import os
import subprocess
import time

from xsession import E2EFailure, start_process, stop_process

BUS_TIMEOUT = 20.0
SESSION_CONFIG = "/usr/share/dbus-1/session.conf"
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


class DesktopBus:
    def __init__(self, work_dir, display=None):
        self.work_dir = work_dir
        self.display = display
        self.session_address = None
        self.a11y_address = None
        self._processes = []

    def __enter__(self):
        try:
            self._start_session_bus()
            self._start_accessibility_bus()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        for process in reversed(self._processes):
            stop_process(process)
        self._processes.clear()

    def env(self):
        """What a program of this session finds in its environment."""
        # The accessibility bus is found through the session bus, as on a desktop. (Qt 6.4 does
        # not register with a bus given by AT_SPI_BUS_ADDRESS alone.)
        env = {"DBUS_SESSION_BUS_ADDRESS": self.session_address}
        if self.display:
            env["DISPLAY"] = self.display
        return env

    def _base_env(self):
        env = dict(os.environ)
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
            env.pop(name, None)
        if self.display:
            env["DISPLAY"] = self.display
        else:
            env.pop("DISPLAY", None)
        return env

    def _start_session_bus(self):
        read_end, write_end = os.pipe()
        try:
            bus = start_process(
                ["dbus-daemon", "--config-file", SESSION_CONFIG, "--nofork",
                 f"--address=unix:dir={self.work_dir}", f"--print-address={write_end}"],
                pass_fds=(write_end,), env=self._base_env(), stdout=subprocess.DEVNULL,
                stderr=open(os.path.join(self.work_dir, "dbus.log"), "wb"))
            self._processes.append(bus)
            os.close(write_end)
            write_end = None
            address = b""
            deadline = time.monotonic() + BUS_TIMEOUT
            while not address.endswith(b"\n"):
                if time.monotonic() > deadline or bus.poll() is not None:
                    raise E2EFailure("the D-Bus session bus did not report its address")
                chunk = os.read(read_end, 256)
                if not chunk:
                    raise E2EFailure("the D-Bus session bus closed its pipe without an address")
                address += chunk
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
        self.session_address = address.decode().strip()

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
                self.a11y_address = reply.stdout.split('string "', 1)[1].split('"', 1)[0]
                return
            if launcher.poll() is not None:
                raise E2EFailure(f"the accessibility bus launcher ended (status "
                                 f"{launcher.returncode})")
            if time.monotonic() > deadline:
                raise E2EFailure(f"no accessibility bus within {BUS_TIMEOUT:.0f} s: "
                                 f"{reply.stderr.strip()}")
            time.sleep(0.1)
