"""The end of a desktop session: the signals that end the program at a logout or shutdown, and
the X server going away. Each must leave the settings as a close of the window does."""

import os
import signal
import time

from damaged_scenarios import wait_for_start_box
from file_writes import FileWrites
from scenarios import CONFIG_PATH, expect_nothing_beside_program, without_folder_access
from settings_text import expect_written_over
from velt_user import MAIN_TITLE, VIDEO, VeltUser
from xsession import E2EFailure
from scenario_registry import scenario_registry

SESSION_SCENARIOS, scenario = scenario_registry()

# 5 Mbps, the middle of the video slider; three Right presses make it 5.03 Mbps.
HALF_RANGE = "[Velt]\nVideoBitrate=50000\n"
MOVED = {"VideoBitrate": "50300"}


def move_video(user: VeltUser):
    """Starts the program on HALF_RANGE and moves the video slider; returns the main window."""
    user.program.write_settings(HALF_RANGE)
    user.start()
    window = user.main_window()
    # The pointer may still rest where the last run's click left it, and a move to where it is
    # already is never reported: start from a corner.
    user.x.run("mousemove", "--sync", "0", "0")
    user.click_slider_middle(window, VIDEO)
    user.x.key(window, "Right", "Right", "Right")
    return window


def count_writes(user: VeltUser, end):
    """Runs move_video, ends the program with `end(user, window)`, expects a clean exit with
    the moved value saved, and returns how often the settings file was written meanwhile."""
    with FileWrites(user.program.settings_path) as writes:
        window = move_video(user)
        writes.take()
        before = writes.count
        end(user, window)
        user.expect_clean_exit(closing=[window])
        written = writes.take() - before
    expect_written_over(HALF_RANGE, user.program.settings_text(), velt=MOVED,
                        main={"Slim": "0", "StayOnTop": "0"})
    return written


def signals_close_like_the_close_box(first, *more):
    """`first` closes the program as Ctrl+Q does; `more` signals, sent while it closes, change
    nothing: the file is written exactly as often as by Ctrl+Q."""
    def run(user: VeltUser):
        by_keys = count_writes(user, lambda u, w: u.x.key(w, "ctrl+q"))

        def send(u, _):
            u.program.process.send_signal(first)
            for number in more:
                time.sleep(0.01)
                u.program.process.send_signal(number)
        by_signal = count_writes(user, send)
        if by_keys == 0 or by_signal != by_keys:
            raise E2EFailure(f"the settings file was written {by_signal} times at the signal, "
                             f"{by_keys} times at Ctrl+Q")
    return run


SESSION_SCENARIOS["signal-sigterm"] = signals_close_like_the_close_box(signal.SIGTERM)
SESSION_SCENARIOS["signal-sighup"] = signals_close_like_the_close_box(signal.SIGHUP)
SESSION_SCENARIOS["signal-sigint"] = signals_close_like_the_close_box(signal.SIGINT)
SESSION_SCENARIOS["signal-repeated-while-closing"] = signals_close_like_the_close_box(
    signal.SIGTERM, signal.SIGTERM, signal.SIGHUP, signal.SIGINT, signal.SIGTERM)



@scenario("signal-in-about-box")
def signal_in_about_box(user: VeltUser):
    """A logout while the first-start about box is open: the box goes, the program ends
    cleanly, and nothing is written, since the calculator was never set up."""
    user.start()
    about = user.x.wait_for_window(r"About .*", app=user.program.process)
    user.program.process.send_signal(signal.SIGTERM)
    user.expect_clean_exit(closing=[about])
    if user.program.settings_exists():
        raise E2EFailure("a settings file was written though the start never finished:\n"
                         + user.program.settings_text())


def watch_for_main_window(user: VeltUser):
    """Waits for the program's end, failing should its main window ever show."""
    def ended():
        shown = [w for w in user.x.windows() if w.name == MAIN_TITLE]
        if shown:
            raise E2EFailure(f"the main window showed though the session had ended: {shown}")
        return user.program.process.poll() is not None
    user.x.wait_until(ended, "the program did not end within 10 s of the signal")
    if user.program.process.returncode != 0:
        raise E2EFailure(f"the program ended with status {user.program.process.returncode}")


@scenario("signal-before-window")
def signal_before_window(user: VeltUser):
    """SIGTERM that is already waiting when the program starts (blocked by whoever started it):
    the program sets up, never shows its window, and saves like a close."""
    user.program.write_settings(HALF_RANGE)
    user.start(blocked_signals=[signal.SIGTERM])
    user.program.process.send_signal(signal.SIGTERM)
    watch_for_main_window(user)
    expect_written_over(HALF_RANGE, user.program.settings_text(),
                        velt={"VideoBitrate": "50000"}, main={"Slim": "0", "StayOnTop": "0"})


@scenario("signal-before-first-start")
def signal_before_first_start(user: VeltUser):
    """The same on a first start: the about box is closed as soon as it opens, nothing is
    written, and the next start is a first start again."""
    user.start(blocked_signals=[signal.SIGTERM])
    user.program.process.send_signal(signal.SIGTERM)
    watch_for_main_window(user)
    if user.program.settings_exists():
        raise E2EFailure("a settings file was written though the start never finished:\n"
                         + user.program.settings_text())


@scenario("x-server-gone")
def x_server_gone(user: VeltUser):
    """The X server ends under the running program (the end of an X session): no crash, and
    the settings are saved, since the program still can."""
    move_video(user)
    user.x.stop_server()
    try:
        status = user.program.process.wait(timeout=10)
    except Exception:
        raise E2EFailure("the program outlived its X server by 10 s") from None
    if status < 0:
        raise E2EFailure(f"the program was ended by signal {signal.Signals(-status).name} "
                         "when its X server went away")
    expect_written_over(HALF_RANGE, user.program.settings_text(), velt=MOVED,
                        main={"Slim": "0", "StayOnTop": "0"})


@scenario("unusable-platform")
def unusable_platform(user: VeltUser):
    """A QT_QPA_PLATFORM that names no plugin is the user's choice too: the program ends at once
    with Qt's own message and a failure status, and writes nothing."""
    user.start(env={"QT_QPA_PLATFORM": "no-such-platform"})
    status = user.program.wait_for_exit()
    with open(user.program.log_path, errors="replace") as log:
        output = log.read()
    if status == 0:
        raise E2EFailure("the program ended with status 0 on a platform that does not exist")
    if 'Could not find the Qt platform plugin "no-such-platform"' not in output:
        raise E2EFailure(f"Qt's message is missing from the program's output:\n{output}")
    if user.program.settings_exists():
        raise E2EFailure("a settings file was written though the program never started")


@scenario("signal-in-start-error-box")
def signal_in_start_error_box(user: VeltUser):
    """A logout while the set-up shows an error box (a hand-edited file with no audio bitrate
    item): the box goes, no other box or window follows, and the file stays as it was."""
    damaged = "[Velt]\nAudioFormat=0\nAudioBitrate=10\nLockButton=3\n"
    user.program.write_settings(damaged)
    user.start()
    box = wait_for_start_box(user, seen=[])
    user.program.process.send_signal(signal.SIGTERM)
    user.x.wait_until(lambda: all(w.wid != box.wid for w in user.x.windows()),
                      "the error box stayed open at the signal")
    # Captioned like the main window: any window of that name from here on is one too many.
    watch_for_main_window(user)
    if user.program.settings_text() != damaged:
        raise E2EFailure("the settings file changed though the set-up never finished:\n"
                         + user.program.settings_text())


@scenario("x-server-gone-first-run")
def x_server_gone_first_run(user: VeltUser):
    """The same on a first run whose settings belong in ~/.config, whose folder is not there
    yet: the save at the X server's end makes it, and the next start is no first start."""
    options, home = without_folder_access(user, home_writable=True)
    settings = os.path.join(home, CONFIG_PATH)
    user.start(**options)
    user.dismiss_about_box()
    window = user.main_window()
    # The click pages the handle from the default 4.5 Mbps; the keys move it on.
    user.x.run("mousemove", "--sync", "0", "0")
    user.click_slider_middle(window, VIDEO)
    user.x.key(window, "Right", "Right", "Right")
    user.x.stop_server()
    try:
        user.program.process.wait(timeout=10)
    except Exception:
        raise E2EFailure("the program outlived its X server by 10 s") from None
    expect_nothing_beside_program(user)
    if not os.path.isfile(settings):
        raise E2EFailure(f"no settings file {settings} after the X server went away")
    with open(settings) as file:
        text = file.read()
    if "\nVideoBitrate=" not in text or "\nVideoBitrate=45000\n" in text or "[Main]\n" not in text:
        raise E2EFailure(f"the moved slider or the main window's section is missing:\n{text}")


def ignored_at_start(ignored):
    """Started with `ignored` ignored (nohup, a background job of a shell): that signal leaves
    the program running, and it still closes and saves as usual afterwards."""
    def run(user: VeltUser):
        user.program.write_settings(HALF_RANGE)
        user.start(ignored_signals=[ignored])
        window = user.main_window()
        user.program.process.send_signal(ignored)
        # Time for the event loop to close the window, had the signal reached it.
        time.sleep(1.0)
        if user.program.process.poll() is not None:
            raise E2EFailure(f"the program ended (status {user.program.process.returncode}) "
                             f"at {signal.Signals(ignored).name}, which was ignored at its start")
        user.x.wait_for_window(MAIN_TITLE, app=user.program.process)
        user.x.key(window, "ctrl+q")
        user.expect_clean_exit(closing=[window])
        expect_written_over(HALF_RANGE, user.program.settings_text(),
                            velt={"VideoBitrate": "50000"}, main={"Slim": "0", "StayOnTop": "0"})
    return run


SESSION_SCENARIOS["signal-sighup-ignored-at-start"] = ignored_at_start(signal.SIGHUP)
SESSION_SCENARIOS["signal-sigint-ignored-at-start"] = ignored_at_start(signal.SIGINT)


def signal_in_save_error_box(boxes_before_signal):
    """A logout while the save at the close shows its "Unable to write" box (neither the
    program's folder nor ~/.config can be written): the first `boxes_before_signal` - 1 boxes
    are answered, SIGTERM comes while the next one is open. The box goes, no other box or save
    follows, and the program ends cleanly."""
    def run(user: VeltUser):
        options, _ = without_folder_access(user, home_writable=False)
        user.start(**options)
        user.dismiss_about_box()
        window = user.main_window()
        user.x.key(window, "ctrl+q")
        seen = [window]
        for answered in range(boxes_before_signal):
            box = user.wait_for_error_box(seen)
            seen.append(box)
            if answered + 1 < boxes_before_signal:
                user.x.key(box, "Return")
        user.screenshot("box-at-signal")
        user.program.process.send_signal(signal.SIGTERM)
        user.expect_clean_exit(closing=seen)
        expect_nothing_beside_program(user)
    return run


SESSION_SCENARIOS["signal-in-first-save-error-box"] = signal_in_save_error_box(1)
SESSION_SCENARIOS["signal-in-second-save-error-box"] = signal_in_save_error_box(2)
