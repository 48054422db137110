"""Scenarios of the Windows program only: what its first start shows of the version resource,
and the end of a session, which Windows announces with messages rather than signals."""

import os
import subprocess
import time

from scenarios import close_with_ctrl_q
from session_scenarios import HALF_RANGE, MOVED, move_video
from settings_text import VELT_DEFAULTS, expect_both_sections, expect_written_over
from velt_user import ABOUT_TITLE, MAIN_TITLE, VeltUser
from xsession import E2EFailure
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


def send_end_session_message(user: VeltUser, which):
    """Sends the program's main window WM_QUERYENDSESSION ("query") or WM_ENDSESSION with FALSE
    ("cancel") and waits for it to be handled, as Windows does; the helper's output."""
    env = dict(user.x.env(WINEPREFIX=user.program.wine_prefix), WINEDEBUG="-all")
    result = subprocess.run(["wine", os.environ["VELT_END_SESSION_MESSAGE"], MAIN_TITLE, which],
                            env=env, capture_output=True, text=True, timeout=60)
    if result.returncode != 0:
        raise E2EFailure(f"sending {which} failed ({result.returncode}): {result.stderr.strip()}")
    return result.stdout.strip()


@scenario("session-end-query")
def session_end_query(user: VeltUser):
    """Windows may end the program as soon as it has answered the end-of-session query: by then
    the moved slider is in the settings file. The query leaves the window alone, so a shutdown
    that is cancelled leaves the program running, and it closes and saves as usual later."""
    window = move_video(user)
    if send_end_session_message(user, "query") != "1":
        raise E2EFailure("the program refused the end of the session")
    # Read at once: Windows could have ended the process by now.
    expect_written_over(HALF_RANGE, user.program.settings_text(), velt=MOVED,
                        main={"Slim": "0", "StayOnTop": "0"})
    send_end_session_message(user, "cancel")
    time.sleep(1.0)
    if user.program.process.poll() is not None:
        raise E2EFailure(f"the program ended (status {user.program.process.returncode}) though "
                         "the session went on")
    user.x.wait_for_window(MAIN_TITLE, app=user.program.process)
    user.x.key(window, "Right")
    close_with_ctrl_q(user, window)
    expect_written_over(HALF_RANGE, user.program.settings_text(), velt={"VideoBitrate": "50400"},
                        main={"Slim": "0", "StayOnTop": "0"})
