"""The end-to-end scenarios: each starts the real program, uses it, closes it, and judges what
it wrote. A scenario takes a VeltUser and raises E2EFailure on anything wrong."""

import os
import time

from settings_bytes import expect_foreign_lines_kept, expect_program_keys
from settings_text import VELT_DEFAULTS, expect_both_sections, expect_values, expect_written_over
from velt_program import SETTINGS_NAME
from velt_user import MENU_BAR_HEIGHT, STATUS_BAR_HEIGHT, VIDEO, VeltUser
from xsession import E2EFailure
from scenario_registry import scenario_registry

SCENARIOS, scenario = scenario_registry()



def close_with_ctrl_q(user: VeltUser, window):
    user.x.key(window, "ctrl+q")
    user.expect_clean_exit(closing=[window])


# --- first and second start ---------------------------------------------------------------

def first_run(user: VeltUser):
    """No settings file: the about dialog comes alone and first, then the main window."""
    user.start()
    user.dismiss_about_box()
    window = user.main_window()
    user.screenshot("main-normal")
    close_with_ctrl_q(user, window)
    return expect_both_sections(user.program.settings_text(), velt=VELT_DEFAULTS,
                                main={"Slim": "0", "StayOnTop": "0"})


@scenario("first-start")
def first_start(user: VeltUser):
    first_run(user)


@scenario("second-start")
def second_start(user: VeltUser):
    """The file of the first run: no about dialog, and every value comes back as it was."""
    _, first_main = first_run(user)
    first_text = user.program.settings_text()
    user.start()
    window = user.main_window()
    # Looked at for a moment, as a person would, so the window manager's frame is in place
    # when the position is saved.
    time.sleep(0.3)
    close_with_ctrl_q(user, window)
    expect_both_sections(user.program.settings_text(), velt=VELT_DEFAULTS, main=first_main)
    if user.program.settings_text() != first_text:
        raise E2EFailure(f"the second run changed the file:\n{first_text}\n---\n"
                         f"{user.program.settings_text()}")


# --- a saved lock is in force before the window shows -------------------------------------

def locked_start(user: VeltUser, settings, expected):
    user.program.write_settings(settings)
    user.start()
    window = user.main_window()
    user.screenshot("restored")
    close_with_ctrl_q(user, window)
    expect_written_over(settings, user.program.settings_text(), velt=expected)


# Muted audio and 1.5 Mbps of video: 1.5 * 1048576 / 8 bytes a second, 0.1875 MB.
@scenario("lock-file-size")
def lock_file_size(user: VeltUser):
    locked_start(user, "[Velt]\nAudioStreams=0\nVideoBitrate=15000\nLength=3600\n"
                       "FileSize=4096\nLockButton=3\n",
                 {"FileSize": "675", "VideoBitrate": "15000", "Length": "3600",
                  "LockButton": "3"})


@scenario("lock-length")
def lock_length(user: VeltUser):
    # 1012 MB / 0.1875 MB/s = 5397.33 s, rounded to whole seconds.
    locked_start(user, "[Velt]\nAudioStreams=0\nVideoBitrate=15000\nLength=3600\n"
                       "FileSize=1012\nLockButton=2\n",
                 {"Length": "5397", "VideoBitrate": "15000", "FileSize": "1012",
                  "LockButton": "2"})


@scenario("lock-video-bitrate")
def lock_video_bitrate(user: VeltUser):
    # 675 MB in 1800 s with 384 kbps of MPEG audio: 3 Mbps in all, 2.625 Mbps of video.
    locked_start(user, "[Velt]\nAudioStreams=1\nVideoBitrate=15000\nLength=1800\n"
                       "FileSize=675\nLockButton=1\n",
                 {"VideoBitrate": "26250", "Length": "1800", "FileSize": "675",
                  "LockButton": "1"})


# --- input reaches the saved state ---------------------------------------------------------

# 5 Mbps, the middle of the video slider's range 0 to 9.9999 Mbps.
HALF_RANGE = "[Velt]\nVideoBitrate=50000\n"

@scenario("video-slider-keys")
def video_slider_keys(user: VeltUser):
    """A press on the slider's handle focuses it without moving it; each Right adds 0.01 Mbps."""
    user.program.write_settings(HALF_RANGE)
    user.start()
    window = user.main_window()
    user.click_slider_middle(window, VIDEO)
    user.x.key(window, "Right", "Right", "Right")
    user.screenshot("moved")
    close_with_ctrl_q(user, window)
    expect_written_over(HALF_RANGE, user.program.settings_text(), velt={"VideoBitrate": "50300"})


@scenario("video-field-typing")
def video_field_typing(user: VeltUser):
    user.program.write_settings(HALF_RANGE)
    user.start()
    window = user.main_window()
    user.click_editor(window, VIDEO)
    # The field is full (six characters): select its text, which typing then replaces.
    user.x.key(window, "End", "shift+Home")
    user.x.type_text(window, "2.5000")
    user.x.key(window, "Tab")
    user.screenshot("typed")
    close_with_ctrl_q(user, window)
    expect_written_over(HALF_RANGE, user.program.settings_text(), velt={"VideoBitrate": "25000"})


# --- every way of closing saves both sections -----------------------------------------------

# Only one key: both sections complete afterwards prove that both were written at shutdown.
PARTIAL_SETTINGS = "[Velt]\nVideoBitrate=20000\n"


def close_route(close, slim=False):
    def run(user: VeltUser):
        user.program.write_settings(PARTIAL_SETTINGS)
        user.start()
        window = user.main_window()
        close(user, window)
        user.expect_clean_exit(closing=[window])
        expect_written_over(PARTIAL_SETTINGS, user.program.settings_text(),
                            velt={"VideoBitrate": "20000"},
                            main={"Slim": "1" if slim else "0", "StayOnTop": "0"})
    return run


def exit_from_file_menu(user, window):
    menu = user.open_file_menu(window)
    user.screenshot("file-menu")
    user.click_menu_item(menu, -1)


def exit_from_popup_menu(user, window):
    menu = user.open_popup_menu(window)
    user.screenshot("popup-menu")
    user.click_menu_item(menu, -1)


def close_by_alt_f4(user, window):
    # Held the way a hand holds it: Alt down first, F4 pressed while it is down.
    user.x.activate(window)
    user.x.run("keydown", "alt", "sleep", "0.1", "key", "F4", "sleep", "0.1", "keyup", "alt")


def close_by_frame_close_box(user, window):
    user.click_frame_close_box(window)


def close_by_slim_close_image(user, window):
    """File > Slim, then the close image at the right end of the title strip."""
    _, _, width, normal_height = user.x.geometry(window)
    user.click_menu_item(user.open_file_menu(window), 1)
    slim_height = normal_height - MENU_BAR_HEIGHT - STATUS_BAR_HEIGHT
    user.x.wait_until(lambda: user.x.geometry(window)[3] == slim_height,
                      lambda: f"slim mode did not shrink the window from {normal_height} to "
                              f"{slim_height} px: it is {user.x.geometry(window)[3]} px")
    if user.x.geometry(window)[2] != width:
        raise E2EFailure(f"slim mode changed the width: {user.x.geometry(window)[2]} px")
    user.screenshot("main-slim")
    user.click_close_image(window)


SCENARIOS["close-ctrl-q"] = close_route(lambda user, window: user.x.key(window, "ctrl+q"))
SCENARIOS["close-file-menu-exit"] = close_route(exit_from_file_menu)
SCENARIOS["close-popup-menu-exit"] = close_route(exit_from_popup_menu)
SCENARIOS["close-alt-f4"] = close_route(close_by_alt_f4)
SCENARIOS["close-frame-close-box"] = close_route(close_by_frame_close_box)
SCENARIOS["close-slim-close-image"] = close_route(close_by_slim_close_image, slim=True)


# --- a folder without write access ----------------------------------------------------------

CONFIG_PATH = os.path.join(".config", "vantor-velt", "vantor-velt.ini")
NOBODY = 65534


def without_folder_access(user: VeltUser, home_writable):
    """Start options under which the program cannot write its own folder: root's test runs it
    as "nobody" in a folder that root owns, anyone else takes away their own write access.
    HOME is a fresh folder, writable or not; XDG_CONFIG_HOME is empty, so ~/.config counts.
    Returns the options and HOME."""
    folder = user.program.folder
    home = os.path.join(user.work_dir, "home")
    os.makedirs(home, mode=0o755)
    env = {"HOME": home, "XDG_CONFIG_HOME": ""}
    if os.geteuid() == 0:
        if home_writable:
            os.chown(home, NOBODY, NOBODY)
        for path in (user.work_dir, folder):
            os.chmod(path, 0o755)
        runtime = os.path.join(user.work_dir, "runtime")
        os.makedirs(runtime, mode=0o700)
        os.chown(runtime, NOBODY, NOBODY)
        env["XDG_RUNTIME_DIR"] = runtime
        return {"user": NOBODY, "group": NOBODY, "extra_groups": [], "env": env}, home
    os.chmod(folder, 0o555)
    if not home_writable:
        os.chmod(home, 0o555)
    return {"env": env}, home


def expect_nothing_beside_program(user: VeltUser):
    if os.path.exists(user.program.settings_path):
        raise E2EFailure("a settings file was written into the folder without write access")


@scenario("unwritable-folder")
def unwritable_folder(user: VeltUser):
    """The program's folder is read-only for the user: the settings go to
    ~/.config/vantor-velt/vantor-velt.ini, made for the user alone, without any box; the next
    start reads them from there and shows no about dialog."""
    options, home = without_folder_access(user, home_writable=True)
    settings = os.path.join(home, CONFIG_PATH)
    user.start(**options)
    user.dismiss_about_box()
    close_with_ctrl_q(user, user.main_window())
    expect_nothing_beside_program(user)
    if not os.path.isfile(settings):
        raise E2EFailure(f"no settings file {settings}")
    mode = os.stat(os.path.dirname(settings)).st_mode & 0o777
    if mode != 0o700:
        raise E2EFailure(f"the settings folder has mode {mode:o}, expected 700")
    with open(settings) as file:
        first_text = file.read()
    expect_both_sections(first_text, velt=VELT_DEFAULTS)

    user.start(**options)
    close_with_ctrl_q(user, user.main_window())
    with open(settings) as file:
        if file.read() != first_text:
            raise E2EFailure("the second start did not read back what the first one wrote")


@scenario("unwritable-folder-and-home")
def unwritable_folder_and_home(user: VeltUser):
    """Neither the program's folder nor ~/.config can be written: both sections fail, one box
    for "Velt", then one for "Main", each reading "Unable to write to <path>." with the path
    in ~/.config (see the screenshots); then a clean exit, and nothing written anywhere."""
    options, home = without_folder_access(user, home_writable=False)
    user.start(**options)
    user.dismiss_about_box()
    window = user.main_window()
    user.x.key(window, "ctrl+q")
    seen = [window]
    for section in ("Velt", "Main"):
        box = user.wait_for_error_box(seen)
        user.screenshot(f"error-{section}")
        user.x.key(box, "Return")
        seen.append(box)
    user.expect_clean_exit(closing=seen)
    expect_nothing_beside_program(user)
    if os.listdir(home):
        raise E2EFailure(f"something was written into the read-only home: {os.listdir(home)}")


READ_ONLY_FOLDER_FILE = ("; the folder is read-only, this file is not\n"
                         "[Velt]\n"
                         "VideoBitrate=0x4E20\n"
                         "Mine=keep me\n"
                         "\n"
                         "[Main]\n"
                         "Slim=0x0\n")


@scenario("read-only-folder")
def read_only_folder(user: VeltUser):
    """A writable settings file in a folder that takes no new file: no error box, the values are
    saved by writing the file in place, which keeps its permissions, owner and inode, and nothing
    else appears in the folder."""
    folder = user.program.folder
    user.program.write_settings(READ_ONLY_FOLDER_FILE)
    path = user.program.settings_path
    os.chmod(path, 0o640)
    options, _ = without_folder_access(user, home_writable=True)
    if os.geteuid() == 0:
        os.chown(path, NOBODY, NOBODY)
    before = os.stat(path)
    try:
        user.start(**options)
        window = user.main_window()
        close_with_ctrl_q(user, window)
    finally:
        os.chmod(folder, 0o755)
    written = user.program.settings_bytes()
    expect_foreign_lines_kept(READ_ONLY_FOLDER_FILE.encode("ascii"), written)
    expect_program_keys(written, velt={"VideoBitrate": "20000"}, main={"Slim": "0"})
    after = os.stat(path)
    if (after.st_ino, after.st_mode, after.st_uid) != (before.st_ino, before.st_mode, before.st_uid):
        raise E2EFailure(f"the file was replaced or changed hands: inode, mode and owner "
                         f"{before.st_ino}, {oct(before.st_mode)}, {before.st_uid} became "
                         f"{after.st_ino}, {oct(after.st_mode)}, {after.st_uid}")
    strays = sorted(set(os.listdir(folder)) - {SETTINGS_NAME, os.path.basename(user.program.executable)})
    if strays:
        raise E2EFailure(f"files appeared beside the settings: {strays}")


# --- a file edited by hand -------------------------------------------------------------------

HAND_EDITED = ("; tuned by hand\n"
               "[Velt]\n"
               "AudioStreams=0\n"
               "Comment=keep me = as I am\n"
               "Length= 1800\n"
               "VideoBitrate=15000\n"
               "LockButton=3\n"
               "\n"
               "[Main]\n"
               "Slim=2\n"
               "Left=100\n"
               "Top=80\n")


@scenario("hand-edited-file")
def hand_edited_file(user: VeltUser):
    """Foreign lines survive, odd values are read leniently and written back plainly; the
    program starts slim ("Slim=2") and Ctrl+Q still closes it without the menu bar."""
    user.program.write_settings(HAND_EDITED)
    user.start()
    window = user.main_window()
    user.screenshot("slim-start")
    close_with_ctrl_q(user, window)
    text = user.program.settings_text()
    lines = text.splitlines()
    if lines[0] != "; tuned by hand":
        raise E2EFailure(f"the comment line is gone or changed:\n{text}")
    if lines.count("Comment=keep me = as I am") != 1:
        raise E2EFailure(f"the foreign key did not survive byte for byte:\n{text}")
    # Keys found keep their places (the foreign one among them); missing ones follow at the
    # end of their section.
    velt, main = expect_written_over(HAND_EDITED, text)
    # 1.5 Mbps for 1800 s is 337.5 MB, cut to whole MB.
    expect_values(velt, {"Length": "1800", "FileSize": "337", "AudioStreams": "0"}, "Velt", text)
    expect_values(main, {"Slim": "1", "StayOnTop": "0", "Left": "100", "Top": "80"}, "Main",
                  text)

