"""Scenarios of the Windows program only: what its first start shows of the version resource."""

import time

from scenarios import close_with_ctrl_q
from settings_text import VELT_DEFAULTS, expect_both_sections
from velt_user import ABOUT_TITLE, VeltUser
from scenario_registry import scenario_registry

SCENARIOS, scenario = scenario_registry()

# The middle of the Version tab in the about box's client area.
VERSION_TAB = (300, 21)


@scenario("first-start")
def first_start(user: VeltUser):
    """The about box first, alone; its version page, read through the system's version API, is
    kept as a screenshot; then the main window, and both sections beside the .exe at Ctrl+Q."""
    user.start()
    about = user.x.wait_for_window(ABOUT_TITLE, app=user.program.process)
    user.x.activate(about)
    user.screenshot("about")
    # The Version page, by its tab: the second of the three above the pages.
    user.x.click(about, VERSION_TAB[0], VERSION_TAB[1])
    time.sleep(0.5)
    user.screenshot("about-version")
    user.x.key(about, "Return")
    window = user.main_window()
    user.screenshot("main-normal")
    close_with_ctrl_q(user, window)
    expect_both_sections(user.program.settings_text(), velt=VELT_DEFAULTS,
                         main={"Slim": "0", "StayOnTop": "0"})
