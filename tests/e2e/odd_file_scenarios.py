"""Settings files that are no ordinary small file: a symbolic link, a named pipe, a file far too
large to be settings. The program must neither hang on them nor destroy them; what it cannot
rewrite without loss it reports at shutdown as a write it could not carry out."""

import hashlib
import os
import stat

from damaged_scenarios import close_past_boxes, start_past_boxes
from settings_bytes import describe, expect_foreign_lines_kept, expect_program_keys
from velt_user import VeltUser
from xsession import E2EFailure

LINKED = b"; kept in a folder of its own\n[Velt]\nVideoBitrate=20000\n"
# Beyond what the program reads as settings; sparse, so it costs no disk.
OVERSIZED = 65 * 1024 * 1024


def digest(path):
    sha = hashlib.sha256()
    with open(path, "rb") as file:
        for block in iter(lambda: file.read(1 << 20), b""):
            sha.update(block)
    return sha.hexdigest()


def symbolic_link(user: VeltUser):
    """A link to a file elsewhere: the file it points to is updated, the link stays."""
    elsewhere = os.path.join(user.work_dir, "elsewhere")
    os.mkdir(elsewhere)
    target = os.path.join(elsewhere, "settings.ini")
    with open(target, "wb") as file:
        file.write(LINKED)
    os.symlink("../elsewhere/settings.ini", user.program.settings_path)
    window = start_past_boxes(user, 0)
    close_past_boxes(user, window, 0)
    if os.readlink(user.program.settings_path) != "../elsewhere/settings.ini":
        raise E2EFailure("the link was replaced by a file")
    with open(target, "rb") as file:
        after = file.read()
    expect_foreign_lines_kept(LINKED, after)
    expect_program_keys(after, velt={"VideoBitrate": "20000"})


def named_pipe(user: VeltUser):
    """Reading a pipe could block forever: the program starts with its defaults without
    touching it (it exists, so no about dialog), and both sections fail to write."""
    os.mkfifo(user.program.settings_path)
    window = start_past_boxes(user, 0)
    close_past_boxes(user, window, 2)
    if not stat.S_ISFIFO(os.lstat(user.program.settings_path).st_mode):
        raise E2EFailure("the named pipe was replaced")


def oversized_file(user: VeltUser):
    """A file far larger than settings can be is not read; replacing it would lose it, so both
    sections fail to write and the file stays as it was."""
    with open(user.program.settings_path, "wb") as file:
        file.write(LINKED)
        file.truncate(OVERSIZED)
    before = digest(user.program.settings_path)
    window = start_past_boxes(user, 0)
    close_past_boxes(user, window, 2)
    if digest(user.program.settings_path) != before:
        with open(user.program.settings_path, "rb") as file:
            raise E2EFailure(f"the oversized file changed: {describe(file.read(600))}")


ODD_FILE_SCENARIOS = {
    "odd-symbolic-link": symbolic_link,
    "odd-named-pipe": named_pipe,
    "odd-oversized-file": oversized_file,
}
