#!/usr/bin/env python3
"""A file system that stops answering, standing in for an NFS or SMB mount whose server is gone,
for the hung-mount scenarios (hung_mount_scenarios.py). Whatever it holds back waits until a line
"release" comes on its standard input: what was done while it held is then a fact, not a race.

usage: hanging_fs.py MOUNTPOINT CLIP REPORT

  /hung/            a folder whose status (and anything inside it) never comes
  /slow/            a folder whose one entry ep1.mkv has its status held back
  /stuck1.mkv, …    files whose status comes at once and whose every read is held back

Every file serves CLIP's bytes. Each request held back is told as it begins to wait, a line
"OPERATION PATH PID" appended to REPORT, PID the process that asked.
"""

import errno
import stat
import sys
import threading

try:
    # Debian's python3-fusepy names the module after the package.
    from fusepy import FUSE, FuseOSError, Operations, fuse_get_context
except ImportError:
    from fuse import FUSE, FuseOSError, Operations, fuse_get_context

STUCK = [f"/stuck{i}.mkv" for i in range(1, 5)]


class HangingFileSystem(Operations):
    def __init__(self, clip, report):
        with open(clip, "rb") as file:
            self.clip = file.read()
        self.report = report
        self.released = threading.Event()
        self.lock = threading.Lock()

    def hold(self, operation, path):
        pid = fuse_get_context()[2]
        with self.lock, open(self.report, "a") as report:
            report.write(f"{operation} {path} {pid}\n")
        self.released.wait()

    def folder(self):
        return {"st_mode": stat.S_IFDIR | 0o755, "st_nlink": 2}

    def file(self):
        return {"st_mode": stat.S_IFREG | 0o644, "st_nlink": 1, "st_size": len(self.clip)}

    def getattr(self, path, fh=None):
        if path == "/hung" or path.startswith("/hung/"):
            self.hold("getattr", path)
            return self.folder()
        if path == "/slow/ep1.mkv":
            self.hold("getattr", path)
            return self.file()
        if path in ("/", "/slow"):
            return self.folder()
        if path in STUCK:
            return self.file()
        raise FuseOSError(errno.ENOENT)

    def readdir(self, path, fh):
        if path == "/":
            return [".", "..", "hung", "slow", *(name[1:] for name in STUCK)]
        if path == "/hung":
            self.hold("readdir", path)
            return [".", ".."]
        if path == "/slow":
            return [".", "..", "ep1.mkv"]
        raise FuseOSError(errno.ENOTDIR)

    def open(self, path, info):
        # Read past the page cache: a read waits for this file system itself, as on NFS, and a
        # reader killed meanwhile stays in the kernel until the answer comes.
        info.direct_io = 1
        return 0

    def read(self, path, size, offset, info):
        if path in STUCK:
            self.hold("read", path)
        return self.clip[offset:offset + size]


def release_on_command(file_system):
    for line in sys.stdin:
        if line.strip() == "release":
            file_system.released.set()
    # The test is gone: nothing may stay held.
    file_system.released.set()


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    file_system = HangingFileSystem(argv[2], argv[3])
    threading.Thread(target=release_on_command, args=(file_system,), daemon=True).start()
    FUSE(file_system, argv[1], foreground=True, nothreads=False, ro=True, raw_fi=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
