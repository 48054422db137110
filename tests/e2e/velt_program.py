"""One run of the real program from a folder of its own, with the settings file beside it."""

import os
import shutil
import subprocess

from xsession import WINDOW_TIMEOUT, E2EFailure, start_process, stop_process

EXIT_TIMEOUT = WINDOW_TIMEOUT
SETTINGS_NAME = "vantor-velt.ini"


class VeltProgram:
    def __init__(self, binary, folder):
        self.folder = folder
        # The build folder, where the program's helpers lie beside it.
        self.build_folder = os.path.dirname(binary)
        self.executable = os.path.join(folder, os.path.basename(binary))
        shutil.copy2(binary, self.executable)
        self.settings_path = os.path.join(folder, SETTINGS_NAME)
        self.log_path = os.path.join(folder, "..", "program.log")
        self.process = None

    def write_settings(self, text):
        with open(self.settings_path, "w", newline="") as file:
            file.write(text)

    def write_settings_bytes(self, data):
        with open(self.settings_path, "wb") as file:
            file.write(data)

    def settings_exists(self):
        return os.path.exists(self.settings_path)

    def settings_bytes(self):
        if not os.path.exists(self.settings_path):
            raise E2EFailure(f"the program wrote no settings file {self.settings_path}")
        with open(self.settings_path, "rb") as file:
            return file.read()

    def settings_text(self):
        if not os.path.exists(self.settings_path):
            raise E2EFailure(f"the program wrote no settings file {self.settings_path}")
        with open(self.settings_path, newline="") as file:
            return file.read()

    def start(self, session, arguments=(), **popen_options):
        env = session.env(QT_QPA_PLATFORM="xcb", LANG="C", LC_ALL="C")
        env.pop("QT_QPA_PLATFORMTHEME", None)
        env.update(popen_options.pop("env", {}))
        # A value of None removes the variable.
        env = {name: value for name, value in env.items() if value is not None}
        self.process = start_process(
            [self.executable, *arguments], cwd=self.folder, env=env, stdout=open(self.log_path, "wb"),
            stderr=subprocess.STDOUT, **popen_options)
        return self.process

    def wait_for_exit(self):
        """The exit status, once the program has ended on its own after being closed."""
        try:
            return self.process.wait(timeout=EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise E2EFailure(f"the program did not end within {EXIT_TIMEOUT:.0f} s of being "
                             "closed") from None

    def stop(self):
        stop_process(self.process)
