"""Settings files that were edited by hand or damaged, one scenario each: the program starts,
shows only the error boxes such a file calls for, closes with Ctrl+Q, writes its fifteen keys
back and keeps every other byte of the file where it was."""

import random
import string
import time
from dataclasses import dataclass, field
from typing import Callable, Optional

from settings_bytes import (BYTE_ORDER_MARK, SettingsBytes, describe, expect_foreign_lines_kept,
                            expect_program_keys, split_lines)
from settings_text import VELT_DEFAULTS
from velt_user import MAIN_TITLE, VeltUser
from xsession import WINDOW_TIMEOUT, E2EFailure

# A box that came too late to be seen before the window is checked would still be caught at
# shutdown; this settle time only makes the failure name the right moment.
SETTLE_TIME = 0.3
PLAIN_MAIN = {"Slim": "0", "StayOnTop": "0"}


@dataclass(frozen=True)
class DamagedFile:
    name: str
    content: bytes
    velt: dict                       # values expected in section Velt after shutdown
    main: dict = field(default_factory=lambda: dict(PLAIN_MAIN))
    start_boxes: int = 0             # error boxes shown at start, before the main window
    # A further check of the written file: (prepared bytes, written bytes) -> raises on a fault.
    check: Optional[Callable[[bytes, bytes], None]] = None


def lines(*text_lines, end="\n"):
    return "".join(line + end for line in text_lines).encode("ascii")


def expect_prefix_kept(before, after):
    """Bytes that the program cannot read as a section of its own stay exactly as they were:
    the new sections go after them."""
    if not after.startswith(before):
        at = next(i for i, (a, b) in enumerate(zip(before, after)) if a != b) \
            if len(after) >= len(before) else len(after)
        raise E2EFailure(f"the prepared bytes changed at offset {at}: {describe(after[at:])}")


def expect_crlf_only(_, after):
    bare = [line for line in split_lines(after) if line.endswith(b"\n")
            and not line.endswith(b"\r\n")]
    if bare or not after.endswith(b"\r\n"):
        raise E2EFailure(f"lines without a CR LF line end: {bare[:3]}: {describe(after)}")


def expect_starts_with(prefix):
    def check(_, after):
        if not after.startswith(prefix):
            raise E2EFailure(f"the file does not start with {prefix!r}: {describe(after)}")
    return check


def binary_garbage():
    """4 KiB of fixed random bytes with NUL, CR and LF among them and no line end at the end."""
    data = bytearray(random.Random(20240611).randbytes(4096))
    data[0:4] = b"\x00\xff\r\n"
    data[-1:] = b"\x00"
    return bytes(data)


def filler_lines(size, seed):
    """Foreign key lines of mixed letters, about `size` bytes in all."""
    rng = random.Random(seed)
    letters = (string.ascii_letters + string.digits + " ;=#[]").encode("ascii")
    out = bytearray()
    number = 0
    while len(out) < size:
        out += b"Note%d=" % number + bytes(rng.choices(letters, k=90)) + b"\n"
        number += 1
    return bytes(out)


TEN_MEGABYTES = (lines("; a file grown large", "[Velt]", "VideoBitrate=20000")
                 + filler_lines(10 * 1024 * 1024, seed=7)
                 + lines("Length=1800", "", "[Main]", "Slim=0"))
LONG_LINE = "Note=" + "".join(random.Random(3).choices(string.ascii_letters, k=100_000 - 5))

# Every Velt key at one end or the other of the 32-bit range.
EXTREMES = lines("[Velt]", "AudioStreams=-2147483648", "AudioFormat=2147483647",
                 "AudioBitrate=-2147483648", "VideoBitrate=2147483647", "V-MAX=-2147483648",
                 "Length=-2147483648", "L-MAX=2147483647", "FPS=2147483647",
                 "FileSize=2147483647", "S-MAX=-2147483648", "LockButton=-2147483648")

CASES = [
    DamagedFile("empty-file", b"", velt=VELT_DEFAULTS),
    # No line of it reads as a section, so the program's sections go after all of it.
    DamagedFile("binary-garbage", binary_garbage(), velt=VELT_DEFAULTS, check=expect_prefix_kept),
    DamagedFile("ten-megabytes", TEN_MEGABYTES, velt={"VideoBitrate": "20000", "Length": "1800"}),
    DamagedFile("long-line", lines("[Velt]", LONG_LINE, "VideoBitrate=20000"),
                velt={"VideoBitrate": "20000"}),
    DamagedFile("crlf-line-ends",
                lines("[Velt]", "VideoBitrate=20000", "Length=1800", "", "[Main]", "Slim=0",
                      end="\r\n"),
                velt={"VideoBitrate": "20000", "Length": "1800"}, check=expect_crlf_only),
    # A lone CR ends no line: the whole file is one section line "[Velt]" with junk after it.
    DamagedFile("cr-line-ends", lines("[Velt]", "VideoBitrate=20000", "Length=1800", end="\r"),
                velt=VELT_DEFAULTS, check=expect_prefix_kept),
    DamagedFile("byte-order-mark",
                BYTE_ORDER_MARK + lines("[Velt]", "VideoBitrate=20000", "[Main]", "Slim=0"),
                velt={"VideoBitrate": "20000"},
                check=expect_starts_with(BYTE_ORDER_MARK + b"[Velt]\n")),
    # The first section of a name and the first key in it count; the copies stay as they are.
    DamagedFile("duplicates",
                lines("[Velt]", "VideoBitrate=20000", "VideoBitrate=30000", "Length=1800",
                      "[Main]", "Slim=0", "Slim=1", "[Velt]", "Length=900", "FileSize=100"),
                velt={"VideoBitrate": "20000", "Length": "1800", "FileSize": "4096"}),
    DamagedFile("odd-letter-case",
                lines("[VELT]", "videobitrate=20000", "LENGTH=1800", "l-max=36000", "[main]",
                      "SLIM=0", "stayontop=0"),
                velt={"VideoBitrate": "20000", "Length": "1800", "L-MAX": "36000"}),
    # The sliders keep the form's ranges; with the file size computed, 1 MPEG stream of
    # 384 kbps and 4.5 Mbps of video for 3600 s give 2193.75 MB.
    DamagedFile("negative-limits",
                lines("[Velt]", "V-MAX=-1", "L-MAX=-3600", "S-MAX=-1024", "FPS=-25",
                      "LockButton=3"),
                velt={"V-MAX": "-1", "L-MAX": "-3600", "S-MAX": "-1024", "FPS": "-25",
                      "VideoBitrate": "45000", "Length": "3600", "FileSize": "2193",
                      "LockButton": "3"}),
    # Positions are clamped into the form's ranges before the larger limits widen them; the
    # file-size editor's 16-bit arrows cannot reach 40000, and lock 7 leaves every section free.
    DamagedFile("limits-beyond-sliders",
                lines("[Velt]", "Length=39000", "L-MAX=40000", "FileSize=35000", "S-MAX=40000",
                      "LockButton=7"),
                velt={"Length": "36000", "L-MAX": "40000", "FileSize": "9999",
                      "S-MAX": "40000", "LockButton": "7"}),
    DamagedFile("extreme-numbers", EXTREMES,
                velt={"AudioStreams": "-1", "AudioFormat": "-1", "AudioBitrate": "-1",
                      "VideoBitrate": "90000", "V-MAX": "-2147483648", "Length": "1",
                      "L-MAX": "2147483647", "FPS": "2147483647", "FileSize": "9999",
                      "S-MAX": "-2147483648", "LockButton": "-2147483648"}),
    # No stream selected counts -1 streams: -384 kbps of audio with 4.5 Mbps of video for an
    # hour is 1856.25 MB.
    DamagedFile("audio-streams-outside", lines("[Velt]", "AudioStreams=12", "LockButton=3"),
                velt={"AudioStreams": "-1", "AudioFormat": "0", "AudioBitrate": "9",
                      "FileSize": "1856", "LockButton": "3"}),
    # No format selected counts 0 kbps a stream: 4.5 Mbps for an hour is 2025 MB.
    DamagedFile("audio-format-outside", lines("[Velt]", "AudioFormat=5", "LockButton=3"),
                velt={"AudioStreams": "1", "AudioFormat": "-1", "AudioBitrate": "9",
                      "FileSize": "2025", "LockButton": "3"}),
    # MPEG without a bitrate item has no number to read: one error box at start, and the
    # audio bitrate keeps its initial 1 bit/s, so the hour still comes to 2025 MB.
    DamagedFile("audio-bitrate-outside",
                lines("[Velt]", "AudioFormat=0", "AudioBitrate=10", "LockButton=3"),
                velt={"AudioStreams": "1", "AudioFormat": "0", "AudioBitrate": "-1",
                      "FileSize": "2025", "LockButton": "3"},
                start_boxes=1),
]


def is_box(user, window):
    return "DIALOG" in user.x.window_types(window)


def wait_for_start_box(user: VeltUser, seen):
    """The next error box of the set-up: a dialog captioned with the program's title, alone on
    screen (the main window shows only after the set-up)."""
    seen = {w.wid for w in seen}

    def look():
        if user.program.process.poll() is not None:
            raise E2EFailure(f"the program ended (status {user.program.process.returncode}) "
                             "before its error box showed")
        windows = [w for w in user.x.windows() if w.wid not in seen]
        if not windows:
            return None
        if len(windows) > 1 or windows[0].name != MAIN_TITLE or not is_box(user, windows[0]):
            user.screenshot("not-a-box")
            raise E2EFailure(f"expected an error box {MAIN_TITLE!r} alone, found {windows}")
        return windows[0]

    return user.x.wait_until(look, f"no error box within {WINDOW_TIMEOUT:.0f} s of the start")


def wait_for_main_window_alone(user: VeltUser):
    """The main window, with no box beside it, also a moment after it showed."""
    def look():
        if user.program.process.poll() is not None:
            raise E2EFailure(f"the program ended (status {user.program.process.returncode}) "
                             "at start")
        windows = user.x.windows()
        if any(w.name != MAIN_TITLE or is_box(user, w) for w in windows) or len(windows) > 1:
            user.screenshot("unexpected")
            raise E2EFailure(f"unexpected windows at start: {windows} "
                             f"{[user.x.window_types(w) for w in windows]}")
        return windows[0] if windows else None

    window = user.x.wait_until(
        look, f"the main window did not show within {WINDOW_TIMEOUT:.0f} s")
    time.sleep(SETTLE_TIME)
    look()
    user.x.activate(window)
    return window


def start_past_boxes(user: VeltUser, start_boxes):
    """Starts the program, dismisses the error boxes of its set-up with Enter, and returns the
    main window once it stands alone."""
    started = time.monotonic()
    user.start()
    seen = []
    for number in range(1, start_boxes + 1):
        box = wait_for_start_box(user, seen)
        user.screenshot(f"error-box-{number}")
        user.x.key(box, "Return")
        user.x.wait_until(lambda: all(w.wid != box.wid for w in user.x.windows()),
                          "the error box did not close on Enter")
        seen.append(box)
    window = wait_for_main_window_alone(user)
    print(f"{user.name}: main window after {time.monotonic() - started:.2f} s")
    user.screenshot("started")
    return window


def close_past_boxes(user: VeltUser, window, shutdown_boxes):
    """Ctrl+Q; the error boxes of the shutdown, each dismissed with Enter; a clean exit."""
    user.x.key(window, "ctrl+q")
    seen = [window]
    for number in range(1, shutdown_boxes + 1):
        box = user.wait_for_error_box(seen)
        if not is_box(user, box):
            raise E2EFailure(f"{box} is no error box")
        user.screenshot(f"shutdown-box-{number}")
        user.x.key(box, "Return")
        seen.append(box)
    user.expect_clean_exit(closing=seen)


def run_case(user: VeltUser, case: DamagedFile):
    user.program.write_settings_bytes(case.content)
    window = start_past_boxes(user, case.start_boxes)
    close_past_boxes(user, window, 0)
    after = user.program.settings_bytes()
    expect_foreign_lines_kept(case.content, after)
    expect_program_keys(after, case.velt, case.main)
    if case.check:
        case.check(case.content, after)
    written = SettingsBytes(after)
    print(f"{case.name}: {len(case.content)} bytes prepared, {len(after)} written; Velt "
          f"{ {k: written.value('Velt', k) for k in case.velt} }")


def make_scenario(case):
    return lambda user: run_case(user, case)


DAMAGED_SCENARIOS = {f"damaged-{case.name}": make_scenario(case) for case in CASES}
