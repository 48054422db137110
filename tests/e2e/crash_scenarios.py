"""The program stopped at each write of its settings file in turn while it writes its settings at
shutdown, and killed there (SIGKILL).

The program writes each section in one replacement of the whole file, the calculator's first,
so the file passes through three complete states on the way from old to new: neither section
written yet, section "Velt" written, both. A shim preloaded into the program (StopAtWritePoint.cpp)
stops it right before its Nth call that changes the file's folder (a temporary file opened, its
mode set, written, synced, linked beside the file, renamed over it); the scenario kills it there
and requires the file to be exactly one of those states, and anything left beside it a complete
one too, for N = 1, 2, ... until a run ends without reaching N. No kill is timed: every moment
between two writes is reached however fast the file system writes.

The prepared file holds every key in hexadecimal, which the program writes back in decimal, so
each section's write changes the file and every state can be told apart; the states are made
here from the prepared file, key line by key line, so each is byte for byte the file the writer
must leave, with the foreign lines of both sections and a foreign section kept.
"""

import os
import signal

from settings_bytes import SettingsBytes, content_of, describe
from velt_program import SETTINGS_NAME
from velt_user import MAIN_TITLE, VeltUser
from xsession import E2EFailure

# Far more than the writer's calls for two sections: a run that never ends the count fails.
MAX_WRITE_POINTS = 200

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
       "StayOnTop=0x1\n"
       "Left=0x64\n"
       "Top=0x50\n"
       "Note=not the program's either\n"
       "\n"
       "[Elsewhere]\n"
       "Left=0x10\n").encode("ascii")

# What each section's write makes of its keys, in the order the program writes the sections.
WRITTEN = [
    ("Velt", {"AudioStreams": "2", "AudioFormat": "1", "AudioBitrate": "3",
              "VideoBitrate": "20000", "V-MAX": "1", "Length": "3600", "L-MAX": "7200",
              "FPS": "25", "FileSize": "1024", "S-MAX": "5120", "LockButton": "0"}),
    # The window comes back where it was (its client area at 100, 80), staying on top.
    ("Main", {"Slim": "0", "StayOnTop": "1", "Left": "100", "Top": "80"}),
]


def with_section_written(data, section, values):
    """`data` with the values of `section`'s key lines replaced, every other byte kept."""
    parsed = SettingsBytes(data)
    lines = list(parsed.lines)
    for key, value in values.items():
        index = parsed.line_of((section, key))
        if index is None:
            raise E2EFailure(f"the prepared file has no key {section}/{key}")
        content = content_of(lines[index])
        name = content.split(b"=", 1)[0]
        lines[index] = name + b"=" + value.encode("ascii") + lines[index][len(content):]
    return b"".join(lines)


def file_states():
    """The complete files on the way from OLD: state i has the first i sections written."""
    states = [OLD]
    for section, values in WRITTEN:
        states.append(with_section_written(states[-1], section, values))
    return states


def strays(program):
    return sorted(name for name in os.listdir(program.folder)
                  if name not in (SETTINGS_NAME, os.path.basename(program.executable)))


def prepare(program):
    """The folder as the scenario starts every run from: the prepared file and nothing else."""
    for name in strays(program):
        os.remove(os.path.join(program.folder, name))
    program.write_settings_bytes(OLD)


def stop_environment(user: VeltUser, write_point, report):
    env = {"LD_PRELOAD": os.environ["VELT_STOP_AT_WRITE_LIBRARY"],
           "VELT_STOP_IN": user.program.folder,
           "VELT_STOP_AT_WRITE": str(write_point),
           "VELT_STOP_REPORT": report}
    # A sanitized build wants its runtime first among the loaded libraries; the shim does not
    # touch memory the runtime watches. (The option means nothing to a build without it.)
    env["ASAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"),
                                                 "verify_asan_link_order=0"]))
    return env


def stopped_or_ended(process):
    """None while the program runs; "stopped" once it has stopped itself, "ended" once it has
    ended (as the kernel reports its child: nothing here is timed)."""
    pid, status = os.waitpid(process.pid, os.WNOHANG | os.WUNTRACED)
    if pid == 0:
        return None
    if os.WIFSTOPPED(status):
        return "stopped"
    process.returncode = os.waitstatus_to_exitcode(status)
    return "ended"


def run_to_write_point(user: VeltUser, write_point, report):
    """Starts the program so that it stops itself right before its `write_point`th write of the
    settings file's folder, and closes it with Ctrl+Q. Returns True when it stopped there (and
    was killed), False when it ended cleanly first."""
    user.start(env=stop_environment(user, write_point, report))
    process = user.program.process
    window = user.x.wait_for_window(MAIN_TITLE, app=process)
    user.x.activate(window)
    user.x.key(window, "ctrl+q")
    outcome = user.x.wait_until(
        lambda: stopped_or_ended(process),
        f"the program neither stopped before write {write_point} of its settings nor ended")
    if outcome == "stopped":
        process.kill()
        process.wait()
    user.x.wait_until(lambda: all(w.wid != window.wid for w in user.x.windows()),
                      "the program's window stayed on screen after it ended")
    if outcome == "stopped":
        return True
    if process.returncode != 0:
        raise E2EFailure(f"the program ended with status {process.returncode} before write "
                         f"{write_point}")
    return False


def last_reported(report):
    with open(report, encoding="utf-8", errors="replace") as file:
        return file.read().splitlines()[-1].split(" ", 2)[1:]


def expect_complete(program, states, where):
    """The index of the state the settings file is in; a failure if it is none, or if anything
    beside it is not a complete state either."""
    found = program.settings_bytes()
    if found not in states:
        raise E2EFailure(f"{where}: the file is none of the complete states: {describe(found)}")
    for name in strays(program):
        with open(os.path.join(program.folder, name), "rb") as file:
            content = file.read()
        if content not in states:
            raise E2EFailure(f"{where}: a cut-off file {name} was left beside the settings: "
                             f"{describe(content)}")
    return states.index(found)


def crash_while_saving(user: VeltUser):
    program = user.program
    states = file_states()
    report = os.path.join(user.work_dir, "write-points.txt")
    found = []  # (write point, call, state index) of every stop
    for write_point in range(1, MAX_WRITE_POINTS + 1):
        prepare(program)
        if not run_to_write_point(user, write_point, report):
            break
        call, path = last_reported(report)
        where = f"killed before write {write_point} ({call} {path})"
        found.append((write_point, call, expect_complete(program, states, where)))
    else:
        raise E2EFailure(f"the program still wrote after {MAX_WRITE_POINTS} writes")
    if not found:
        raise E2EFailure("the program ended without a single write of its settings")
    # The run that ended by itself left the finished file, and nothing beside it.
    if program.settings_bytes() != states[-1] or strays(program):
        raise E2EFailure(f"a shutdown left to finish wrote {describe(program.settings_bytes())} "
                         f"and {strays(program)}, expected {describe(states[-1])} alone")
    for write_point, call, state in found:
        print(f"killed before write {write_point:2} ({call}): sections written: {state}")

    # The file only moves forward, and passes through every state, the one with the calculator's
    # section alone included: the moment between the two sections' writes.
    seen = [state for _, _, state in found]
    if seen != sorted(seen):
        raise E2EFailure(f"the file went back to an earlier state: {seen}")
    missing = set(range(len(states) - 1)) - set(seen)
    if missing:
        raise E2EFailure(f"no write point left the file with {sorted(missing)} sections written")

    # The next ordinary start, among what the kill before the last write left, reads the file and
    # writes it out whole.
    prepare(program)
    run_to_write_point(user, found[-1][0], report)
    user.start()
    window = user.main_window()
    user.x.key(window, "ctrl+q")
    user.expect_clean_exit(closing=[window])
    if program.settings_bytes() != states[-1]:
        raise E2EFailure(f"after the kill, a clean run wrote "
                         f"{describe(program.settings_bytes())}, expected {describe(states[-1])}")


CRASH_SCENARIOS = {"crash-while-saving": crash_while_saving}
