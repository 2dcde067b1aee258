# Copyright (c) the Orvandel authors. MIT licence.
"""The seconds field's arrow buttons, photographed from the screen, are what the active theme draws for a spin
control's parts at their size: at rest, lit under the pointer, pushed while held, and grey in a disabled
field. Runs under the session's theme (Wine's Light theme is on in a new prefix)."""

import subprocess
import sys
import unittest

import outside

PROGRAM = sys.argv[1]
HELPERS = outside.Helpers(*sys.argv[2:4])
SPIN_LOOK = sys.argv[4]


def spin_look(*arguments):
    result = subprocess.run(["wine", SPIN_LOOK, *arguments], capture_output=True, timeout=outside.DEADLINE)
    if result.returncode == 4:
        raise AssertionError("no theme is active in the session")
    if result.returncode != 0:
        raise AssertionError(f"spin-look {' '.join(arguments)} ended with {result.returncode}")
    return result.stdout.decode("ascii")


def theme_part(direction, state, width, height):
    """The theme's part as rows of (red, green, blue)."""
    return [[tuple(bytes.fromhex(pixel)) for pixel in row.split()]
            for row in spin_look("draw", direction, state, str(width), str(height)).splitlines()]


def centre(place):
    left, top, width, height = place
    return left + width // 2, top + height // 2


class SpinArrows(unittest.TestCase):
    def test_arrow_buttons_drawn_by_the_theme(self):
        screen = outside.Screen()
        title = HELPERS.texts.settings_title
        with outside.Program(PROGRAM):
            timer = outside.Timer(screen, HELPERS)
            timer.open_settings()
            up, down = [tuple(map(int, line.split())) for line in spin_look("places", title).splitlines()]
            print("arrow buttons at", up, down)
            parts = {(direction, state): theme_part(direction, state, *place[2:])
                     for direction, place in (("up", up), ("down", down))
                     for state in ("normal", "hot", "pressed", "disabled")}
            # The theme tells the states apart, so the photographs can.
            for direction in ("up", "down"):
                faces = [parts[direction, state] for state in ("normal", "hot", "pressed", "disabled")]
                self.assertEqual(len({repr(face) for face in faces}), 4, f"the theme's {direction} states")

            def shows(up_state, down_state):
                return (screen.pixels(*up) == parts["up", up_state] and
                        screen.pixels(*down) == parts["down", down_state])

            def expect(what, up_state, down_state):
                try:
                    outside.wait_until(what, lambda: shows(up_state, down_state), deadline=10)
                except AssertionError:
                    for name, place, state in (("up", up, up_state), ("down", down, down_state)):
                        shown, drawn = screen.pixels(*place), parts[name, state]
                        wrong = sum(a != b for row, other in zip(shown, drawn) for a, b in zip(row, other))
                        print(f"{name} button: {wrong} pixels differ from the theme's {state} part")
                    raise

            outside.xdotool("mousemove", "0", "0")
            expect("both buttons at rest", "normal", "normal")
            outside.xdotool("mousemove", *map(str, centre(up)))
            expect("the up button lit", "hot", "normal")
            outside.xdotool("mousemove", *map(str, centre(down)), "mousedown", "1")
            try:
                expect("the down button pushed", "normal", "pressed")
            finally:
                outside.xdotool("mouseup", "1")
            expect("the down button lit once let go", "normal", "hot")
            outside.xdotool("mousemove", "0", "0")
            spin_look("enable", title, "0")
            expect("both buttons grey", "disabled", "disabled")
            spin_look("enable", title, "1")
            expect("both buttons at rest again", "normal", "normal")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
