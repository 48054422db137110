#!/usr/bin/env python3
"""The waits of the end-to-end harness on a busy machine, on a clock of their own: a wait that
only guards against a hang gives a slow program 30 s, and still returns as soon as the awaited
thing is there."""

import subprocess
import unittest
from unittest import mock

import velt_program
import velt_user
import xsession
from xsession import E2EFailure, Window, XSession


class Clock:
    """Time that passes only when someone sleeps."""

    def __init__(self):
        self.now = 0.0
        self.naps = []

    def monotonic(self):
        return self.now

    def sleep(self, seconds):
        self.naps.append(seconds)
        self.now += seconds


class SlowScreen(XSession):
    """An X session whose one window, titled `title`, appears `after` seconds from the start."""

    def __init__(self, clock, title, after):
        super().__init__(log_dir=None)
        self.clock = clock
        self.title = title
        self.after = after

    def windows(self):
        return [Window("1", self.title)] if self.clock.now >= self.after else []


class WaitTest(unittest.TestCase):
    def setUp(self):
        self.clock = Clock()
        patcher = mock.patch.multiple(xsession.time, monotonic=self.clock.monotonic,
                                      sleep=self.clock.sleep)
        patcher.start()
        self.addCleanup(patcher.stop)


class WindowWaits(WaitTest):
    def test_a_window_that_comes_late_is_still_found(self):
        for after in (12.0, 29.0):
            with self.subTest(after=after):
                self.clock.now = 0.0
                screen = SlowScreen(self.clock, "Vantor Velt", after)
                window = screen.wait_for_window("Vantor Velt")
                self.assertEqual(window.name, "Vantor Velt")
                self.assertLess(self.clock.now, after + 0.2)

    def test_a_window_that_is_there_at_once_costs_no_wait(self):
        screen = SlowScreen(self.clock, "Vantor Velt", 0.0)
        screen.wait_for_window("Vantor Velt")
        self.assertEqual(self.clock.now, 0.0)

    def test_every_wait_polls(self):
        screen = SlowScreen(self.clock, "Vantor Velt", 1.0)
        screen.wait_for_window("Vantor Velt")
        self.assertLess(max(self.clock.naps), 0.2)
        self.assertLess(self.clock.now, 1.2)

    def test_a_hang_fails_after_30_seconds_and_says_so(self):
        screen = SlowScreen(self.clock, "Vantor Velt", float("inf"))
        with self.assertRaises(E2EFailure) as failure:
            screen.wait_for_window("Vantor Velt")
        self.assertGreaterEqual(self.clock.now, 30.0)
        self.assertLess(self.clock.now, 31.0)
        self.assertIn("within 30 s", str(failure.exception))

    def test_a_menu_that_opens_late_is_still_found(self):
        screen = SlowScreen(self.clock, "menu", 20.0)
        screen.popup_menus = lambda: screen.windows()
        self.assertEqual(screen.wait_for_popup_menu().name, "menu")


class Program:
    """A program that ends `after` seconds from the start, as a process and its poll see it."""

    def __init__(self, clock, after):
        self.clock = clock
        self.after = after
        self.returncode = None

    def poll(self):
        if self.clock.now >= self.after:
            self.returncode = 0
        return self.returncode

    def wait(self, timeout):
        if self.clock.now + timeout < self.after:
            self.clock.now += timeout
            raise subprocess.TimeoutExpired("vantor-velt", timeout)
        self.clock.now = max(self.clock.now, self.after)
        return self.poll()


class ProgramEndWaits(WaitTest):
    def test_a_slow_shutdown_is_waited_for(self):
        program = velt_program.VeltProgram.__new__(velt_program.VeltProgram)
        program.process = Program(self.clock, 25.0)
        self.assertEqual(program.wait_for_exit(), 0)
        self.assertEqual(self.clock.now, 25.0)

    def test_a_slow_shutdown_seen_by_the_user_is_waited_for(self):
        screen = SlowScreen(self.clock, "unused", float("inf"))
        program = velt_program.VeltProgram.__new__(velt_program.VeltProgram)
        program.process = Program(self.clock, 25.0)
        user = velt_user.VeltUser(screen, program, work_dir=None, screenshot_dir=None,
                                  name="waits")
        self.assertEqual(user.wait_for_end(), 0)
        self.assertLess(self.clock.now, 25.2)


if __name__ == "__main__":
    unittest.main()
