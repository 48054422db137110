"""Stored window positions under a real window manager, whose frame lies around the window:
a lone "Left" or "Top" keeps the window manager's own choice for the other edge, and whatever
is stored, the frame's title bar ends up on the screen, where the user can take hold of it.
Positions are those of the client area, as the program saves them."""

from dataclasses import dataclass
from typing import Callable, Optional

from settings_text import expect_values, sections
from velt_user import VeltUser
from xsession import E2EFailure

SCREEN_WIDTH, SCREEN_HEIGHT = 1024, 768
# The calculator's settings alone: no about box, and no stored position.
VELT_ONLY = "[Velt]\nLockButton=0\n"


def close_with_ctrl_q(user: VeltUser, window):
    user.x.key(window, "ctrl+q")
    user.expect_clean_exit(closing=[window])


def saved_position(user: VeltUser):
    text = user.program.settings_text()
    main = next((dict(keys) for name, keys in sections(text) if name == "Main"), {})
    return main, text


def unplaced_position(user: VeltUser):
    """Where the window manager puts the window of its own accord (openbox: the middle of the
    free screen)."""
    user.program.write_settings(VELT_ONLY)
    user.start()
    window = user.main_window()
    left, top, _, _ = user.x.geometry(window)
    close_with_ctrl_q(user, window)
    return left, top


def start_and_wait_for(user: VeltUser, stored, expected: Callable, what):
    """Starts from `stored` and waits until the window stands where `expected(client, frame)`
    says; returns the window and its client and frame geometry."""
    user.program.write_settings(VELT_ONLY + "[Main]\n" + stored)
    user.start()
    window = user.main_window()
    seen = {}

    def placed():
        seen["client"] = user.x.geometry(window)
        seen["frame"] = user.x.frame_geometry(window)
        return expected(seen["client"], seen["frame"])

    user.x.wait_until(placed, lambda: f"{what}: the client area stands at {seen.get('client')}, "
                                      f"the frame at {seen.get('frame')}")
    return window, seen["client"], seen["frame"]


def title_bar_on_screen(frame, client):
    """The frame's title bar (above the client area) wholly on the screen."""
    left, top, width, _ = frame
    bar = client[1] - top
    return bar > 0 and left >= 0 and top >= 0 and left + width <= SCREEN_WIDTH \
        and top + bar <= SCREEN_HEIGHT


def expect_saved_where_shown(user: VeltUser, client):
    main, text = saved_position(user)
    expect_values(main, {"Left": str(client[0]), "Top": str(client[1])}, "Main", text)


@dataclass(frozen=True)
class LoneEdge:
    stored: str
    left: Optional[int]
    top: Optional[int]


def lone_edge(edge: LoneEdge):
    def run(user: VeltUser):
        chosen_left, chosen_top = unplaced_position(user)
        want = (chosen_left if edge.left is None else edge.left,
                chosen_top if edge.top is None else edge.top)
        window, client, frame = start_and_wait_for(
            user, edge.stored, lambda c, f: (c[0], c[1]) == want,
            f"{edge.stored.strip()} with the window manager's choice at "
            f"{chosen_left}, {chosen_top}: expected the client area at {want}")
        if not title_bar_on_screen(frame, client):
            raise E2EFailure(f"the title bar is off the screen: frame {frame}")
        user.screenshot("placed")
        close_with_ctrl_q(user, window)
        expect_saved_where_shown(user, client)
    return run


def reachable_frame(stored, frame_corner=None):
    """The stored position puts the title bar off the screen: the frame comes onto the screen,
    at `frame_corner` where the smallest move gives a known place."""
    def run(user: VeltUser):
        def expected(client, frame):
            if frame_corner is not None and (frame[0], frame[1]) != frame_corner:
                return False
            return title_bar_on_screen(frame, client)

        window, client, frame = start_and_wait_for(
            user, stored, expected,
            f"{stored.strip()!r}: expected the title bar on the screen"
            + (f" with the frame at {frame_corner}" if frame_corner else ""))
        user.screenshot("placed")
        close_with_ctrl_q(user, window)
        expect_saved_where_shown(user, client)
    return run


POSITION_SCENARIOS = {
    "position-lone-left": lone_edge(LoneEdge("Left=300\n", 300, None)),
    "position-lone-top": lone_edge(LoneEdge("Top=300\n", None, 300)),
    "position-title-bar-above-screen": reachable_frame("Left=0\nTop=0\n", frame_corner=(0, 0)),
    "position-huge-numbers": reachable_frame("Left=2147483647\nTop=2147483647\n"),
    "position-lone-huge-left": reachable_frame("Left=0x7FFFFFFF\n"),
}
