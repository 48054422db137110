#!/usr/bin/env python3
"""Runs one end-to-end scenario against the Windows program under Wine.

usage: run_wine_scenario.py <folder with vantor-velt-*-win64.zip> <wine prefix> <scenario>
                            [<screenshot folder>]

The zip is unpacked into a fresh temporary folder (the portable program must run from
anywhere), and the scenario is the Linux end-to-end one of the same name: the same user, the
same settings file beside the executable, the same judgement of what it wrote.
"""

import os
import shutil
import sys
import tempfile
import traceback

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

import damaged_scenarios  # noqa: E402
import scenarios  # noqa: E402
import windows_scenarios  # noqa: E402
from velt_user import VeltUser  # noqa: E402
from wine_program import WineProgram, find_zip  # noqa: E402
from xsession import E2EFailure, XSession  # noqa: E402

SCENARIOS = {
    **{name: scenarios.SCENARIOS[name] for name in ("second-start", "lock-file-size")},
    **{name: damaged_scenarios.DAMAGED_SCENARIOS[name] for name in (
        "damaged-empty-file", "damaged-binary-garbage", "damaged-extreme-numbers",
        "damaged-limits-beyond-sliders")},
    **windows_scenarios.SCENARIOS,
}


def main(argv):
    if len(argv) not in (4, 5) or argv[3] not in SCENARIOS:
        print(__doc__.strip(), "\nscenarios:", " ".join(SCENARIOS), file=sys.stderr)
        return 2
    zip_path, wine_prefix, name = find_zip(argv[1]), os.path.abspath(argv[2]), argv[3]
    screenshot_dir = os.path.abspath(argv[4]) if len(argv) == 5 else None
    work_dir = tempfile.mkdtemp(prefix=f"velt-wine-{name}-")
    program = WineProgram(zip_path, os.path.join(work_dir, "app"), wine_prefix)
    passed = False
    try:
        with XSession(work_dir) as session:
            user = VeltUser(session, program, work_dir, screenshot_dir, f"wine-{name}")
            try:
                SCENARIOS[name](user)
            except BaseException:
                user.screenshot("failure")
                raise
            finally:
                program.stop()
        passed = True
    except E2EFailure as failure:
        print(f"FAIL {name}: {failure}", file=sys.stderr)
    except Exception:
        traceback.print_exc()
    if passed:
        print(f"PASS {name}")
        shutil.rmtree(work_dir, ignore_errors=True)
        return 0
    print(f"logs, screenshots and the program's folder are kept in {work_dir}", file=sys.stderr)
    log = os.path.join(work_dir, "program.log")
    if os.path.exists(log):
        with open(log, errors="replace") as file:
            print("program output:\n" + file.read(), file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
