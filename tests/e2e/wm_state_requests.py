"""Records which X windows asked to be kept above the others (_NET_WM_STATE_ABOVE): the
_NET_WM_STATE property a client sets before mapping its window, or the client message it sends
to the root window afterwards. The requests themselves are recorded (RECORD extension), since a
window manager may rewrite the property at once: weston's XWayland window manager drops the
state from every window, so under weston the request is all there is to see."""

import struct
import threading

from Xlib import display as xdisplay
from Xlib.ext import record

_NET_WM_STATE_ADD = 1
_CLIENT_MESSAGE = 33
# Core request opcodes: ChangeProperty, SendEvent.
_CHANGE_PROPERTY = 18
_SEND_EVENT = 25


class AboveRequests:
    def __init__(self, display_name):
        self._control = xdisplay.Display(display_name)
        self._data = xdisplay.Display(display_name)
        if not self._control.has_extension("RECORD"):
            raise RuntimeError(f"the X server on {display_name} has no RECORD extension")
        self._state = self._control.intern_atom("_NET_WM_STATE")
        self._above = self._control.intern_atom("_NET_WM_STATE_ABOVE")
        self._asked = set()
        self._lock = threading.Lock()
        self._context = self._control.record_create_context(0, [record.AllClients], [{
            "core_requests": (_CHANGE_PROPERTY, _SEND_EVENT), "core_replies": (0, 0),
            "ext_requests": (0, 0, 0, 0), "ext_replies": (0, 0, 0, 0),
            "delivered_events": (0, 0), "device_events": (0, 0), "errors": (0, 0),
            "client_started": False, "client_died": False}])
        self._control.sync()
        self._thread = threading.Thread(
            target=lambda: self._data.record_enable_context(self._context, self._take),
            daemon=True)
        self._thread.start()

    def close(self):
        self._control.record_disable_context(self._context)
        self._control.sync()
        self._thread.join(timeout=5)
        self._control.record_free_context(self._context)
        self._control.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def asked(self):
        """The ids of the windows that asked to stay above."""
        with self._lock:
            return set(self._asked)

    def _take(self, reply):
        if reply.category != record.FromClient or reply.client_swapped:
            return
        data = bytes(reply.data)
        if len(data) < 4:
            return
        if data[0] == _CHANGE_PROPERTY and len(data) >= 24:
            window, prop, _, fmt = struct.unpack_from("<IIIB", data, 4)
            count = struct.unpack_from("<I", data, 20)[0]
            if prop == self._state and fmt == 32:
                atoms = struct.unpack_from(f"<{count}I", data, 24)
                if self._above in atoms:
                    self._note(window)
        elif data[0] == _SEND_EVENT and len(data) >= 44:
            event = data[12:44]
            if event[0] & 0x7F == _CLIENT_MESSAGE and event[1] == 32:
                window, kind = struct.unpack_from("<II", event, 4)
                action, first, second = struct.unpack_from("<III", event, 12)
                if kind == self._state and action == _NET_WM_STATE_ADD and \
                        self._above in (first, second):
                    self._note(window)

    def _note(self, window):
        with self._lock:
            self._asked.add(window)
