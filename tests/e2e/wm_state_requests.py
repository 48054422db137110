"""Records which X windows asked to be kept above the others (_NET_WM_STATE_ABOVE), whether by
the property set before mapping or by the client message sent to the root window afterwards.
Under weston's XWayland window manager the request is all there is to see: it drops the state."""

import select
import threading

from Xlib import X, display as xdisplay
from Xlib.error import XError

_NET_WM_STATE_ADD = 1


class AboveRequests:
    def __init__(self, display_name):
        self._display = xdisplay.Display(display_name)
        self._state = self._display.intern_atom("_NET_WM_STATE")
        self._above = self._display.intern_atom("_NET_WM_STATE_ABOVE")
        self._root = self._display.screen().root
        self._root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self._display.sync()
        self._asked = set()
        self._lock = threading.Lock()
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()

    def close(self):
        self._stop.set()
        self._thread.join(timeout=5)
        self._display.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def asked(self):
        """The ids of the windows that asked to stay above."""
        with self._lock:
            return set(self._asked)

    def _note_property(self, window):
        try:
            value = window.get_full_property(self._state, X.AnyPropertyType)
        except XError:
            return
        if value is not None and self._above in value.value:
            with self._lock:
                self._asked.add(window.id)

    def _run(self):
        while not self._stop.is_set():
            if not select.select([self._display.fileno()], [], [], 0.1)[0] and \
                    not self._display.pending_events():
                continue
            while self._display.pending_events():
                self._handle(self._display.next_event())

    def _handle(self, event):
        if event.type == X.CreateNotify:
            try:
                event.window.change_attributes(event_mask=X.PropertyChangeMask)
                self._display.sync()
            except XError:
                return
            # The property may have been set before the selection took effect.
            self._note_property(event.window)
        elif event.type == X.PropertyNotify and event.atom == self._state:
            self._note_property(event.window)
        elif event.type == X.ClientMessage and event.client_type == self._state:
            action, first, second = event.data[1][:3]
            if action == _NET_WM_STATE_ADD and self._above in (first, second):
                with self._lock:
                    self._asked.add(event.window.id)
