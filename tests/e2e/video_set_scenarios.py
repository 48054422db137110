"""Several video files and folders brought to the calculator as one set, by each way in: the
program's arguments, a drop of several files and a folder (the tests' drag source), and the file
dialog with two files picked. The length the settings file keeps is the set's total, each file
rounded up; Esc while a set is read, or the program closed meanwhile, leaves the length as it was
and no reader running."""

import os
import time

from scenario_registry import scenario_registry
from settings_text import expect_written_over
from velt_user import LENGTH, SLIDER_LEFT, SLIDER_TOP, VeltUser, section_top
from video_file_scenarios import (SETTINGS, answers_file, beside_program, close_expecting,
                                  drag_onto, make_clip, start)
from xsession import E2EFailure

VIDEO_SET_SCENARIOS, scenario = scenario_registry()

# A season of three episodes (1 frame a second, so their lengths are whole seconds) and what else
# such a folder holds.
SEASON = (("ep1.mkv", 61), ("ep2.mkv", 75), ("ep10.mkv", 42))
SEASON_SECONDS = sum(seconds for _, seconds in SEASON)
SLIM = SETTINGS + "[Main]\nSlim=1\n"


def make_season(user: VeltUser, folder="season"):
    """The season's folder in the work folder, with a text file that is passed over."""
    os.makedirs(os.path.join(user.work_dir, folder))
    paths = [make_clip(user, os.path.join(folder, name), seconds) for name, seconds in SEASON]
    with open(os.path.join(user.work_dir, folder, "notes.txt"), "w") as notes:
        notes.write("Recorded off air.\n")
    return os.path.join(os.fsencode(user.work_dir), os.fsencode(folder)), paths


def wait_for_answers(user: VeltUser, count):
    """Until the real reader has answered `count` times and the set is taken."""
    def answered():
        try:
            with open(answers_file(user)) as answers:
                return len(answers.readlines()) >= count
        except FileNotFoundError:
            return False

    user.x.wait_until(answered, f"the file reader did not answer {count} times")
    time.sleep(0.5)


def close_slim_expecting(user: VeltUser, window, length):
    user.x.key(window, "ctrl+q")
    user.expect_clean_exit(closing=[window])
    expect_written_over(SLIM, user.program.settings_text(), velt={"Length": str(length)})


@scenario("video-set-arguments")
def video_set_arguments(user: VeltUser):
    """vantor-velt FILE FILE, as a file manager's multiple selection opens it."""
    beside_program(user)
    first = make_clip(user, "part one.mkv", 90)
    second = make_clip(user, "part two.mkv", 31)
    window = start(user, [first, second])
    wait_for_answers(user, 2)
    user.screenshot("read")
    close_expecting(user, window, 121)


@scenario("video-set-folder-argument")
def video_set_folder_argument(user: VeltUser):
    beside_program(user)
    folder, _ = make_season(user)
    window = start(user, [folder])
    wait_for_answers(user, len(SEASON))
    user.screenshot("read")
    close_expecting(user, window, SEASON_SECONDS)


@scenario("video-set-drop")
def video_set_drop(user: VeltUser):
    """A drop of several files and a folder: one set of them all."""
    beside_program(user)
    folder, _ = make_season(user)
    extra = make_clip(user, "extra.mkv", 20)
    window = start(user)
    drag_onto(user, window, folder, extra)
    wait_for_answers(user, len(SEASON) + 1)
    user.screenshot("dropped")
    close_expecting(user, window, SEASON_SECONDS + 20)


@scenario("video-set-drop-slim")
def video_set_drop_slim(user: VeltUser):
    beside_program(user)
    _, paths = make_season(user)
    window = start(user, settings=SLIM)
    drag_onto(user, window, *paths)
    wait_for_answers(user, len(SEASON))
    close_slim_expecting(user, window, SEASON_SECONDS)


@scenario("video-set-menu")
def video_set_menu(user: VeltUser):
    """The length section's menu, and two files picked in its dialog: their names typed in the
    dialog's name field, quoted, as its own selection writes them."""
    beside_program(user)
    _, paths = make_season(user)
    window = start(user)
    user.x.click(window, SLIDER_LEFT + 20, section_top(LENGTH) + SLIDER_TOP + 5, button=3)
    menu = user.x.wait_for_popup_menu()
    user.click_menu_item(menu, 0)
    dialog = user.x.wait_for_window("Length of video files", allowed=["Vantor Velt"])
    user.x.type_text(dialog, os.fsdecode(os.path.dirname(paths[0])) + "/")
    user.x.key(dialog, "Return")
    time.sleep(0.5)
    user.x.type_text(dialog, '"ep1.mkv" "ep2.mkv"')
    user.x.key(dialog, "Return")
    wait_for_answers(user, 2)
    user.screenshot("picked")
    close_expecting(user, window, SEASON[0][1] + SEASON[1][1])


def hanging_reader(user: VeltUser):
    """A reader that hangs, each of its runs writing its process number to a file of its own, so
    that the test can look for readers still running."""
    pids = os.path.join(user.work_dir, "pids")
    os.makedirs(pids)
    beside_program(user, f"echo $$ > '{pids}/'$$\nexec sleep 600\n")
    return pids


def readers_running(pids):
    running = []
    for name in os.listdir(pids):
        try:
            with open(f"/proc/{name}/stat") as stat:
                if stat.read().split()[2] != "Z":
                    running.append(name)
        except FileNotFoundError:
            pass
    return running


def start_reading_season(user: VeltUser):
    pids = hanging_reader(user)
    folder, _ = make_season(user)
    window = start(user, [folder])
    user.x.wait_until(lambda: len(os.listdir(pids)) == len(SEASON), "the readers did not start")
    return window, pids


@scenario("video-set-esc-cancels")
def video_set_esc_cancels(user: VeltUser):
    """Esc while a set is read: the readers end at once, long before their time limit, and the
    length stays."""
    window, pids = start_reading_season(user)
    time.sleep(0.8)
    user.screenshot("reading")
    pressed = time.monotonic()
    user.x.key(window, "Escape")
    user.x.wait_until(lambda: not readers_running(pids),
                      f"readers outlived Esc: {readers_running(pids)}")
    if time.monotonic() - pressed > 5:
        raise E2EFailure("the readers ran on after Esc until their time limit")
    user.screenshot("cancelled")
    close_expecting(user, window, 3600)


@scenario("video-set-close-while-reading")
def video_set_close_while_reading(user: VeltUser):
    """The program closed while a set is read: it ends at once, and so do its readers."""
    window, pids = start_reading_season(user)
    close_expecting(user, window, 3600)
    user.x.wait_until(lambda: not readers_running(pids),
                      f"readers outlived the program: {readers_running(pids)}")
