# Copyright (c) the Orvandel authors. MIT licence.
"""A countdown as a user runs it: the link opens the settings where they belong, the seconds typed there go
into the title, S starts the count, the title counts down once a second without drift, and at zero the
notice "時間です。" comes, centred on the screen, with the start-up sound of the scheme."""

import sys
import unittest

import outside

PROGRAM, WINDOW_TEXTS = sys.argv[1:3]


class Countdown(unittest.TestCase):
    def test_countdown_from_three(self):
        screen = outside.Screen()
        with outside.Program(PROGRAM), outside.Recording() as recording:
            timer = outside.Timer(screen)
            self.assertEqual(timer.confirm(3)[:2], (290, 589))
            pressed = timer.start()
            seen = timer.watch_titles(outside.EXPIRED_TITLE)
            notice = screen.window(outside.NOTICE_TITLE)
            print("titles seen, in seconds after the press:", [(round(t - pressed, 3), title) for t, title in seen])
            shown = [title for _, title in seen]
            self.assertEqual(shown, ["3.exe", "2.exe", "1.exe", outside.EXPIRED_TITLE])

            # Loose bounds: the first tick also holds the time the key press took to arrive.
            ticks = [moment for moment, _ in seen[1:]]
            self.assertGreater(ticks[0] - pressed, 0.9)
            self.assertLess(ticks[0] - pressed, 1.5)
            for count, moment in enumerate(ticks[1:], start=1):
                self.assertAlmostEqual(moment - ticks[0], count, delta=0.2, msg=f"tick {count + 1}")

            self.assertTrue(screen.is_centred(notice), screen.frame(notice))
            self.assertIn("時間です。", outside.window_texts(WINDOW_TEXTS, outside.NOTICE_TITLE))
            start, _, pitch = recording.sound_after(ticks[0])
            print(f"heard {pitch:.0f} Hz from {start - ticks[-1]:+.3f} s after the expiry")
            self.assertAlmostEqual(start, ticks[-1], delta=1.0)
            self.assertAlmostEqual(pitch, outside.tones()["SystemStart"], delta=0.07 * pitch)

            screen.wait_focus(notice, timer.main)
            outside.press("Return")
            outside.wait_until("the notice to close", lambda: not screen.windows(outside.NOTICE_TITLE))
            self.assertEqual(timer.title(), outside.EXPIRED_TITLE)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
