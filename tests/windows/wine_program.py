"""The Windows program, unpacked from its zip into a folder of its own, run by Wine."""

import glob
import os
import shutil
import subprocess
import zipfile

from velt_program import VeltProgram
from xsession import E2EFailure, start_process

# Wine prints a line for every unimplemented call; only the program's own output matters here.
# Mono and Gecko are never needed and their installers would ask questions.
WINE_ENVIRONMENT = {"WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml="}

# Wine's own set-up: the box wineboot shows while it makes or updates a prefix for this Wine.
# It goes by itself; every other window that is not the program's fails a test as a stranger,
# named with the Windows process that shows it (winedbg.exe, say, after a crash).
WINE_SET_UP = "wineboot.exe"

READER = "vantor-velt-probe.exe"


def windows_path(path):
    """A path of this machine as a Windows program under Wine names it, on its Z: drive."""
    return "Z:" + os.fsdecode(path).replace("/", "\\")


class WineWindowOwners:
    """Which Windows program of the prefix shows a window: the executable's name of the Wine
    process that the window's _NET_WM_PID names."""

    @staticmethod
    def owner(session, window):
        pid = session.window_pid(window)
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                command = cmdline.read().split(b"\0")[0].decode(errors="replace")
        except OSError:   # no pid, or its process has ended meanwhile
            return None
        return command.replace("\\", "/").rsplit("/", 1)[-1].lower()

    @staticmethod
    def passes_over(window):
        return window.owner == WINE_SET_UP


def find_zip(folder):
    zips = sorted(glob.glob(os.path.join(folder, "vantor-velt-*-win64.zip")))
    if not zips:
        raise E2EFailure(f"no vantor-velt-*-win64.zip in {folder}: run scripts/build-windows.sh")
    return zips[-1]


class WineProgram(VeltProgram):
    """VeltProgram's files and settings; the executable is the zip's, started through Wine."""

    # Wine gives its window the keyboard focus a moment after the window manager activates it;
    # a key typed at once goes nowhere.
    activation_settle = 0.5
    window_owners = WineWindowOwners()

    def __init__(self, zip_path, folder, wine_prefix):
        with zipfile.ZipFile(zip_path) as archive:
            archive.extractall(folder)
            top = archive.namelist()[0].split("/")[0]
        self.unpacked = os.path.join(folder, top)
        self.folder = self.unpacked
        self.executable = os.path.join(self.unpacked, "vantor-velt.exe")
        self.settings_path = os.path.join(self.unpacked, "vantor-velt.ini")
        self.wine_prefix = wine_prefix
        self.reader = os.path.join(self.unpacked, READER)
        self.environment = {}
        self.process = None

    def put_stand_in_reader(self, behaviour):
        """The reader beside the program becomes the tests' stand-in (tests/windows/
        reader_stand_in.cpp), doing `behaviour`; the real one is kept beside it."""
        os.replace(self.reader, self.reader.replace(".exe", ".real.exe"))
        shutil.copy(os.environ["VELT_READER_STAND_IN"], self.reader)
        self.environment["VELT_READER_STAND_IN"] = behaviour

    def start(self, session, arguments=(), **popen_options):
        env = session.env(WINEPREFIX=self.wine_prefix, LANG="C", LC_ALL="C", **WINE_ENVIRONMENT,
                          **self.environment)
        # Only what the zip holds: no Qt or runtime from the build machine's folders.
        for name in ("WINEPATH", "QT_PLUGIN_PATH"):
            env.pop(name, None)
        env.update(popen_options.pop("env", {}))
        self.process = start_process(
            ["wine", self.executable, *arguments], cwd=self.unpacked, env=env,
            stdout=open(os.path.join(self.unpacked, "..", "program.log"), "ab"),
            stderr=subprocess.STDOUT, **popen_options)
        return self.process
