#!/usr/bin/env python3
"""Runs one end-to-end scenario against the Windows program under Wine.

usage: run_wine_scenario.py <folder with vantor-velt-*-win64.zip> <wine prefix> <scenario>
                            [<screenshot folder>]

The zip is unpacked into a fresh temporary folder (the portable program must run from
anywhere), and the scenario is the Linux end-to-end one of the same name: the same user, the
same settings file beside the executable, the same judgement of what it wrote.
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

import damaged_scenarios  # noqa: E402
import scenarios  # noqa: E402
import windows_scenarios  # noqa: E402
import windows_video_scenarios  # noqa: E402
from run_scenario import run  # noqa: E402
from wine_program import WineProgram, find_zip  # noqa: E402

SCENARIOS = {
    **{name: scenarios.SCENARIOS[name] for name in ("second-start", "lock-file-size")},
    **{name: damaged_scenarios.DAMAGED_SCENARIOS[name] for name in (
        "damaged-empty-file", "damaged-binary-garbage", "damaged-extreme-numbers",
        "damaged-limits-beyond-sliders")},
    **windows_scenarios.SCENARIOS,
    **windows_video_scenarios.SCENARIOS,
}


def main(argv):
    if len(argv) not in (4, 5) or argv[3] not in SCENARIOS:
        print(__doc__.strip(), "\nscenarios:", " ".join(SCENARIOS), file=sys.stderr)
        return 2
    zip_path, wine_prefix, name = find_zip(argv[1]), os.path.abspath(argv[2]), argv[3]
    screenshot_dir = os.path.abspath(argv[4]) if len(argv) == 5 else None
    work_dir = tempfile.mkdtemp(prefix=f"velt-wine-{name}-")
    program = WineProgram(zip_path, os.path.join(work_dir, "app"), wine_prefix)
    return run(SCENARIOS[name], f"wine-{name}", program, work_dir, screenshot_dir)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
