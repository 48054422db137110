#!/usr/bin/python3
"""Screens of two builds of vantor-velt, compared pixel for pixel.

    bench/compare_screens.py BEFORE AFTER OUTDIR

Runs each executable in the same kind of X session (Xvfb and openbox) through the same scenes:
the about box of a first start, the main window, the File menu, an open audio list, the options
panel and slim mode, with the window at a fixed place and the pointer parked in a corner. Saves
each scene of each build in OUTDIR and prints, per scene, how many pixels differ; a scene that
differs also leaves OUTDIR/<scene>-diff.png. Exits with 1 when any scene differs.

Meant for changes that must not alter what a user sees, such as start-up work moved or removed.
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from velt_program import VeltProgram  # noqa: E402
from velt_user import AUDIO, VeltUser, section_top  # noqa: E402
from xsession import XSession  # noqa: E402

PLACED = "[Main]\nLeft=120\nTop=140\n"
SLIM = "[Main]\nSlim=1\nLeft=120\nTop=140\n"
# The middle of the options panel's OK button, in the client area.
OK_BUTTON_AT = (257 + 37, section_top(AUDIO) + 168 + 12)
# Time for the last paint after an input to reach the screen.
SETTLE_S = 1.0


def shoot(session, user, label):
    session.run("mousemove", "--sync", "1023", "767")
    time.sleep(SETTLE_S)
    return user.screenshot(label)


def run_scenes(binary, out_dir, name):
    shots = {}
    with tempfile.TemporaryDirectory() as work, XSession(work) as session:
        folder = os.path.join(work, "program")
        os.mkdir(folder)
        program = VeltProgram(binary, folder)
        user = VeltUser(session, program, out_dir, None, name)

        # A first start: the about box alone, then the main window behind it is closed again.
        user.start()
        user.dismiss_about_box()
        shots["about"] = os.path.join(out_dir, f"{name}-about.png")
        session.key(user.main_window(), "ctrl+q")
        program.wait_for_exit()

        program.write_settings(PLACED)
        user.start()
        window = user.main_window()
        shots["main"] = shoot(session, user, "main")
        menu = user.open_file_menu(window)
        time.sleep(SETTLE_S)
        shots["file-menu"] = user.screenshot("file-menu")
        user.click_menu_item(menu, 0)
        shots["options"] = shoot(session, user, "options")
        session.click(window, *OK_BUTTON_AT)  # back to the calculator
        session.click(window, 60, section_top(AUDIO) + 36)
        session.wait_for_popup_menu()
        time.sleep(SETTLE_S)
        shots["audio-list"] = user.screenshot("audio-list")
        session.key(window, "Escape")
        session.key(window, "ctrl+q")
        program.wait_for_exit()

        program.write_settings(SLIM)
        user.start()
        window = user.main_window()
        shots["slim"] = shoot(session, user, "slim")
        session.key(window, "ctrl+q")
        program.wait_for_exit()
    return shots


def differing_pixels(a, b, diff):
    result = subprocess.run(["compare", "-metric", "AE", a, b, diff], capture_output=True,
                            text=True)
    return int(float(result.stderr.split()[0]))


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    before, after, out_dir = (os.path.abspath(p) for p in sys.argv[1:])
    os.makedirs(out_dir, exist_ok=True)
    first = run_scenes(before, out_dir, "before")
    second = run_scenes(after, out_dir, "after")
    changed = 0
    for scene in first:
        diff = os.path.join(out_dir, f"{scene}-diff.png")
        pixels = differing_pixels(first[scene], second[scene], diff)
        if pixels:
            changed += 1
        else:
            os.remove(diff)
        print(f"{scene:12} {pixels:8} pixels differ")
    sys.exit(1 if changed else 0)


if __name__ == "__main__":
    main()
