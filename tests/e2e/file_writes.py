"""Counts how often a file is written in place, by the renames that finish its atomic saves
(inotify, through ctypes: the standard library has no binding)."""

import ctypes
import os
import select
import struct

IN_MOVED_TO = 0x00000080
IN_CLOSE_WRITE = 0x00000008
_EVENT_HEADER = struct.Struct("iIII")


class FileWrites:
    """Watches the folder of `path` and counts the complete writes of that one file."""

    def __init__(self, path):
        self.folder, self.name = os.path.split(path)
        self._libc = ctypes.CDLL("libc.so.6", use_errno=True)
        self._fd = self._libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        if self._fd < 0:
            raise OSError(ctypes.get_errno(), "inotify_init1")
        if self._libc.inotify_add_watch(self._fd, self.folder.encode(),
                                        IN_MOVED_TO | IN_CLOSE_WRITE) < 0:
            raise OSError(ctypes.get_errno(), "inotify_add_watch")
        self.count = 0

    def close(self):
        os.close(self._fd)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def take(self):
        """Reads the events that came so far; returns the number of writes counted in all."""
        while select.select([self._fd], [], [], 0)[0]:
            data = os.read(self._fd, 65536)
            offset = 0
            while offset < len(data):
                _, mask, _, length = _EVENT_HEADER.unpack_from(data, offset)
                offset += _EVENT_HEADER.size
                name = data[offset:offset + length].rstrip(b"\0").decode(errors="replace")
                offset += length
                # A save lands either by a rename onto the name or by a write of the file itself.
                if name == self.name and mask & (IN_MOVED_TO | IN_CLOSE_WRITE):
                    self.count += 1
        return self.count
