"""The installed /usr/bin/vantor-velt, run by a user with a home and a session bus of their own.

Root runs it as "nobody", anyone else as themselves; either way the user cannot write /usr/bin,
which is the point: the settings must go to ~/.config/vantor-velt/vantor-velt.ini. Root may also
run it as root, who can write /usr/bin: the settings must still go to root's ~/.config.
"""

import os
import pwd
import subprocess
import tempfile

from xsession import E2EFailure, start_process, stop_process

EXECUTABLE = "/usr/bin/vantor-velt"
# What the sanitizer build needs to report; nothing else of the test's environment is passed.
PASSED_ON = ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS")


class InstalledProgram:
    def __init__(self, work_dir, as_root=False):
        if as_root:
            account = pwd.getpwuid(0)
        elif os.geteuid() == 0:
            account = pwd.getpwnam("nobody")
        else:
            account = pwd.getpwuid(os.getuid())
        self.uid, self.gid, self.user = account.pw_uid, account.pw_gid, account.pw_name
        self.home = tempfile.mkdtemp(prefix=f"velt-package-home-{self.user}-")
        self.runtime = os.path.join(self.home, ".runtime")
        os.mkdir(self.runtime, 0o700)
        for path in (self.home, self.runtime):
            os.chown(path, self.uid, self.gid)
        self.settings_path = os.path.join(self.home, ".config", "vantor-velt", "vantor-velt.ini")
        self.log_path = os.path.join(work_dir, "program.log")
        self.process = None
        self.bus_address = None

    def as_user(self):
        """Popen options that run a process as the program's user."""
        if os.geteuid() != 0 or self.uid == 0:
            return {}
        return {"user": self.uid, "group": self.gid, "extra_groups": []}

    def start_bus(self, servers):
        """The user's own session bus, stopped with `servers`: a bus of someone else's takes no
        other user, and without one the program would start one through dbus-launch, which
        outlives the test."""
        self.bus_address = servers.session_bus(
            self.runtime, env={"PATH": "/usr/bin:/bin", "HOME": self.home},
            stderr=subprocess.DEVNULL, **self.as_user())

    def env(self, display):
        env = {"DISPLAY": display, "HOME": self.home, "USER": self.user, "LOGNAME": self.user,
               "PATH": "/usr/bin:/bin", "XDG_RUNTIME_DIR": self.runtime, "LANG": "C",
               "LC_ALL": "C", "QT_QPA_PLATFORM": "xcb"}
        if self.bus_address:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
        env.update({name: os.environ[name] for name in PASSED_ON if name in os.environ})
        return env

    def may_write(self, folder):
        """Whether the program's user can create files in `folder`, asked as that user."""
        return subprocess.run(["test", "-w", folder], **self.as_user()).returncode == 0

    def start(self, session, **popen_options):
        self.process = start_process(
            [EXECUTABLE], cwd=self.home, env=self.env(session.display),
            stdout=open(self.log_path, "ab"), stderr=subprocess.STDOUT, **self.as_user(),
            **popen_options)
        return self.process

    def settings_text(self):
        if not os.path.isfile(self.settings_path):
            raise E2EFailure(f"the program wrote no settings file {self.settings_path}")
        with open(self.settings_path, newline="") as file:
            return file.read()

    def stop(self):
        stop_process(self.process)

    def leftovers(self):
        """Processes still running with this run's home, once everything of the test's own has
        stopped: what the program started and left behind."""
        found = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/environ", "rb") as file:
                    environ = file.read().split(b"\0")
                with open(f"/proc/{pid}/cmdline", "rb") as file:
                    command = file.read().replace(b"\0", b" ").decode(errors="replace")
            except OSError:
                continue
            if f"HOME={self.home}".encode() in environ:
                found.append(f"{pid} {command.strip()}")
        return found
