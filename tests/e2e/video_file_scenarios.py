"""A video file brought to the calculator by each way in: the program's argument, a drop from
another X client (a drag source of the tests' own, moved by xdotool), and the length section's
context menu with its file dialog. The length the settings file keeps at the end is the file's,
rounded up; a file or a file reader that goes wrong leaves it as it was. Screenshots show the
status line after each read."""

import os
import shutil
import subprocess
import time

from scenario_registry import scenario_registry
from settings_text import expect_written_over
from velt_user import LENGTH, SLIDER_LEFT, SLIDER_TOP, VeltUser, section_top
from xsession import E2EFailure, start_process, stop_process

VIDEO_FILE_SCENARIOS, scenario = scenario_registry()

READER = "vantor-velt-probe"
LISTER = "vantor-velt-list"
DRAG_SOURCE = "velt-drag-source"
SETTINGS = "[Velt]\nAudioStreams=1\nLength=3600\nFileSize=703\nLockButton=0\n"
# How long a reading that should change nothing is given to show that it does not; ten seconds
# for a hang. A reading that changes the length is waited for instead (wait_for_answer).
READ_TIME = 2.0
HANG_TIME = 11.5
# Once the reader has answered: time for the calculator to take the answer from its pipe.
TAKE_TIME = 0.5


def make_clip(user: VeltUser, name, seconds=90):
    """A tiny clip of one frame a second, made by ffmpeg in the work folder. (An AAC track would
    add its encoder delay to the Matroska durations: a second more, rounded up.)"""
    path = os.path.join(os.fsencode(user.work_dir), os.fsencode(name))
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                    f"testsrc=size=32x32:rate=1:duration={seconds}", "-c:v", "libx264",
                    "-preset", "ultrafast", "-f", "matroska", path], check=True, timeout=60)
    return path


def beside_program(user: VeltUser, script=None, before=""):
    """The real file reader beside the copy of the program, or a shell script in its place. The
    real one runs behind a script that counts its answers, one line each in `answers_file`, so
    that a test waits for the reading rather than for a time that a loaded machine may exceed;
    `before` runs first in that script. The real lister goes beside it, as it is installed."""
    lister_beside(user)
    target = os.path.join(user.program.folder, READER)
    if script is None:
        shutil.copy2(os.path.join(user.program.build_folder, READER), target + ".real")
        script = (f'{before}"$0.real" "$@"\nstatus=$?\necho >> \'{answers_file(user)}\'\n'
                  'exit $status\n')
    with open(target, "w") as file:
        file.write("#!/bin/sh\n" + script)
    os.chmod(target, 0o755)


def lister_beside(user: VeltUser):
    """The lister, which every reading of files goes through, beside the copy of the program."""
    shutil.copy2(os.path.join(user.program.build_folder, LISTER),
                 os.path.join(user.program.folder, LISTER))


def answers_file(user: VeltUser):
    return os.path.join(user.work_dir, "reader-answers")


def wait_for_answer(user: VeltUser):
    """Until the real reader has answered and the calculator has taken the answer."""
    user.x.wait_until(lambda: os.path.exists(answers_file(user)), "the file reader gave no answer")
    time.sleep(TAKE_TIME)


def start(user: VeltUser, arguments=(), settings=SETTINGS):
    user.program.write_settings(settings)
    user.start(arguments=list(arguments))
    return user.main_window()


def close_expecting(user: VeltUser, window, length, extra=None):
    user.x.key(window, "ctrl+q")
    user.expect_clean_exit(closing=[window])
    expect_written_over(SETTINGS, user.program.settings_text(),
                        velt={"Length": str(length), **(extra or {})})


def read_by_argument(user: VeltUser, name, seconds, expected, settings=SETTINGS):
    beside_program(user)
    path = make_clip(user, name, seconds)
    window = start(user, [path], settings)
    wait_for_answer(user)
    user.screenshot("read")
    return window, expected


@scenario("video-argument")
def video_argument(user: VeltUser):
    """vantor-velt FILE, as a file manager's "Open With" starts it."""
    window, _ = read_by_argument(user, "episode one.mkv", 90, 90)
    close_expecting(user, window, 90)


@scenario("video-argument-audio-first")
def video_argument_audio_first(user: VeltUser):
    """An MPEG-TS recording whose audio stream comes before its video stream, as broadcast
    recordings often are: the video's 95 seconds, not a refusal."""
    beside_program(user)
    path = os.path.join(os.fsencode(user.work_dir), b"recording.ts")
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                    "testsrc=size=32x32:rate=1:duration=95", "-f", "lavfi", "-i",
                    "sine=duration=95", "-map", "1:a", "-map", "0:v", "-c:v", "libx264",
                    "-preset", "ultrafast", "-c:a", "mp2", "-b:a", "64k", path],
                   check=True, timeout=60)
    window = start(user, [path])
    wait_for_answer(user)
    user.screenshot("read")
    close_expecting(user, window, 95)


@scenario("video-argument-odd-name")
def video_argument_odd_name(user: VeltUser):
    """A name with a leading dash, a line break and bytes that are not UTF-8, given relative to
    the folder the program starts in."""
    beside_program(user)
    path = make_clip(user, b"-odd\n\xe9t\xe9.mkv", 125)
    os.rename(path, os.path.join(os.fsencode(user.program.folder), os.path.basename(path)))
    window = start(user, [b"--", os.path.basename(path)])
    wait_for_answer(user)
    close_expecting(user, window, 125)


@scenario("video-argument-locked-length")
def video_argument_locked_length(user: VeltUser):
    """The length was the computed section: it takes the file's length, the video is locked."""
    beside_program(user)
    path = make_clip(user, "source.mkv", 1800)
    window = start(user, [path], SETTINGS.replace("LockButton=0", "LockButton=2"))
    wait_for_answer(user)
    user.screenshot("read")
    close_expecting(user, window, 1800, {"LockButton": "1"})


def drag_onto(user: VeltUser, window, *files):
    """Presses the drag source, moves the pointer over the calculator and lets go there."""
    source = start_process([os.path.join(user.program.build_folder, "tests", "e2e", DRAG_SOURCE),
                            *files], env=user.x.env(QT_QPA_PLATFORM="xcb"),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    drag_from(user, source, window, wait_for_answer)


def drag_from(user: VeltUser, source, window, answered, steps=10, shown=0.0, settle=0.3):
    """Drags from the running drag source `source` onto the middle of `window` in `steps` moves,
    then waits with `answered(user)` for the program's answer; `shown` waits after the source
    shows, `settle` before letting go. The source is stopped either way."""
    try:
        def source_window():
            found = user.x.run("search", "--onlyvisible", "--name", "^Drag source$",
                               check=False).split()
            return found[0] if found else None

        wid = user.x.wait_until(source_window, "the drag source did not show")
        time.sleep(shown)
        user.x.run("mousemove", "--window", wid, "--sync", "60", "40")
        user.x.run("mousedown", "1")
        left, top, width, height = user.x.geometry(window)
        for step in range(1, steps + 1):
            x = 60 + (left + width // 2 - 60) * step // steps
            y = 40 + (top + height // 2 - 40) * step // steps
            user.x.run("mousemove", "--sync", str(x), str(y))
            time.sleep(0.05)
        time.sleep(settle)
        user.x.run("mouseup", "1")
        answered(user)
    finally:
        stop_process(source)


@scenario("video-drop")
def video_drop(user: VeltUser):
    beside_program(user)
    path = make_clip(user, "dropped.mkv", 754)
    window = start(user)
    drag_onto(user, window, path)
    user.screenshot("dropped")
    close_expecting(user, window, 754)


@scenario("video-drop-slim")
def video_drop_slim(user: VeltUser):
    """Slim mode has no status line; the drop works all the same."""
    beside_program(user)
    path = make_clip(user, "dropped.mkv", 61)
    window = start(user, settings=SETTINGS + "[Main]\nSlim=1\n")
    drag_onto(user, window, path)
    user.x.key(window, "ctrl+q")
    user.expect_clean_exit(closing=[window])
    expect_written_over(SETTINGS + "[Main]\nSlim=1\n", user.program.settings_text(),
                        velt={"Length": "61"})


@scenario("video-menu")
def video_menu(user: VeltUser):
    """Right-click the length slider ▸ "Length of video files…", then pick the file in the
    dialog by typing its name."""
    beside_program(user)
    path = make_clip(user, "picked.mkv", 300)
    window = start(user)
    user.x.click(window, SLIDER_LEFT + 20, section_top(LENGTH) + SLIDER_TOP + 5, button=3)
    menu = user.x.wait_for_popup_menu()
    user.screenshot("menu")
    user.click_menu_item(menu, 0)
    dialog = user.x.wait_for_window("Length of video files", allowed=["Vantor Velt"])
    user.x.type_text(dialog, os.fsdecode(path))
    user.x.key(dialog, "Return")
    wait_for_answer(user)
    user.screenshot("picked")
    close_expecting(user, window, 300)


def unchanged_by(user: VeltUser, argument, wait=READ_TIME):
    """The program started with `argument`: after `wait` the length is still the one it had."""
    window = start(user, [argument])
    time.sleep(wait)
    user.screenshot("told")
    close_expecting(user, window, 3600)


def unchanged_after(user: VeltUser, script, wait=READ_TIME):
    beside_program(user, script)
    unchanged_by(user, make_clip(user, "clip.mkv", 90), wait)


@scenario("video-bad-argument")
def video_bad_argument(user: VeltUser):
    beside_program(user)
    unchanged_by(user, os.path.join(user.work_dir, "no such file.mkv"))


@scenario("video-reader-missing")
def video_reader_missing(user: VeltUser):
    unchanged_by(user, make_clip(user, "clip.mkv", 90))


@scenario("video-reader-crashing")
def video_reader_crashing(user: VeltUser):
    unchanged_after(user, "kill -SEGV $$\n")


@scenario("video-reader-garbage")
def video_reader_garbage(user: VeltUser):
    unchanged_after(user, "echo 'vantor-velt-probe 2'; echo 'length: 90 s'\n")


@scenario("video-reader-hanging")
def video_reader_hanging(user: VeltUser):
    """The calculator stays usable while the reader hangs and stops it after ten seconds."""
    unchanged_after(user, "exec sleep 600\n", wait=HANG_TIME)


@scenario("video-reader-hanging-close")
def video_reader_hanging_close(user: VeltUser):
    """Closing the program while the reader hangs ends the reader too, at once."""
    pid_file = os.path.join(user.work_dir, "reader.pid")
    beside_program(user, f"echo $$ > '{pid_file}'\nexec sleep 600\n")
    window = start(user, [make_clip(user, "clip.mkv", 90)])
    user.x.wait_until(lambda: os.path.exists(pid_file), "the reader did not start")
    close_expecting(user, window, 3600)
    with open(pid_file) as file:
        pid = int(file.read())
    user.x.wait_until(lambda: not os.path.exists(f"/proc/{pid}") or
                      open(f"/proc/{pid}/stat").read().split()[2] == "Z",
                      "the hanging reader outlived the program")
