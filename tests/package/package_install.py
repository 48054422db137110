#!/usr/bin/env python3
"""The Debian package from build to removal, as a user meets it.

usage: package_install.py --build <build folder> --version <version> [--screenshots <folder>]

Makes the package with cpack from the build folder and checks its name, control fields, files
and lintian's verdict (no errors); installs it with apt-get; runs /usr/bin/vantor-velt as an
unprivileged user under Xvfb and openbox twice: the first start greets with the about dialog
and, after Ctrl+Q, leaves the settings in ~/.config/vantor-velt/vantor-velt.ini and nothing in
/usr/bin; the second start comes back as the first one ended. Where the test runs as root, root
runs it in between, which leaves nothing in /usr/bin either, and the second start passes over a
settings file that a run as root left there. No run leaves a process behind. The planner
/usr/bin/vantor-velt-plan then plans a clip without a display, with the file size of the user's
settings and the file reader of /usr/libexec. Then it removes the package and
checks that the machine's packages are as they were and the user's settings are still there.

Exits with 77 (skipped) when it cannot run commands as root.
"""

import argparse
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

from installed_program import EXECUTABLE, InstalledProgram  # noqa: E402
from settings_text import VELT_DEFAULTS, expect_both_sections  # noqa: E402
from system_packages import PACKAGE, TemporaryInstall, admin_prefix  # noqa: E402
from velt_user import MENU_BAR_HEIGHT, STATUS_BAR_HEIGHT, VeltUser  # noqa: E402
from xsession import E2EFailure, Servers, XSession  # noqa: E402

SKIPPED = 77
ID = "org.example.VantorVelt"
# Where the package puts each file a desktop and Debian look for.
PACKAGED_FILES = [
    "./usr/bin/vantor-velt",
    "./usr/bin/vantor-velt-plan",
    "./usr/libexec/vantor-velt/vantor-velt-probe",
    "./usr/libexec/vantor-velt/vantor-velt-list",
    f"./usr/share/applications/{ID}.desktop",
    f"./usr/share/icons/hicolor/scalable/apps/{ID}.svg",
    f"./usr/share/metainfo/{ID}.metainfo.xml",
    "./usr/share/doc/vantor-velt/copyright",
    "./usr/share/doc/vantor-velt/changelog.gz",
    "./usr/share/man/man1/vantor-velt.1.gz",
    "./usr/share/man/man1/vantor-velt-plan.1.gz",
]
PLANNER = "/usr/bin/vantor-velt-plan"
INSTALLED_COMMANDS = ["vantor-velt", "vantor-velt-plan"]
# Libraries found by dpkg-shlibdeps, and what the program reads at run time.
NEEDED_DEPENDS = ["libqt6widgets6", "libqt6svg6", "libavformat59", "libseccomp2",
                  "fonts-wine", "shared-mime-info"]
# Qt's Wayland plugin, for a session without an X server.
NEEDED_RECOMMENDS = ["qt6-wayland"]


def output(*command, **options):
    return subprocess.run(command, capture_output=True, text=True, check=True,
                          **options).stdout


# --- making and judging the package ---------------------------------------------------------

def build_package(build, work_dir):
    # cpack's local install writes the build folder's install_manifest.txt; keep the user's.
    manifest = os.path.join(build, "install_manifest.txt")
    saved = os.path.join(work_dir, "saved-manifest")
    if os.path.exists(manifest):
        shutil.copy2(manifest, saved)
    try:
        subprocess.run(["cpack", "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"),
                        "-B", os.path.join(work_dir, "cpack")], cwd=work_dir, check=True)
    finally:
        if os.path.exists(saved):
            shutil.copy2(saved, manifest)
        elif os.path.exists(manifest):
            os.remove(manifest)
    made = glob.glob(os.path.join(work_dir, "cpack", "*.deb"))
    if len(made) != 1:
        raise E2EFailure(f"cpack made {made}, expected one package")
    return made[0]


def check_package(deb, version):
    arch = output("dpkg", "--print-architecture").strip()
    expected_name = f"{PACKAGE}_{version}_{arch}.deb"
    if os.path.basename(deb) != expected_name:
        raise E2EFailure(f"the package is {os.path.basename(deb)}, expected {expected_name}")

    fields = {name: output("dpkg-deb", "-f", deb, name).strip()
              for name in ("Package", "Version", "Architecture", "Maintainer", "Section",
                           "Homepage", "Depends", "Recommends", "Description")}
    print("control fields:", fields, sep="\n")
    for name, wanted in (("Package", PACKAGE), ("Version", version), ("Architecture", arch)):
        if fields[name] != wanted:
            raise E2EFailure(f"{name}: {fields[name]!r}, expected {wanted!r}")
    for field, needed in (("Depends", NEEDED_DEPENDS), ("Recommends", NEEDED_RECOMMENDS)):
        named = {part.split()[0] for alternative in fields[field].split(",")
                 for part in alternative.split("|") if part.strip()}
        missing = [name for name in needed if name not in named]
        if missing:
            raise E2EFailure(f"{field} lacks {missing}: {fields[field]!r}")
    summary, _, details = fields["Description"].partition("\n")
    if not summary or not details.strip():
        raise E2EFailure(f"the Description needs a summary and a long text: {fields['Description']!r}")

    listing = {}
    for line in output("dpkg-deb", "-c", deb).splitlines():
        mode, owner, *_, path = line.split()
        listing[path] = (mode, owner)
    for path in PACKAGED_FILES:
        if path not in listing:
            raise E2EFailure(f"the package lacks {path}")
    for command in INSTALLED_COMMANDS:
        if listing[f"./usr/bin/{command}"] != ("-rwxr-xr-x", "root/root"):
            raise E2EFailure(f"/usr/bin/{command} is {listing[f'./usr/bin/{command}']}")
    strangers = [path for path, (_, owner) in listing.items() if owner != "root/root"]
    if strangers:
        raise E2EFailure(f"files not owned by root: {strangers}")
    # A settings file in the package would be replaced or removed with it: the user's own.
    settings = [path for path in listing if path.endswith(".ini")]
    if settings:
        raise E2EFailure(f"the package carries settings files: {settings}")

    entry = output("sh", "-c", f'dpkg-deb --fsys-tarfile "$1" | tar -xOf - '
                               f'./usr/share/applications/{ID}.desktop', "sh", deb)
    if f"Exec={EXECUTABLE} %F" not in entry.splitlines():
        raise E2EFailure(f"the menu entry does not start {EXECUTABLE}:\n{entry}")


def run_lintian(deb):
    """lintian's report in full; errors fail the test, warnings are for a person to read."""
    result = subprocess.run(["lintian", "--fail-on", "error", "--info", deb],
                            capture_output=True, text=True)
    print("lintian:", result.stdout, result.stderr, sep="\n")
    if result.returncode != 0:
        raise E2EFailure(f"lintian reports errors on {os.path.basename(deb)} (see above)")


# --- the program as the user uses it --------------------------------------------------------

def bin_entries():
    return sorted(name for name in os.listdir("/usr/bin") if name.startswith("vantor-velt"))


def first_start(user):
    """About dialog, main window, File > Slim, Ctrl+Q: the settings go to ~/.config."""
    program = user.program
    user.start()
    user.dismiss_about_box()
    window = user.main_window()
    user.screenshot("main")
    _, _, _, normal_height = user.x.geometry(window)
    slim_height = normal_height - MENU_BAR_HEIGHT - STATUS_BAR_HEIGHT
    user.click_menu_item(user.open_file_menu(window), 1)
    user.x.wait_until(lambda: user.x.geometry(window)[3] == slim_height,
                      f"File > Slim did not make the window {slim_height} px high")
    user.screenshot("slim")
    user.x.key(window, "ctrl+q")
    user.expect_clean_exit(closing=[window])
    text = program.settings_text()
    expect_both_sections(text, velt=VELT_DEFAULTS, main={"Slim": "1", "StayOnTop": "0"})
    folder = os.path.dirname(program.settings_path)
    info = os.stat(folder)
    if (info.st_mode & 0o777, info.st_uid) != (0o700, program.uid):
        raise E2EFailure(f"{folder} has mode {info.st_mode & 0o777:o} and owner {info.st_uid}, "
                         f"expected 700 and {program.uid}")
    return text, slim_height


def second_start(user, first_text, slim_height):
    """No about dialog; the window comes back slim, and closing it writes the same file."""
    user.start()
    window = user.main_window()
    user.x.wait_until(lambda: user.x.geometry(window)[3] == slim_height,
                      "the second start did not come back slim")
    user.screenshot("second-start")
    user.x.key(window, "ctrl+q")
    user.expect_clean_exit(closing=[window])
    if user.program.settings_text() != first_text:
        raise E2EFailure(f"the second start did not keep what the first wrote:\n{first_text}\n"
                         f"---\n{user.program.settings_text()}")


# What a run as root of an earlier build left in /usr/bin: another window state than the user's.
ROOTS_LEFTOVER = "[Velt]\nVideoBitrate=20000\n\n[Main]\nSlim=0\n"


def run_as_root(user):
    """Root, who may write /usr/bin, runs the program: its settings still go to root's own
    ~/.config, and nothing lands in /usr/bin."""
    user.start()
    user.dismiss_about_box()
    window = user.main_window()
    user.x.key(window, "ctrl+q")
    user.expect_clean_exit(closing=[window])
    expect_both_sections(user.program.settings_text(), velt=VELT_DEFAULTS)


def second_start_past_roots_file(user, first_text, slim_height):
    """A settings file that a run as root left in /usr/bin is passed over: the user's second
    start reads and writes the user's own file, without a box, and leaves that one alone."""
    leftover = EXECUTABLE + ".ini"
    with open(leftover, "w") as file:
        file.write(ROOTS_LEFTOVER)
    try:
        second_start(user, first_text, slim_height)
        with open(leftover) as file:
            if file.read() != ROOTS_LEFTOVER:
                raise E2EFailure(f"the user's run changed {leftover}")
    finally:
        os.remove(leftover)


def use_installed_program(work_dir, screenshot_dir, program, root_program):
    bin_before = bin_entries()
    if bin_before != INSTALLED_COMMANDS:
        raise E2EFailure(f"/usr/bin holds {bin_before} after the install")
    if program.may_write("/usr/bin"):
        raise E2EFailure(f"{program.user} may write /usr/bin: the test would prove nothing")
    runs = [program] + ([root_program] if root_program else [])
    with XSession(work_dir) as session, Servers() as buses:
        for run in runs:
            run.start_bus(buses)
        user = VeltUser(session, program, work_dir, screenshot_dir, "package")
        try:
            first_text, slim_height = first_start(user)
            if bin_entries() != bin_before:
                raise E2EFailure(f"the program wrote into /usr/bin: {bin_entries()}")
            if root_program:
                run_as_root(VeltUser(session, root_program, work_dir, screenshot_dir,
                                     "package-root"))
                if bin_entries() != bin_before:
                    raise E2EFailure(f"a run as root wrote into /usr/bin: {bin_entries()}")
                second_start_past_roots_file(user, first_text, slim_height)
            else:
                print("no run as root: the test does not run as root")
                second_start(user, first_text, slim_height)
            if bin_entries() != bin_before:
                raise E2EFailure(f"the program wrote into /usr/bin: {bin_entries()}")
        except BaseException:
            user.screenshot("failure")
            raise
        finally:
            for run in runs:
                run.stop()
            # A file a failing run left there would be every later run's settings file.
            for name in set(bin_entries()) - set(bin_before):
                os.remove(os.path.join("/usr/bin", name))
    for run in runs:
        if run.leftovers():
            raise E2EFailure(f"{run.user}'s run left processes behind: {run.leftovers()}")
    print(f"settings in {program.settings_path}:\n{first_text}")


def settings_file_size(settings_path):
    """The file size in MB that the calculator's section of the settings file holds."""
    in_velt = False
    with open(settings_path) as file:
        for line in file:
            line = line.strip()
            if line.startswith("["):
                in_velt = line == "[Velt]"
            elif in_velt and line.startswith("FileSize="):
                return int(line.partition("=")[2])
    raise E2EFailure(f"{settings_path} holds no FileSize in [Velt]")


def use_installed_planner(work_dir, program):
    """The planner as the user, without a display: a clip's plan with the size of the user's
    settings and the reader of /usr/libexec, a refused size, and nothing written to /usr/bin."""
    clip = os.path.join(work_dir, "clip 1.mkv")
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                    "testsrc=size=64x48:rate=25:duration=3", "-f", "lavfi", "-i",
                    "sine=duration=3", "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac",
                    clip], check=True, stdin=subprocess.DEVNULL)
    os.chmod(clip, 0o644)
    env = {"HOME": program.home, "PATH": "/usr/bin:/bin", "LANG": "C", "LC_ALL": "C"}
    bin_before = bin_entries()
    planned = subprocess.run([PLANNER, "--json", clip], capture_output=True, env=env,
                             cwd=program.home, timeout=60, **program.as_user())
    if planned.returncode != 0:
        raise E2EFailure(f"{PLANNER} ended with {planned.returncode}: {planned.stderr!r}")
    plan = json.loads(planned.stdout)
    wanted = settings_file_size(program.settings_path) * 1048576
    if plan["target_bytes"] != wanted:
        raise E2EFailure(f"the planner planned for {plan['target_bytes']} bytes, the user's "
                         f"settings hold {wanted}")
    if [file["path"] for file in plan["files"]] != [clip] or plan["files"][0]["seconds"] != 3:
        raise E2EFailure(f"the planner's plan of {clip}: {plan}")
    refused = subprocess.run([PLANNER, "--size", "0", clip], capture_output=True, text=True,
                             env=env, cwd=program.home, timeout=60, **program.as_user())
    lines = refused.stderr.splitlines()
    if refused.returncode != 2 or len(lines) != 1 or not lines[0].startswith(
            "vantor-velt-plan: --size \"0\": "):
        raise E2EFailure(f"a size of 0: exit {refused.returncode}, {refused.stderr!r}")
    if bin_entries() != bin_before:
        raise E2EFailure(f"the planner wrote into /usr/bin: {bin_entries()}")
    print(f"the planner: {plan['files'][0]['video_bitrate_text']} for {clip}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--screenshots")
    args = parser.parse_args()

    admin = admin_prefix()
    if admin is None:
        print("SKIP: installing a package needs root or sudo without a password", file=sys.stderr)
        return SKIPPED
    screenshot_dir = os.path.abspath(args.screenshots) if args.screenshots else None
    if screenshot_dir:
        for old in glob.glob(os.path.join(screenshot_dir, "package-*.png")):
            os.remove(old)

    work_dir = tempfile.mkdtemp(prefix="velt-package-")
    program = root_program = None
    passed = False
    try:
        deb = build_package(os.path.abspath(args.build), work_dir)
        check_package(deb, args.version)
        run_lintian(deb)
        # The package and the home folder are read by apt's and the user's own processes.
        os.chmod(work_dir, 0o755)
        program = InstalledProgram(work_dir)
        root_program = InstalledProgram(work_dir, as_root=True) if os.geteuid() == 0 else None
        install = TemporaryInstall(deb, work_dir, admin)
        with install:
            use_installed_program(work_dir, screenshot_dir, program, root_program)
            use_installed_planner(work_dir, program)
        if install.saved_copy is None and os.path.exists(EXECUTABLE):
            raise E2EFailure(f"{EXECUTABLE} is still there after the removal")
        if not os.path.isfile(program.settings_path):
            raise E2EFailure("removing the package took the user's settings with it")
        passed = True
    except E2EFailure as failure:
        print(f"FAIL package: {failure}", file=sys.stderr)
    except Exception:
        traceback.print_exc()
    if program and os.path.exists(program.log_path):
        with open(program.log_path, errors="replace") as file:
            print("program output:\n" + file.read())
    if passed:
        print("PASS package")
        shutil.rmtree(work_dir, ignore_errors=True)
        for run in (program, root_program):
            if run:
                shutil.rmtree(run.home, ignore_errors=True)
        return 0
    print(f"logs, screenshots and the package are kept in {work_dir}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
