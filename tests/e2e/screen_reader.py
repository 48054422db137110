"""A screen reader's view of the running program: its tree of accessible objects on the
accessibility bus, read and worked through AT-SPI (pyatspi) alone."""

import os
import time

from xsession import E2EFailure, wait_until

TREE_TIMEOUT = 20.0
POLL_INTERVAL = 0.1


class Node:
    """One accessible object with what a listener hears of it."""

    def __init__(self, accessible, path):
        self.accessible = accessible
        self.path = path
        self.role = accessible.getRoleName()
        self.name = accessible.name or ""
        self.states = {state.value_nick.replace("-", "_")
                       for state in accessible.getState().getStates()}

    def __repr__(self):
        return f"{self.role} {self.name!r} at {self.path}"

    def labelled_by(self, pyatspi):
        names = []
        for relation in self.accessible.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
        return names

    def value(self):
        return self.accessible.queryValue().currentValue

    def set_value(self, value):
        self.accessible.queryValue().currentValue = value

    def text(self):
        return self.accessible.queryText().getText(0, -1)

    def actions(self):
        action = self.accessible.queryAction()
        return [action.getName(i) for i in range(action.nActions)]

    def do(self, name):
        """Runs the action `name` (case does not matter), as a screen reader's command does."""
        action = self.accessible.queryAction()
        for i in range(action.nActions):
            if action.getName(i).lower() == name.lower():
                action.doAction(i)
                return
        raise E2EFailure(f"{self} offers no action {name!r}, only {self.actions()}")


class ScreenReader:
    def __init__(self, bus):
        # pyatspi finds the buses through the environment when it is first imported.
        os.environ.update(bus.env())
        import pyatspi
        self.pyatspi = pyatspi

    def application(self, pid, timeout=TREE_TIMEOUT):
        """The program's application object, once it has registered on the bus."""
        deadline = time.monotonic() + timeout
        while True:
            desktop = self.pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                try:
                    if app is not None and app.get_process_id() == pid:
                        return app
                except Exception:
                    continue
            if time.monotonic() > deadline:
                raise E2EFailure(f"the program (pid {pid}) did not appear on the accessibility "
                                 f"bus within {timeout:.0f} s")
            time.sleep(POLL_INTERVAL)

    def walk(self, root):
        """Every object under `root`, depth first."""
        nodes = []

        def visit(accessible, path):
            node = Node(accessible, path)
            nodes.append(node)
            for i in range(accessible.childCount):
                child = accessible.getChildAtIndex(i)
                if child is not None:
                    visit(child, f"{path}/{i}")

        visit(root, "")
        return nodes

    def find(self, root, role, name, timeout=TREE_TIMEOUT):
        """The one object of `role` named `name` under `root`, waiting for it to appear."""
        deadline = time.monotonic() + timeout
        while True:
            found = [n for n in self.walk(root) if n.role == role and n.name == name]
            if len(found) == 1:
                return found[0]
            if len(found) > 1:
                raise E2EFailure(f"more than one {role} {name!r}: {found}")
            if time.monotonic() > deadline:
                seen = sorted({f"{n.role} {n.name!r}" for n in self.walk(root) if n.name})
                raise E2EFailure(f"no {role} {name!r}; named objects: {seen}")
            time.sleep(POLL_INTERVAL)

    def expect_event(self, kind, wanted, action, failure, timeout=10.0):
        """Runs `action` and waits for the event `wanted`, a (type, source name, detail1) of the
        events of `kind` (such as "object:state-changed") that come meanwhile."""
        from gi.repository import GLib
        events = []

        def take(event):
            try:
                source = event.source.name if event.source else ""
            except Exception:  # the program may be gone by the time an event is looked at
                source = ""
            events.append((event.type, source, event.detail1))

        def arrived():
            # Events come in through the main loop, which nothing else here runs.
            context = GLib.MainContext.default()
            while context.pending():
                context.iteration(False)
            return wanted in events

        registry = self.pyatspi.Registry
        registry.registerEventListener(take, kind)
        try:
            action()
            self.wait_until(arrived, lambda: f"{failure}; events: {events}", timeout)
        finally:
            registry.deregisterEventListener(take, kind)

    def wait_until(self, condition, failure, timeout=10.0):
        return wait_until(condition, failure, timeout)
