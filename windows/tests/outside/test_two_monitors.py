# Copyright (c) the Orvandel authors. MIT licence.
"""On a desktop of two monitors side by side, the settings dialog opens on the monitor of the countdown
window, the window the user is in: dragged onto the right monitor, the countdown window brings the dialog
there, at its place from that monitor's corner; dragged back, it brings it back. Runs in a session whose
display is split into two monitors (ORVANDEL_WINE_MONITORS)."""

import sys
import unittest

import outside

PROGRAM = sys.argv[1]
HELPERS = outside.Helpers(*sys.argv[2:4])
# The dialog's place on the monitor where it first opens.
DESIGNED_PLACE = (290, 589)


def monitor_lefts():
    """The left edge of each monitor of the session, from the left."""
    lefts, left = [], 0
    for monitor in outside.session_variable("ORVANDEL_WINE_MONITORS").split():
        lefts.append(left)
        left += int(monitor.split("x")[0])
    return lefts


def drag_caption(screen, window, by):
    """Drags the window by its caption `by` pixels to the right, as a user does, and waits until it is there."""
    left, top, width, _ = screen.frame(window)
    x, y = left + width // 2, top + 12
    steps = [str(x + by * step // 8) for step in range(1, 9)]
    outside.xdotool("mousemove", str(x), str(y), "mousedown", "1")
    for step in steps:
        outside.xdotool("mousemove", step, str(y))
    outside.xdotool("mouseup", "1")
    outside.wait_until(f"the window moved by {by}", lambda: screen.frame(window)[0] == left + by)


class TwoMonitors(unittest.TestCase):
    def test_dialog_follows_the_countdown_window(self):
        first, second = monitor_lefts()[:2]
        screen = outside.Screen()
        with outside.Program(PROGRAM):
            timer = outside.Timer(screen, HELPERS)
            drag_caption(screen, timer.main, second - first)
            settings, _ = timer.confirm(5)
            self.assertEqual(settings[:2], (second + DESIGNED_PLACE[0], DESIGNED_PLACE[1]))
            drag_caption(screen, timer.main, first - second)
            settings = screen.frame(timer.open_settings())
            self.assertEqual(settings[:2], (first + DESIGNED_PLACE[0], DESIGNED_PLACE[1]))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
