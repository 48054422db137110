"""A video file brought to the Windows program under Wine, by its argument as "Open with" starts
it, by a drop from another Windows program and by the length section's menu with its file
dialog, read by the real reader of the zip;
and a reader that crashes or hangs, stopped as on Linux. The length the settings file beside the
.exe keeps at the end is the file's, rounded up; a reader that goes wrong changes nothing."""

import os
import subprocess
import time

from scenario_registry import scenario_registry
from velt_user import LENGTH, SLIDER_LEFT, SLIDER_TOP, VeltUser, section_top
from video_file_scenarios import (HANG_TIME, READ_TIME, SETTINGS, TAKE_TIME, close_expecting,
                                  drag_from, make_clip)
from wine_program import READER, WINE_ENVIRONMENT, windows_path
from xsession import start_process, stop_process

SCENARIOS, scenario = scenario_registry()

# Wine hands a program its arguments in the encoding of the locale it runs in.
UTF8_LOCALE = {"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}


def answers_file(user: VeltUser):
    return os.path.join(user.work_dir, "reader-answers")


def counted_reader(user: VeltUser):
    """The real reader, behind the stand-in that counts its answers."""
    user.program.put_stand_in_reader("count:" + windows_path(answers_file(user)))


def wait_for_answer(user: VeltUser):
    user.x.wait_until(lambda: os.path.exists(answers_file(user)), "the file reader gave no answer")
    time.sleep(TAKE_TIME)


def start(user: VeltUser, arguments=()):
    user.program.write_settings(SETTINGS)
    user.start(arguments=list(arguments), env=UTF8_LOCALE)
    return user.main_window()


@scenario("video-argument")
def video_argument(user: VeltUser):
    """vantor-velt.exe FILE with a name beyond the ANSI code page, as Explorer's "Open with"
    starts it."""
    counted_reader(user)
    path = make_clip(user, "épisode ünï 日本.mkv", 90)
    window = start(user, [windows_path(path)])
    wait_for_answer(user)
    user.screenshot("read")
    close_expecting(user, window, 90)


@scenario("video-argument-dash")
def video_argument_dash(user: VeltUser):
    """A name with a leading dash after "--", relative to the folder the program starts in."""
    counted_reader(user)
    path = make_clip(user, "-odd name.mkv", 125)
    os.rename(path, os.path.join(user.program.folder, "-odd name.mkv"))
    window = start(user, ["--", "-odd name.mkv"])
    wait_for_answer(user)
    close_expecting(user, window, 125)


@scenario("video-set-folder")
def video_set_folder(user: VeltUser):
    """A folder named as the argument: its video files, one set, their lengths summed; what is no
    video passed over."""
    counted_reader(user)
    os.makedirs(os.path.join(user.work_dir, "season"))
    for name, seconds in (("ep1.mkv", 61), ("ep2.mkv", 75), ("ep10.mkv", 42)):
        make_clip(user, os.path.join("season", name), seconds)
    with open(os.path.join(user.work_dir, "season", "notes.txt"), "w") as notes:
        notes.write("Recorded off air.\n")
    window = start(user, [windows_path(os.path.join(user.work_dir, "season"))])
    user.x.wait_until(lambda: os.path.exists(answers_file(user)) and
                      len(open(answers_file(user)).read().split()) >= 3,
                      "the file reader did not answer three times")
    time.sleep(TAKE_TIME)
    user.screenshot("read")
    close_expecting(user, window, 61 + 75 + 42)


@scenario("video-menu")
def video_menu(user: VeltUser):
    """Right-click the length slider ▸ "Length of video files…", then the file's name typed into
    the system's file dialog."""
    counted_reader(user)
    path = make_clip(user, "picked.mkv", 300)
    window = start(user)
    user.x.click(window, SLIDER_LEFT + 20, section_top(LENGTH) + SLIDER_TOP + 5, button=3)
    menu = user.x.wait_for_popup_menu()
    user.screenshot("menu")
    user.click_menu_item(menu, 0)
    dialog = user.x.wait_for_window("Length of video files", allowed=["Vantor Velt"])
    time.sleep(1.0)
    user.screenshot("dialog")
    user.x.type_text(dialog, windows_path(path))
    user.x.key(dialog, "Return")
    wait_for_answer(user)
    user.screenshot("picked")
    close_expecting(user, window, 300)


def unchanged_with(user: VeltUser, behaviour, wait):
    user.program.put_stand_in_reader(behaviour)
    window = start(user, [windows_path(make_clip(user, "clip.mkv", 90))])
    time.sleep(wait)
    user.screenshot("told")
    close_expecting(user, window, 3600)


@scenario("video-reader-crashing")
def video_reader_crashing(user: VeltUser):
    """A reader that dies of an access violation: no box of the system's, nothing changed."""
    unchanged_with(user, "crash", READ_TIME)


@scenario("video-reader-hanging")
def video_reader_hanging(user: VeltUser):
    """The calculator stays usable while the reader hangs and stops it after ten seconds."""
    unchanged_with(user, "hang", HANG_TIME)


def readers_running(user: VeltUser):
    """The Wine processes of this test's reader (a Windows process is one of this machine's,
    its command line the Windows one)."""
    reader = windows_path(os.path.join(user.program.folder, READER)).lower()
    running = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                command = cmdline.read().split(b"\0")[0].decode(errors="replace")
        except OSError:
            continue
        if command.lower() == reader:
            running.append(pid)
    return running


@scenario("video-reader-hanging-close")
def video_reader_hanging_close(user: VeltUser):
    """Closing the program while the reader hangs ends the reader too, at once."""
    user.program.put_stand_in_reader("hang")
    window = start(user, [windows_path(make_clip(user, "clip.mkv", 90))])
    user.x.wait_until(lambda: readers_running(user), "the reader did not start")
    close_expecting(user, window, 3600)
    user.x.wait_until(lambda: not readers_running(user), "the hanging reader outlived the program")


@scenario("video-drop")
def video_drop(user: VeltUser):
    """A file dragged from another Windows program, as from Explorer: the system's drag and drop
    (OLE) from the tests' drag source, pressed and moved over the calculator by xdotool."""
    counted_reader(user)
    path = make_clip(user, "dropped ünï.mkv", 754)
    window = start(user)
    source = start_process(["wine", os.environ["VELT_DRAG_SOURCE"],
                            windows_path(path).encode().hex()],
                           env=user.x.env(WINEPREFIX=user.program.wine_prefix, **WINE_ENVIRONMENT),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # Wine's drag source takes a moment to be ready, and its drop a slower pointer.
    drag_from(user, source, window, wait_for_answer, steps=20, shown=1.0, settle=0.5)
    user.screenshot("dropped")
    close_expecting(user, window, 754)
