"""A Wayland session (weston): through XWayland when it offers one, natively when it does not."""

import os
import signal

from desktop_bus import DesktopBus
from screen_reader import ScreenReader
from settings_text import expect_written_over
from velt_user import MAIN_TITLE, VeltUser
from weston import Weston
from xsession import E2EFailure
from scenario_registry import scenario_registry

WAYLAND_SCENARIOS, scenario = scenario_registry()

# Stay-on-top stored, with a value of the calculator's that must survive the session.
ON_TOP = "[Velt]\nVideoBitrate=20000\n[Main]\nStayOnTop=1\n"
# A place from an X session; a Wayland client is never told where its window is.
ON_TOP_PLACED = ON_TOP + "Left=300\nTop=200\n"



def loaded_plugin(user: VeltUser):
    """The window-system plugin the running program has loaded: "xcb" or "wayland"."""
    with open(f"/proc/{user.program.process.pid}/maps") as maps:
        text = maps.read()
    found = [name for name in ("xcb", "wayland") if f"/platforms/libq{name}" in text]
    if len(found) != 1:
        raise E2EFailure(f"the program has loaded the platform plugins {found}")
    return found[0]


def expect_saved(user: VeltUser, status, settings=ON_TOP, **main):
    """A clean end with the settings written back whole: the stay-on-top choice is kept in any
    session, also where it cannot be shown."""
    if status != 0:
        raise E2EFailure(f"the program ended with status {status}")
    expect_written_over(settings, user.program.settings_text(), velt={"VideoBitrate": "20000"},
                        main={"StayOnTop": "1", "Slim": "0", **main})


def full_allocation_stacks():
    """ASAN_OPTIONS with whole allocation stacks, for a program built with AddressSanitizer.

    On native Wayland Qt draws window frames only with its EGL client buffer integration, which
    loads Mesa's driver; the driver keeps a block for the life of the process and is unloaded
    again before the leak check. Its frames then belong to no module, and the default unwinder
    stops in them: only the whole stack reaches Mesa's EGL library, which
    tests/sanitizers/lsan.supp names as the block's owner."""
    options = [os.environ.get("ASAN_OPTIONS"), "fast_unwind_on_malloc=0"]
    return {"ASAN_OPTIONS": ":".join(o for o in options if o)}


def shown_natively(user: VeltUser, bus, session_env, arguments=()):
    """Starts the program in `session_env` with a screen reader listening; returns the reader
    and the main window's accessible once it shows as a Wayland client. (A Wayland window is
    invisible to X tools: the accessibility bus is how a test sees it.)"""
    reader = ScreenReader(bus)
    user.start(arguments=list(arguments),
               env={**session_env, **bus.env(), **full_allocation_stacks(),
                    "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
    app = reader.application(user.program.process.pid)
    reader.wait_until(lambda: "showing" in reader.find(app, "frame", MAIN_TITLE).states,
                      "the main window is not shown")
    if loaded_plugin(user) != "wayland":
        raise E2EFailure("the program did not run natively on Wayland")
    return reader, reader.find(app, "frame", MAIN_TITLE)


@scenario("wayland-through-xwayland")
def wayland_through_xwayland(user: VeltUser):
    """With XWayland there, the program is an X window on its display, asks to stay on top as
    stored, and Ctrl+Q typed on the desktop's keyboard saves its settings."""
    from wm_state_requests import AboveRequests
    user.program.write_settings(ON_TOP)
    with Weston(user.x, user.work_dir) as weston:
        with AboveRequests(weston.xwayland_display) as requests:
            user.start(env=weston.env())
            window = user.x.wait_until(
                lambda: weston.xdotool("search", "--onlyvisible", "--name",
                                       f"^{MAIN_TITLE}$").split(),
                f"no X window {MAIN_TITLE!r} on XWayland's display "
                f"{weston.xwayland_display}")[0]
            if loaded_plugin(user) != "xcb":
                raise E2EFailure("the program did not run through XWayland")
            user.x.wait_until(lambda: int(window) in requests.asked(),
                              f"window {window} never asked for _NET_WM_STATE_ABOVE; windows "
                              f"that did: {requests.asked()}")
            user.screenshot("xwayland")
            weston.type_keys("ctrl+q")
            status = user.program.wait_for_exit()
    expect_saved(user, status)


@scenario("wayland-native")
def wayland_native(user: VeltUser):
    """Without an X server the program runs on Wayland itself: its window shows, Stay On Top is
    greyed (the compositor would ignore it), and a logout's SIGTERM saves as a close does, the
    stored stay-on-top choice and window position kept for the next X session."""
    user.program.write_settings(ON_TOP_PLACED)
    with Weston(user.x, user.work_dir) as weston, DesktopBus(user.work_dir) as bus:
        reader, frame = shown_natively(user, bus, weston.env(with_x=False))
        file_menu = reader.find(frame.accessible, "menu item", "File")
        stay = [n for n in reader.walk(file_menu.accessible) if n.name == "Stay On Top"]
        if len(stay) != 1 or "enabled" in stay[0].states or "checked" in stay[0].states:
            raise E2EFailure(f"Stay On Top should be greyed and unchecked: {stay}")
        slim = [n for n in reader.walk(file_menu.accessible) if n.name == "Slim"]
        if len(slim) != 1 or "enabled" not in slim[0].states:
            raise E2EFailure(f"Slim should stay usable: {slim}")
        user.screenshot("native")
        user.program.process.send_signal(signal.SIGTERM)
        status = user.program.wait_for_exit()
    expect_saved(user, status, ON_TOP_PLACED, Left="300", Top="200")


@scenario("wayland-user-choice")
def wayland_user_choice(user: VeltUser):
    """QT_QPA_PLATFORM=wayland wins over XWayland: the program runs natively, and Ctrl+Q typed on
    the desktop's keyboard closes and saves it as anywhere else."""
    user.program.write_settings(ON_TOP)
    with Weston(user.x, user.work_dir) as weston, DesktopBus(user.work_dir) as bus:
        shown_natively(user, bus, {**weston.env(), "QT_QPA_PLATFORM": "wayland"})
        weston.type_keys("ctrl+q")
        status = user.program.wait_for_exit()
    expect_saved(user, status)


@scenario("wayland-video-set")
def wayland_video_set(user: VeltUser):
    """Natively on Wayland, a folder named on the command line is read as one set: its total
    is the length saved."""
    from video_file_scenarios import SETTINGS, beside_program
    from video_set_scenarios import SEASON, SEASON_SECONDS, make_season, wait_for_answers
    beside_program(user)
    folder, _ = make_season(user)
    user.program.write_settings(SETTINGS)
    with Weston(user.x, user.work_dir) as weston, DesktopBus(user.work_dir) as bus:
        shown_natively(user, bus, weston.env(with_x=False), [folder])
        wait_for_answers(user, len(SEASON))
        weston.type_keys("ctrl+q")
        status = user.program.wait_for_exit()
    if status != 0:
        raise E2EFailure(f"the program ended with status {status}")
    expect_written_over(SETTINGS, user.program.settings_text(),
                        velt={"Length": str(SEASON_SECONDS)})
