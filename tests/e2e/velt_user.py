"""What a user does with Vantor Velt on screen, in terms of the window's own layout.

Positions are relative to the top left of the main window's client area: the menu bar (24 px)
and the title strip (26 px) on top, then the four 50-px sections audio, video, length and
file size; slim mode hides the menu bar.
"""

import os
import re
import shutil

from xsession import WINDOW_TIMEOUT, E2EFailure

MAIN_TITLE = "Vantor Velt"
ABOUT_TITLE = r"About .*"
# The about dialog's title exactly, as the window manager shows it: nothing appended.
ABOUT_WM_NAME = "About "
BOX_TITLE = "Vantor Velt"
MENU_BAR_HEIGHT = 24
TITLE_STRIP_HEIGHT = 26
STATUS_BAR_HEIGHT = 19
SECTION_HEIGHT = 50
AUDIO, VIDEO, LENGTH, FILE_SIZE = range(4)
SLIDER_LEFT, SLIDER_TOP, SLIDER_WIDTH, SLIDER_HEIGHT = 30, 20, 193, 25
EDITOR_LEFT, EDITOR_HEIGHT = 230, 21
CLOSE_IMAGE_SIDE, CLOSE_IMAGE_MARGIN, CLOSE_IMAGE_TOP = 21, 5, 2
# Menu entries are 19 px high in this style; "File" holds Options, Slim, Stay On Top, Exit.
MENU_ITEM_PITCH = 19
FILE_MENU_AT = (18, MENU_BAR_HEIGHT // 2)


def section_top(section, slim=False):
    return (0 if slim else MENU_BAR_HEIGHT) + TITLE_STRIP_HEIGHT + SECTION_HEIGHT * section


def expect_wm_name(session, window, title):
    shown = session.wm_name(window)
    if shown != title:
        raise E2EFailure(f"the window manager shows the title {shown!r}, not {title!r}")


class VeltUser:
    """The person at the keyboard: drives one program run inside one X session."""

    def __init__(self, session, program, work_dir, screenshot_dir, name):
        self.x = session
        self.program = program
        self.work_dir = work_dir
        self.screenshot_dir = screenshot_dir
        self.name = name

    def start(self, **popen_options):
        return self.program.start(self.x, **popen_options)

    def main_window(self):
        """The main window, once it is the only window on screen."""
        window = self.x.wait_for_window(MAIN_TITLE, app=self.program.process)
        expect_wm_name(self.x, window, MAIN_TITLE)
        # Give the window manager its say (frame, focus) before anything is typed.
        self.x.activate(window)
        return window

    def dismiss_about_box(self):
        """The first-start about dialog: alone on screen, closed with Enter."""
        about = self.x.wait_for_window(ABOUT_TITLE, app=self.program.process)
        expect_wm_name(self.x, about, ABOUT_WM_NAME)
        others = [w for w in self.x.windows() if w.wid != about.wid]
        if others:
            raise E2EFailure(f"the about dialog is not alone on screen: {others}")
        self.screenshot("about")
        self.x.key(about, "Return")
        return about

    def screenshot(self, label):
        path = os.path.join(self.work_dir, f"{self.name}-{label}.png")
        self.x.screenshot(path)
        if self.screenshot_dir:
            os.makedirs(self.screenshot_dir, exist_ok=True)
            shutil.copy2(path, self.screenshot_dir)
        return path

    # --- menus ---------------------------------------------------------------------------

    def open_file_menu(self, window):
        self.x.activate(window)
        self.x.click(window, *FILE_MENU_AT)
        return self.x.wait_for_popup_menu()

    def open_popup_menu(self, window, slim=False):
        # A right click on the empty right end of the audio section.
        self.x.click(window, 330, section_top(AUDIO, slim) + 10, button=3)
        return self.x.wait_for_popup_menu()

    def click_menu_item(self, menu, index):
        """Clicks entry `index` of an open menu (counted from the top, -1 is the last)."""
        left, top, width, height = self.x.geometry(menu)
        y = top + height - MENU_ITEM_PITCH // 2 - 1 if index == -1 else \
            top + MENU_ITEM_PITCH * index + MENU_ITEM_PITCH // 2
        self.x.click_screen(left + width // 3, y)

    # --- the calculator ------------------------------------------------------------------

    def click_slider_middle(self, window, section):
        """Presses the middle of a slider: on its handle when the value is half its range."""
        top = section_top(section)
        self.x.click(window, SLIDER_LEFT + SLIDER_WIDTH // 2,
                     top + SLIDER_TOP + SLIDER_HEIGHT // 2)

    def click_editor(self, window, section):
        top = section_top(section)
        self.x.click(window, EDITOR_LEFT + 30, top + SLIDER_TOP + EDITOR_HEIGHT // 2)

    def click_close_image(self, window):
        _, _, width, _ = self.x.geometry(window)
        self.x.click(window, width - CLOSE_IMAGE_MARGIN - CLOSE_IMAGE_SIDE // 2,
                     CLOSE_IMAGE_TOP + CLOSE_IMAGE_SIDE // 2)

    def click_frame_close_box(self, window):
        """The close button that openbox draws at the right end of the frame's title bar."""
        left, top, width, _ = self.x.frame_geometry(window)
        self.x.click_screen(left + width - 11, top + 9)

    # --- the end -------------------------------------------------------------------------

    def wait_for_end(self, closing=()):
        """The exit status once the program ends; any window but the ones being closed fails."""
        closing = {w.wid for w in closing}

        def ended():
            strangers = [w for w in self.x.windows() if w.wid not in closing]
            if strangers:
                self.screenshot("unexpected")
                raise E2EFailure(f"unexpected {strangers} while the program should be ending")
            return self.program.process.poll() is not None

        self.x.wait_until(ended, f"the program did not end within {WINDOW_TIMEOUT:.0f} s of "
                                 "being closed")
        return self.program.process.returncode

    def expect_clean_exit(self, closing=()):
        status = self.wait_for_end(closing)
        if status != 0:
            raise E2EFailure(f"the program ended with status {status}")

    def wait_for_error_box(self, seen=()):
        """The next error box: a new window captioned with the program's title. (Its text is
        for the screenshot: Qt's boxes copy their text to the clipboard only on Windows.)"""
        seen = {w.wid for w in seen}
        return self.x.wait_until(
            lambda: self._only_new_box(seen),
            lambda: f"no error box {BOX_TITLE!r} within {WINDOW_TIMEOUT:.0f} s; visible: "
                    f"{self.x.windows()}")

    def _only_new_box(self, seen):
        windows = [w for w in self.x.windows() if w.wid not in seen]
        if self.program.process.poll() is not None:
            raise E2EFailure(f"the program ended (status {self.program.process.returncode}) "
                             "before its error box showed")
        for window in windows:
            if not re.fullmatch(BOX_TITLE, window.name):
                raise E2EFailure(f"unexpected {window} instead of an error box")
        return windows[0] if windows else None
