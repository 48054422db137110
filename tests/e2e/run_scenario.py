#!/usr/bin/env python3
"""Runs one end-to-end scenario against the real program.

usage: run_scenario.py <vantor-velt executable> <scenario> [<screenshot folder>]

Everything lives in a fresh temporary folder: the copy of the program with its settings file,
the logs of the X server, window manager and program, and the screenshots (which are also
copied to the screenshot folder for a person to look at). The folder is removed after a pass
and kept, with its path printed, after a failure.
"""

import glob
import os
import shutil
import sys
import tempfile
import traceback

import a11y_scenarios
import crash_scenarios
import damaged_scenarios
import hung_mount_scenarios
import odd_file_scenarios
import position_scenarios
import scenarios
import session_scenarios
import video_file_scenarios
import video_set_scenarios
import wayland_scenarios
from velt_program import VeltProgram
from velt_user import VeltUser
from xsession import E2EFailure, ScenarioSkipped, XSession

SCENARIOS = {**scenarios.SCENARIOS, **damaged_scenarios.DAMAGED_SCENARIOS,
             **odd_file_scenarios.ODD_FILE_SCENARIOS, **crash_scenarios.CRASH_SCENARIOS,
             **position_scenarios.POSITION_SCENARIOS,
             **session_scenarios.SESSION_SCENARIOS, **a11y_scenarios.A11Y_SCENARIOS,
             **wayland_scenarios.WAYLAND_SCENARIOS,
             **video_file_scenarios.VIDEO_FILE_SCENARIOS,
             **hung_mount_scenarios.HUNG_MOUNT_SCENARIOS,
             **video_set_scenarios.VIDEO_SET_SCENARIOS}


# The exit status CTest takes for a skipped test (SKIP_RETURN_CODE).
SKIPPED = 77


def main(argv):
    if len(argv) not in (3, 4) or argv[2] not in SCENARIOS:
        print(__doc__.strip(), "\nscenarios:", " ".join(SCENARIOS), file=sys.stderr)
        return 2
    binary, name = os.path.abspath(argv[1]), argv[2]
    screenshot_dir = os.path.abspath(argv[3]) if len(argv) == 4 else None
    if screenshot_dir:
        for old in glob.glob(os.path.join(screenshot_dir, f"{name}-*.png")):
            os.remove(old)
    work_dir = tempfile.mkdtemp(prefix=f"velt-e2e-{name}-")
    app_dir = os.path.join(work_dir, "app")
    os.mkdir(app_dir)
    return run(SCENARIOS[name], name, VeltProgram(binary, app_dir), work_dir, screenshot_dir)


def run(scenario, name, program, work_dir, screenshot_dir):
    """Plays `scenario` with `program` in a private X session; 0 when it passes. The work folder
    is removed after a pass and kept, with the program's output printed, after a failure."""
    passed = False
    skipped = None
    try:
        with XSession(work_dir) as session:
            session.activation_settle = getattr(program, "activation_settle", 0.0)
            session.window_owners = getattr(program, "window_owners", None)
            user = VeltUser(session, program, work_dir, screenshot_dir, name)
            try:
                scenario(user)
            except BaseException:
                # The failure itself counts: a screen that is gone (the X server ended) has no
                # picture to give.
                try:
                    user.screenshot("failure")
                except Exception as error:
                    print(f"no screenshot of the failure: {error}", file=sys.stderr)
                raise
            finally:
                program.stop()
        passed = True
    except ScenarioSkipped as reason:
        skipped = reason
    except E2EFailure as failure:
        print(f"FAIL {name}: {failure}", file=sys.stderr)
    except Exception:
        traceback.print_exc()
    if skipped:
        print(f"SKIP {name}: {skipped}")
        shutil.rmtree(work_dir, ignore_errors=True)
        return SKIPPED
    if passed:
        print(f"PASS {name}")
        restore_write_access(work_dir)
        shutil.rmtree(work_dir, ignore_errors=True)
        return 0
    print(f"logs, screenshots and the program's folder are kept in {work_dir}", file=sys.stderr)
    log = os.path.join(work_dir, "program.log")
    if os.path.exists(log):
        with open(log, errors="replace") as file:
            print("program output:\n" + file.read(), file=sys.stderr)
    return 1


def restore_write_access(folder):
    for root, dirs, _ in os.walk(folder):
        for name in dirs:
            os.chmod(os.path.join(root, name), 0o755)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
