#!/usr/bin/env python3
"""The Windows planner, unpacked from the zip and run by Wine, against the Linux planner: the same
plan of the same clips (read by each platform's own file reader), a name beyond the ANSI code
page arriving whole from the UTF-16 command line, the size of the calculator's settings file
beside it, PowerShell's commands by default, and one line on stderr with exit status 2 for a
refused argument or nothing readable.

usage: planner_answers.py <folder with vantor-velt-*-win64.zip> <Linux planner> <wine prefix>
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from wine_program import WINE_ENVIRONMENT, find_zip, windows_path  # noqa: E402

SECONDS = 4
VIDEO = ["-f", "lavfi", "-i", f"testsrc=size=64x48:rate=25:duration={SECONDS}"]
TONE = ["-f", "lavfi", "-i", f"sine=frequency=440:sample_rate=48000:duration={SECONDS}"]
H264 = ["-c:v", "libx264", "-preset", "ultrafast"]
CLIPS = {
    "one.mkv": VIDEO + TONE + H264 + ["-c:a", "aac"],
    "two.mp4": VIDEO + TONE + H264 + ["-c:a", "aac"],
    "three.ts": VIDEO + TONE + ["-map", "0:v", "-map", "1:a", "-map", "1:a"] + H264 +
                ["-c:a:0", "aac", "-c:a:1", "ac3"],
    # Letters of no one ANSI code page together: only the UTF-16 command line holds them.
    "Épisode ü € Ж.mkv": VIDEO + TONE + H264 + ["-c:a", "aac"],
}
# What each planner's JSON must agree on, for the set and for each file.
SET_KEYS = ["target_bytes", "container", "audio", "fits", "planned_bytes", "total_seconds",
            "audio_bytes", "left_out"]
FILE_KEYS = ["name", "seconds", "share_bytes", "video_bitrate", "video_bitrate_text",
             "audio_bytes", "audio_known", "subtitle_bytes", "container_bytes", "planned_bytes",
             "fits"]


class Planners:
    def __init__(self, zip_folder, linux, wine_prefix, work):
        self.linux = linux
        with zipfile.ZipFile(find_zip(zip_folder)) as archive:
            archive.extractall(os.path.join(work, "app"))
            top = archive.namelist()[0].split("/")[0]
        self.folder = os.path.join(work, "app", top)
        self.windows = os.path.join(self.folder, "vantor-velt-plan.exe")
        # A name in the arguments needs an encoding that holds it on its way into Wine.
        self.env = dict(os.environ, WINEPREFIX=wine_prefix, LANG="C.UTF-8", LC_ALL="C.UTF-8",
                        **WINE_ENVIRONMENT)
        # Wine's own background programs start with the first Windows program: started with no
        # output of ours, they hold no pipe of a later run open.
        subprocess.run(["wine", self.windows, "--version"], env=self.env,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=120)

    def run_linux(self, *arguments):
        return self.run([self.linux, *arguments])

    def run_windows(self, *arguments):
        return self.run(["wine", self.windows, *arguments])

    def run(self, command):
        result = subprocess.run(command, env=self.env, stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=120)
        return result.returncode, result.stdout, result.stderr


def make_clips(folder):
    paths = []
    for name, arguments in CLIPS.items():
        path = os.path.join(folder, name)
        subprocess.run(["ffmpeg", "-v", "error", "-y", *arguments, path], check=True, timeout=120)
        paths.append(path)
    with open(os.path.join(folder, "notes.txt"), "w") as file:
        file.write("not a video\n")
    return paths


def plan_of(run, what, failures):
    status, out, err = run
    if status != 0:
        failures.append(f"{what}: exit status {status}: {err.decode(errors='replace')}")
        return None
    try:
        return json.loads(out)
    except ValueError as error:
        failures.append(f"{what}: no JSON ({error}): {out[:400]!r}")
        return None


def check_same_plans(planners, clips, failures):
    """Each file's figures, the names relative to the folder, and the paths as named."""
    for arguments in (["--size", "CD"], ["--size", "25MB", "--container", "mp4"],
                      ["--size", "10MB", "--container", "avi", "--audio", "2:128"],
                      ["--size", "4.7GB", "--container", "ts", "--audio", "none"]):
        linux = plan_of(planners.run_linux("--json", *arguments, *clips), f"Linux {arguments}",
                        failures)
        windows = plan_of(planners.run_windows("--json", *arguments,
                                               *[windows_path(c) for c in clips]),
                          f"Windows {arguments}", failures)
        if linux is None or windows is None:
            continue
        for key in SET_KEYS:
            if linux[key] != windows[key]:
                failures.append(f"{arguments} {key}: Linux {linux[key]!r}, Windows {windows[key]!r}")
        if len(linux["files"]) != len(clips) or len(windows["files"]) != len(clips):
            failures.append(f"{arguments}: files {linux['files']} and {windows['files']}")
            continue
        for clip, ours, theirs in zip(clips, linux["files"], windows["files"]):
            if theirs["path"] != windows_path(clip):
                failures.append(f"{arguments}: Windows path {theirs['path']!r} for "
                                f"{windows_path(clip)!r}")
            for key in FILE_KEYS:
                if ours[key] != theirs[key]:
                    failures.append(f"{arguments} {os.path.basename(clip)} {key}: "
                                    f"Linux {ours[key]!r}, Windows {theirs[key]!r}")


def check_folder_and_settings(planners, folder, failures):
    """A folder read as on Linux (the text file passed over), and the size of the calculator's
    settings beside the program: the first start's 4096 MB without one, 703 MB with one."""
    plan = plan_of(planners.run_windows("--json", windows_path(folder)), "the folder", failures)
    if plan is not None:
        if plan["target_bytes"] != 4096 * 1048576:
            failures.append(f"without settings the size is {plan['target_bytes']}")
        if len(plan["files"]) != len(CLIPS) or [p["reason"] for p in plan["passed_over"]] != [
                "no video file (text)"]:
            failures.append(f"the folder's plan: {plan['files']}, {plan['passed_over']}")
    with open(os.path.join(planners.folder, "vantor-velt.ini"), "w") as file:
        file.write("[Velt]\r\nFileSize=703\r\n")
    plan = plan_of(planners.run_windows("--json", windows_path(folder)), "with settings",
                   failures)
    if plan is not None and plan["target_bytes"] != 703 * 1048576:
        failures.append(f"with FileSize=703 the size is {plan['target_bytes']}")


def check_commands(planners, clips, failures):
    """--commands alone gives PowerShell's, the same as --commands powershell."""
    named = [windows_path(c) for c in clips]
    default = planners.run_windows("--size", "CD", "--commands", *named)
    powershell = planners.run_windows("--size", "CD", "--commands", "powershell", *named)
    if default[0] != 0 or default[1] != powershell[1] or not default[1]:
        failures.append(f"--commands: exit {default[0]}, {default[2]!r}; the same as powershell: "
                        f"{default[1] == powershell[1]}")
    if "Épisode ü € Ж".encode() not in default[1]:
        failures.append(f"the commands lack the name in UTF-8: {default[1][:600]!r}")


def check_refusals(planners, clips, failures):
    for arguments, start in ((["--size", "0", windows_path(clips[0])], b"--size \"0\": "),
                             (["--container", "flv", windows_path(clips[0])],
                              b"--container \"flv\": "),
                             ([windows_path(clips[0]) + ".missing"],
                              b"FILE|FOLDER: nothing readable: ")):
        status, out, err = planners.run_windows(*arguments)
        lines = err.replace(b"\r\n", b"\n").splitlines()
        if status != 2 or out or len(lines) != 1 or not lines[0].startswith(
                b"vantor-velt-plan: " + start):
            failures.append(f"{arguments}: exit {status}, out {out[:200]!r}, err {err!r}")


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    work = tempfile.mkdtemp(prefix="velt-wine-planner-")
    failures = []
    try:
        planners = Planners(argv[1], os.path.abspath(argv[2]), os.path.abspath(argv[3]), work)
        folder = os.path.join(work, "clips")
        os.mkdir(folder)
        clips = make_clips(folder)
        check_same_plans(planners, clips, failures)
        check_folder_and_settings(planners, folder, failures)
        check_commands(planners, clips, failures)
        check_refusals(planners, clips, failures)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for failure in failures:
        print("FAIL", failure, file=sys.stderr)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
