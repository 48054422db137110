"""The installed /usr/bin/vantor-velt, run by an unprivileged user with a home of their own.

Root runs it as "nobody", anyone else as themselves; either way the user cannot write /usr/bin,
which is the point: the settings must go to ~/.config/vantor-velt/vantor-velt.ini.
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
    def __init__(self, work_dir):
        account = pwd.getpwnam("nobody") if os.geteuid() == 0 else pwd.getpwuid(os.getuid())
        self.uid, self.gid, self.user = account.pw_uid, account.pw_gid, account.pw_name
        self.home = tempfile.mkdtemp(prefix="velt-package-home-")
        self.runtime = os.path.join(self.home, ".runtime")
        os.mkdir(self.runtime, 0o700)
        for path in (self.home, self.runtime):
            os.chown(path, self.uid, self.gid)
        self.settings_path = os.path.join(self.home, ".config", "vantor-velt", "vantor-velt.ini")
        self.log_path = os.path.join(work_dir, "program.log")
        self.process = None

    def as_user(self):
        """Popen options that run a process as the program's user."""
        if os.geteuid() != 0:
            return {}
        return {"user": self.uid, "group": self.gid, "extra_groups": []}

    def env(self, display):
        env = {"DISPLAY": display, "HOME": self.home, "USER": self.user, "LOGNAME": self.user,
               "PATH": "/usr/bin:/bin", "XDG_RUNTIME_DIR": self.runtime, "LANG": "C",
               "LC_ALL": "C", "QT_QPA_PLATFORM": "xcb"}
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
