# Copyright (c) the Orvandel authors. MIT licence.
"""The program as a screen reader reads it, through the accessibility functions Wine provides (oleacc), from
another program on the same desktop: the countdown window's texts in reading order and its buttons; the
link, a link whose default action opens the settings as a click does; there, the focus event naming the
seconds field by its caption and the sound list and the play button for what they are and do; and the
headline following a count started from the keyboard."""

import sys
import unittest

import outside

PROGRAM = sys.argv[1]
HELPERS = outside.Helpers(*sys.argv[2:4])
ACCESSIBILITY = outside.Accessibility(sys.argv[4])
ROLE_LINK, ROLE_STATIC_TEXT = outside.Accessibility.ROLE_LINK, outside.Accessibility.ROLE_STATIC_TEXT

# The countdown window's painted texts from the top down, and from the left on one line.
READING_ORDER = ["lblTop", "lblSagyo_", "Label2", "Label3", "Label1", "Label4", "URLSetting"]


class ScreenReader(unittest.TestCase):
    def setUp(self):
        self.screen = outside.Screen()
        self.texts = HELPERS.texts

    @staticmethod
    def headline(timer):
        """The first text of the countdown window; none when the title changed before the window was read."""
        tree = ACCESSIBILITY.tree(timer.title(), accepted=(0, 1))
        return next((item.name for item in tree if item.role == ROLE_STATIC_TEXT), None)

    def test_countdown_window_read_in_order(self):
        texts = self.texts
        with outside.Program(PROGRAM):
            outside.Timer(self.screen, HELPERS)
            tree = ACCESSIBILITY.tree(texts.main_title)
            self.assertEqual(tree[0].name, texts.main_title)
            named = [item for item in tree[1:] if item.name]
            painted = [(item.role, item.name) for item in named[:len(READING_ORDER)]]
            self.assertEqual(painted, [(ROLE_STATIC_TEXT, texts.main_texts[name]) for name in READING_ORDER[:-1]] +
                             [(ROLE_LINK, texts.main_texts["URLSetting"])])
            self.assertEqual([item.name for item in named[len(READING_ORDER):]],
                             [texts.spoken("start-caption"), texts.spoken("close-caption")])
            self.assertEqual([item.action for item in tree if item.role == ROLE_LINK],
                             [texts.fields["accessible-link-action"]])
            self.assertEqual([item.action for item in tree if item.role == ROLE_STATIC_TEXT], [""] * 6)

    def test_link_settings_and_count_by_screen_reader(self):
        texts = self.texts
        field = texts.fields["accessible-seconds-field"]
        with outside.Program(PROGRAM):
            timer = outside.Timer(self.screen, HELPERS)
            # The helper returns once the program has taken the action, with the modal settings still open.
            ACCESSIBILITY.do_default_action(texts.main_title, texts.main_texts["URLSetting"])
            settings = self.screen.window(texts.settings_title)
            self.screen.wait_focus(settings, timer.main)

            names = [item.name for item in ACCESSIBILITY.tree(texts.settings_title)]
            for name in field, texts.fields["accessible-sound-list"], texts.fields["accessible-play-button"]:
                self.assertIn(name, names)
            self.assertNotIn(texts.fields["play-caption"], names)

            # The tab order, each stop named as the focus reaches it, back to the seconds field.
            stops = [field, texts.spoken("ok-caption"), texts.spoken("cancel-caption"),
                     texts.fields["accessible-sound-list"], texts.fields["accessible-play-button"], field]
            outside.wait_until(f"the focus on {stops[0]}", lambda: ACCESSIBILITY.focused(texts.settings_title) ==
                               stops[0])
            for stop in stops[1:]:
                outside.press("Tab")
                outside.wait_until(f"the focus on {stop}",
                                   lambda stop=stop: ACCESSIBILITY.focused(texts.settings_title) == stop)

            # Tab selects the field's whole text, which typing replaces; Tab to OK and Enter.
            outside.type_text("30")
            outside.press("Tab", "Return")
            outside.wait_until("the settings to close", lambda: not self.screen.windows(texts.settings_title))
            outside.wait_until("the headline of 30", lambda: self.headline(timer) == texts.count_headline(30))
            self.screen.wait_focus(timer.main)
            timer.start()
            # Any count below: reading the tree takes a while, so one count may pass unseen.
            counting = {texts.count_headline(seconds) for seconds in range(1, 30)}
            outside.wait_until("the headline counting", lambda: self.headline(timer) in counting)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
