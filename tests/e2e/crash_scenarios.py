"""The program killed (SIGKILL) while it writes its settings at shutdown, round after round.

The program writes each section in one replacement of the whole file, the calculator's first,
so the file may pass through three complete states on the way from old to new: neither section
written yet, section "Velt" written, both. After every kill the file must be exactly one of these
states - never cut off, mixed, or with only some keys of a section - and nothing may be left
beside it that is not a complete settings file. The prepared file holds every key in
hexadecimal, which the program writes back in decimal, so each section's write changes the file
and every state can be told apart.
"""

import os
import random
import subprocess
import time

from settings_bytes import PROGRAM_KEYS, SettingsBytes, describe, expect_program_keys
from velt_program import SETTINGS_NAME
from velt_user import MAIN_TITLE, VeltUser
from xsession import WINDOW_TIMEOUT, E2EFailure

ROUNDS = 50
# Preloaded to stop the program right after a chosen write of its settings file (StopAfterRename).
STOP_AFTER_RENAME = "libvelt-stop-after-rename.so"
SEED = 1411
# Kills timed from Ctrl+Q land up to this many times the time that a finished shutdown took.
KILL_SPREAD = 1.5
POLL_INTERVAL = 0.0002

OLD = ("; every value in hexadecimal: the program writes them back in decimal\n"
       "[Velt]\n"
       "AudioStreams=0x2\n"
       "AudioFormat=$1\n"
       "AudioBitrate=0x3\n"
       "VideoBitrate=0x4E20\n"
       "V-MAX=0x1\n"
       "Length=0xE10\n"
       "L-MAX=0x1C20\n"
       "FPS=0x19\n"
       "FileSize=0x400\n"
       "S-MAX=0x1400\n"
       "LockButton=0x0\n"
       "Note=not the program's\n"
       "\n"
       "[Main]\n"
       "Slim=0x0\n"
       "StayOnTop=0x0\n"
       "Left=0x64\n"
       "Top=0x50\n").encode("ascii")

NEW_VELT = dict(zip(["AudioStreams", "AudioFormat", "AudioBitrate", "VideoBitrate", "V-MAX",
                     "Length", "L-MAX", "FPS", "FileSize", "S-MAX", "LockButton"],
                    ["2", "1", "3", "20000", "1", "3600", "7200", "25", "1024", "5120", "0"]))


def file_states(old, new):
    """The complete files on the way from `old` to `new`: state i has the keys of the first i
    sections (in the order the program writes them) as in `new` and the others as in `old`."""
    before, after = SettingsBytes(old), SettingsBytes(new)
    if len(before.lines) != len(after.lines) or before.foreign_lines() != after.foreign_lines():
        raise E2EFailure(f"a finished shutdown changed more than the key lines:\n"
                         f"{describe(old)}\n{describe(new)}")
    places = [(before.line_of(key), after.line_of(key)) for key in PROGRAM_KEYS]
    unchanged = [key for key, (o, n) in zip(PROGRAM_KEYS, places)
                 if before.lines[o] == after.lines[n]]
    if unchanged or any(o != n for o, n in places):
        raise E2EFailure(f"keys {unchanged} were not rewritten in place: {describe(new)}")
    lines = list(before.lines)
    states = [old]
    for section in ("Velt", "Main"):
        for (key_section, _), (index, _) in zip(PROGRAM_KEYS, places):
            if key_section == section:
                lines[index] = after.lines[index]
        states.append(b"".join(lines))
    if states[-1] != new:
        raise E2EFailure(f"the last state differs from the finished file: {describe(new)}")
    return states


def start_and_show(user: VeltUser):
    user.start()
    window = user.x.wait_for_window(MAIN_TITLE, app=user.program.process)
    user.x.activate(window)
    return window


def press_ctrl_q(user: VeltUser):
    """Starts typing Ctrl+Q into the active window and returns at once (xdotool takes a few ms
    to start, the program may be done writing before it ends): the moment of the call is the
    one from which kills are timed."""
    return subprocess.Popen(["xdotool", "key", "ctrl+q"], env=user.x.env())


def changes_seen(path, process, since, until_first=False):
    """The times, from `since`, at which the settings file changed, until the process ended
    (or until the first change). The content is compared: a replaced file may get the inode
    number of the one it replaces, and file times are too coarse."""
    times = []
    last = OLD
    while process.poll() is None:
        with open(path, "rb") as file:
            content = file.read()
        if content != last:
            times.append(time.monotonic() - since)
            last = content
            if until_first:
                break
        time.sleep(POLL_INTERVAL)
    return times


def measure_write_window(user: VeltUser):
    """A shutdown left to finish: the new file, and when after Ctrl+Q the first and the last
    write were seen and the program ended."""
    user.program.write_settings_bytes(OLD)
    start_and_show(user)
    pressed = time.monotonic()
    typing = press_ctrl_q(user)
    times = changes_seen(user.program.settings_path, user.program.process, pressed)
    status = user.program.process.wait(timeout=WINDOW_TIMEOUT)
    ended = time.monotonic() - pressed
    typing.wait(timeout=WINDOW_TIMEOUT)
    if status != 0:
        raise E2EFailure(f"the program ended with status {status}")
    if not times:
        raise E2EFailure("no write of the settings file was seen at shutdown")
    return user.program.settings_bytes(), times[0], times[-1], ended


def kill_while_saving(user: VeltUser, delay, from_first_write):
    """Closes the program with Ctrl+Q and kills it `delay` seconds after pressing the keys, or
    after its first write was seen."""
    pressed = time.monotonic()
    typing = press_ctrl_q(user)
    start = pressed
    if from_first_write:
        seen = changes_seen(user.program.settings_path, user.program.process, pressed,
                            until_first=True)
        start = pressed + (seen[0] if seen else 0.0)
    time.sleep(max(0.0, start + delay - time.monotonic()))
    user.program.process.kill()
    user.program.process.wait()
    typing.wait(timeout=WINDOW_TIMEOUT)


def stopped(process):
    """Whether the process is stopped by a signal (state T in /proc)."""
    with open(f"/proc/{process.pid}/stat", "rb") as stat:
        return stat.read().rsplit(b")", 1)[1].split()[0] == b"T"


def kill_after_write(user: VeltUser, writes):
    """Starts the program so that it stops itself right after its `writes`th write of the
    settings file, closes it with Ctrl+Q, and kills it where it stopped: the moment between two
    writes, found however fast the file system writes."""
    env = {"LD_PRELOAD": os.path.join(user.program.build_folder, "tests", "e2e",
                                      STOP_AFTER_RENAME),
           "VELT_STOP_AFTER_RENAME": str(writes)}
    # A sanitized build wants its runtime first among the preloaded libraries; this one does
    # not touch memory the runtime watches.
    if "ASAN_OPTIONS" in os.environ:
        env["ASAN_OPTIONS"] = os.environ["ASAN_OPTIONS"] + ":verify_asan_link_order=0"
    user.start(env=env)
    window = user.x.wait_for_window(MAIN_TITLE, app=user.program.process)
    user.x.activate(window)
    typing = press_ctrl_q(user)
    process = user.program.process
    user.x.wait_until(lambda: process.poll() is not None or stopped(process),
                      f"the program did not stop after write {writes} of its settings")
    if process.poll() is not None:
        raise E2EFailure(f"the program ended before write {writes} of its settings")
    process.kill()
    process.wait()
    typing.wait(timeout=WINDOW_TIMEOUT)
    user.x.wait_until(lambda: all(w.wid != window.wid for w in user.x.windows()),
                      "the killed program's window stayed on screen")


def strays(folder, executable):
    return sorted(name for name in os.listdir(folder)
                  if name not in (SETTINGS_NAME, os.path.basename(executable)))


def crash_while_saving(user: VeltUser):
    new, first, last, ended = measure_write_window(user)
    expect_program_keys(new, velt=NEW_VELT, main={"Slim": "0", "StayOnTop": "0"})
    states = file_states(OLD, new)
    print(f"writes seen from {first * 1000:.1f} to {last * 1000:.1f} ms after Ctrl+Q, the "
          f"program ended after {ended * 1000:.1f} ms")
    rng = random.Random(SEED)
    # Found states by the way the kill was timed: from Ctrl+Q, from the first write.
    hits = {False: [0] * len(states), True: [0] * len(states)}
    kept_strays = {}
    folder = user.program.folder
    for round_number in range(1, ROUNDS + 1):
        user.program.write_settings_bytes(OLD)
        window = start_and_show(user)
        # Every other kill is timed from the first write seen, to land between the two section
        # writes; the others anywhere from Ctrl+Q until well after the program ended.
        from_first_write = round_number % 2 == 0
        delay = rng.uniform(0.0, last - first if from_first_write else KILL_SPREAD * ended)
        kill_while_saving(user, delay, from_first_write)
        user.x.wait_until(lambda: all(w.wid != window.wid for w in user.x.windows()),
                          "the killed program's window stayed on screen")
        found = user.program.settings_bytes()
        if found not in states:
            raise E2EFailure(f"round {round_number}, killed {delay * 1000:.1f} ms after "
                             f"{'the first write' if from_first_write else 'Ctrl+Q'}: the file "
                             f"is none of the complete states: {describe(found)}")
        hits[from_first_write][states.index(found)] += 1
        for name in strays(folder, user.program.executable):
            with open(os.path.join(folder, name), "rb") as file:
                content = file.read()
            if name not in kept_strays:
                if content not in states:
                    raise E2EFailure(f"round {round_number}: a cut-off file {name} was left "
                                     f"beside the settings: {describe(content)}")
                kept_strays[name] = round_number
    # And once killed exactly between the two sections' writes: the calculator's written, the
    # window's not yet.
    user.program.write_settings_bytes(OLD)
    kill_after_write(user, 1)
    found = user.program.settings_bytes()
    if found != states[1]:
        raise E2EFailure(f"killed right after the first section's write, the file is not the "
                         f"state with that section alone: {describe(found)}")
    hits[True][1] += 1
    for timed_from_write, counts in hits.items():
        print(f"kills timed from {'the first write' if timed_from_write else 'Ctrl+Q'}: files "
              f"found by sections written (0 = old, {len(states) - 1} = new): "
              f"{ {i: n for i, n in enumerate(counts) if n} }")
    if not any(hits[True][1:-1] + hits[False][1:-1]):
        raise E2EFailure("no kill came between two writes, so nothing was tested")
    print(f"complete copies left beside the settings file: "
          f"{ {name: f'round {r}' for name, r in kept_strays.items()} or 'none'}")

    # The next ordinary start, among whatever the kills left, reads the file and writes it out
    # whole.
    user.program.write_settings_bytes(OLD)
    window = start_and_show(user)
    user.x.key(window, "ctrl+q")
    user.expect_clean_exit(closing=[window])
    if user.program.settings_bytes() != new:
        raise E2EFailure(f"after the kills, a clean run wrote "
                         f"{describe(user.program.settings_bytes())}, expected {describe(new)}")


CRASH_SCENARIOS = {"crash-while-saving": crash_while_saving}
