# Copyright (c) the Orvandel authors. MIT licence.
"""Without a sound server the countdown keeps its time and the notice still comes at zero."""

import os
import sys
import unittest

import outside

PROGRAM, WINDOW_TEXTS = sys.argv[1:3]


class NoSoundServer(unittest.TestCase):
    def test_notice_on_time(self):
        screen = outside.Screen()
        nowhere = {"PULSE_SERVER": "unix:" + os.path.join(os.environ["XDG_RUNTIME_DIR"], "no-server-here")}
        with outside.Program(PROGRAM, environment=nowhere):
            timer = outside.Timer(screen)
            timer.confirm(2)
            timer.start()
            seen = timer.watch_titles(outside.EXPIRED_TITLE)
            self.assertEqual([title for _, title in seen], ["2.exe", "1.exe", outside.EXPIRED_TITLE])
            self.assertAlmostEqual(seen[2][0] - seen[1][0], 1.0, delta=0.2)
            screen.window(outside.NOTICE_TITLE, deadline=3.0)
            self.assertIn("時間です。", outside.window_texts(WINDOW_TEXTS, outside.NOTICE_TITLE))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
