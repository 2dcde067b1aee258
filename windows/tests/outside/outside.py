# Copyright (c) the Orvandel authors. MIT licence.
"""The Windows program seen and worked from outside, as its user meets it: started under Wine, its windows
found on the test display by their titles, their frames and pixels read from the X server, keys and clicks
sent through xdotool, and what the sound server played recorded from the null sink.

Runs inside scripts/wine-session.sh, which provides the display, the Wine prefix and the sound server."""

import array
import collections
import ctypes
import functools
import math
import os
import shutil
import signal
import subprocess
import tempfile
import time

# Generous: Wine starts programs slowly while the machine's cores are busy with other work.
DEADLINE = 60.0


def session_variable(name):
    value = os.environ.get(name)
    if not value:
        raise SystemExit(f"{name} is not set: run the tests inside scripts/wine-session.sh")
    return value


def wait_until(what, probe, deadline=DEADLINE, interval=0.01):
    """Calls probe until it returns something true, and returns that; fails after the deadline."""
    end = time.monotonic() + deadline
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > end:
            raise AssertionError(f"waited {deadline:.0f} s in vain for {what}")
        time.sleep(interval)


class _XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, as far as reading a 32-bit ZPixmap needs them.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class _XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


_ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class Screen:
    """The X server's view: top-level windows with their titles, frames and pixels."""

    IS_VIEWABLE = 2
    Z_PIXMAP = 2

    def __init__(self):
        session_variable("DISPLAY")
        self.x = ctypes.CDLL("libX11.so.6")
        self._declare()
        # A window may vanish between two requests; Xlib's default handler would end this process then.
        self._ignore_errors = _ErrorHandler(lambda display, event: 0)
        self.x.XSetErrorHandler(self._ignore_errors)
        self.display = self.x.XOpenDisplay(None)
        if not self.display:
            raise SystemExit("cannot open the X display")
        self.root = self.x.XDefaultRootWindow(self.display)
        self.utf8 = self.x.XInternAtom(self.display, b"UTF8_STRING", False)
        self.net_wm_name = self.x.XInternAtom(self.display, b"_NET_WM_NAME", False)
        self.net_wm_pid = self.x.XInternAtom(self.display, b"_NET_WM_PID", False)

    def _declare(self):
        x, p, u, i, ul = self.x, ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.POINTER(ctypes.c_ulong)
        x.XOpenDisplay.restype = p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XSetErrorHandler.argtypes = [_ErrorHandler]
        x.XDefaultRootWindow.restype = u
        x.XDefaultRootWindow.argtypes = [p]
        x.XInternAtom.restype = u
        x.XInternAtom.argtypes = [p, ctypes.c_char_p, i]
        x.XQueryTree.argtypes = [p, u, ul, ul, ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                 ctypes.POINTER(ctypes.c_uint)]
        x.XGetWindowProperty.argtypes = [p, u, u, ctypes.c_long, ctypes.c_long, i, u, ul, ctypes.POINTER(i), ul, ul,
                                         ctypes.POINTER(p)]
        x.XGetGeometry.argtypes = [p, u, ul, ctypes.POINTER(i), ctypes.POINTER(i), ctypes.POINTER(ctypes.c_uint),
                                   ctypes.POINTER(ctypes.c_uint), ctypes.POINTER(ctypes.c_uint),
                                   ctypes.POINTER(ctypes.c_uint)]
        x.XTranslateCoordinates.argtypes = [p, u, u, i, i, ctypes.POINTER(i), ctypes.POINTER(i), ul]
        x.XGetInputFocus.argtypes = [p, ul, ctypes.POINTER(i)]
        x.XGetWindowAttributes.argtypes = [p, u, ctypes.POINTER(_XWindowAttributes)]
        x.XGetImage.restype = ctypes.POINTER(_XImage)
        x.XGetImage.argtypes = [p, u, i, i, ctypes.c_uint, ctypes.c_uint, u, i]
        x.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        x.XFree.argtypes = [p]

    def _property(self, window, atom):
        kind, format_, count, after = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        status = self.x.XGetWindowProperty(self.display, window, atom, 0, 65536, False, 0, ctypes.byref(kind),
                                           ctypes.byref(format_), ctypes.byref(count), ctypes.byref(after),
                                           ctypes.byref(data))
        if status != 0 or not data.value:
            return None
        try:
            if format_.value == 32:  # longs on the client side, whatever their size on the wire
                return list((ctypes.c_ulong * count.value).from_address(data.value))
            return ctypes.string_at(data.value, count.value * format_.value // 8)
        finally:
            self.x.XFree(data)

    def title(self, window):
        raw = self._property(window, self.net_wm_name)
        return raw.decode("utf-8", "replace") if isinstance(raw, bytes) else None

    def process_id(self, window):
        value = self._property(window, self.net_wm_pid)
        return value[0] if value else None

    def _is_viewable(self, window):
        attributes = _XWindowAttributes()
        if not self.x.XGetWindowAttributes(self.display, window, ctypes.byref(attributes)):
            return False
        return attributes.map_state == self.IS_VIEWABLE

    def windows(self, title):
        """The viewable top-level windows whose title is exactly `title`, leaving out those of a single pixel:
        Wine maps a window of no size, such as the application window that carries the taskbar entry, as
        one pixel."""
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.display, self.root, ctypes.byref(root), ctypes.byref(parent),
                                 ctypes.byref(children), ctypes.byref(count)):
            return []
        try:
            ids = [children[i] for i in range(count.value)]
        finally:
            if children:
                self.x.XFree(children)
        return [w for w in ids if self.title(w) == title and self._is_viewable(w) and min(self.frame(w)[2:]) > 1]

    def window(self, title, deadline=DEADLINE):
        """Waits for exactly one viewable window titled `title` and returns it."""
        return wait_until(f'one window titled "{title}"',
                          lambda: (lambda found: found[0] if len(found) == 1 else None)(self.windows(title)),
                          deadline)

    def focus(self):
        focus, revert = ctypes.c_ulong(), ctypes.c_int()
        self.x.XGetInputFocus(self.display, ctypes.byref(focus), ctypes.byref(revert))
        return focus.value

    def wait_focus(self, *windows):
        """Waits until one of the windows has the X input focus: a key sent before Wine has given a new
        window the focus is lost. Among the windows of one program, Wine passes keys on to the window that
        has the focus in the program, whichever of them the X focus is on; the X focus stays where it was
        when Wine asked for it before the new window was mapped."""
        wait_until("the keyboard focus", lambda: self.focus() in windows)

    def frame(self, window):
        """(left, top, width, height) of the window's outer frame on the screen, or None once it has gone."""
        root, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
        width, height, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
        if not self.x.XGetGeometry(self.display, window, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y),
                                   ctypes.byref(width), ctypes.byref(height), ctypes.byref(border),
                                   ctypes.byref(depth)):
            return None
        left, top, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        self.x.XTranslateCoordinates(self.display, window, self.root, 0, 0, ctypes.byref(left), ctypes.byref(top),
                                     ctypes.byref(child))
        return (left.value - border.value, top.value - border.value, width.value + 2 * border.value,
                height.value + 2 * border.value)

    def is_centred(self, window):
        """Whether the window's outer frame stands in the middle of the screen (rounded down)."""
        left, top, width, height = self.frame(window)
        _, _, screen_width, screen_height = self.frame(self.root)
        return (left, top) == ((screen_width - width) // 2, (screen_height - height) // 2)

    def pixels(self, left, top, width, height):
        """The screen's pixels in the rectangle as rows of (red, green, blue)."""
        image = self.x.XGetImage(self.display, self.root, left, top, width, height, 0xFFFFFFFF, self.Z_PIXMAP)
        if not image:
            raise AssertionError("cannot read the screen")
        try:
            info = image.contents
            if info.bits_per_pixel != 32:
                raise AssertionError(f"unexpected screen format of {info.bits_per_pixel} bits per pixel")
            data = ctypes.string_at(info.data, info.bytes_per_line * info.height)
        finally:
            self.x.XDestroyImage(image)
        line = info.bytes_per_line
        # Little-endian 32-bit pixels: blue, green, red, unused.
        return [[(data[r * line + 4 * c + 2], data[r * line + 4 * c + 1], data[r * line + 4 * c])
                 for c in range(width)] for r in range(height)]

    def find_colour(self, window, colour):
        """The centre, in screen coordinates, of the pixels of exactly `colour` inside the window."""
        left, top, width, height = self.frame(window)
        rows = self.pixels(left, top, width, height)
        spots = [(c, r) for r, row in enumerate(rows) for c, pixel in enumerate(row) if pixel == colour]
        if not spots:
            return None
        xs, ys = [c for c, _ in spots], [r for _, r in spots]
        return left + (min(xs) + max(xs)) // 2, top + (min(ys) + max(ys)) // 2


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def press(*keys):
    """Presses keys one after the other, each as xdotool names it ("Tab", "alt+s", "Return")."""
    xdotool("key", "--delay", "80", *keys)


def type_text(text):
    xdotool("type", "--delay", "80", text)


def click(x, y):
    # No --sync: it waits for the pointer to move, which it does not when it is there already. The server
    # handles the move before the press in any case.
    xdotool("mousemove", str(x), str(y), "click", "1")


class Program:
    """The program started under Wine from its own folder, stopped by its process id if it outlives the
    test. Use as a context manager."""

    def __init__(self, exe, environment=None):
        session_variable("WINEPREFIX")
        exe = os.path.abspath(exe)
        self.process = subprocess.Popen(["wine", exe], cwd=os.path.dirname(exe), stdin=subprocess.DEVNULL,
                                        env=dict(os.environ, **(environment or {})))

    def wait_exit(self, deadline=DEADLINE):
        try:
            return self.process.wait(deadline)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program has not ended within {deadline:.0f} s") from None

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
            self.process.wait()


def copy_program(exe, folder, extra_files=()):
    """Copies the program, the picture it loads at start-up and `extra_files` into a new `folder`; returns
    the copy of the program."""
    os.makedirs(folder)
    for path in (exe, os.path.join(os.path.dirname(exe), "cls.bmp"), *extra_files):
        shutil.copy2(path, folder)
    return os.path.join(folder, os.path.basename(exe))


class Recording:
    """What the null sink plays while recording, as 8000 Hz mono samples; times in seconds on the monotonic
    clock. Use as a context manager."""

    RATE = 8000
    WINDOW = 0.02
    HEARD = 0.003
    # A sound counts as over after this much silence.
    PAUSE = 0.5

    def __init__(self):
        self.sink = session_variable("ORVANDEL_WINE_SINK")
        self.file = tempfile.TemporaryFile()
        self.samples = array.array("h")
        self.begin = math.inf

    def __enter__(self):
        # Raw samples at a rate of our choosing, so that they can be read while the recording goes on.
        self.recorder = subprocess.Popen(
            ["parec", f"--device={self.sink}.monitor", f"--rate={self.RATE}", "--channels=1", "--format=s16le",
             "--latency-msec=20"], stdout=self.file)
        # The recorder connects to the server a while after it starts; what plays before is not heard.
        wait_until("the recorder's first samples", lambda: os.fstat(self.file.fileno()).st_size > 0)
        return self

    def __exit__(self, *exception):
        self.recorder.terminate()
        self.recorder.wait(DEADLINE)
        self.file.close()

    def _read(self):
        now = time.monotonic()
        self.file.seek(0)
        data = self.file.read()
        self.samples = array.array("h", data[:len(data) // 2 * 2])
        # The sink plays in real time, but the recorder may fall behind it on a busy machine and write its
        # samples late: each read dates the first sample too late by the lag of that moment, never too early
        # (but for the few milliseconds the sink renders ahead). The earliest date any read gives is the
        # truest, and it stays, so that a sound keeps its place from one read to the next.
        self.begin = min(self.begin, now - len(self.samples) / self.RATE)

    def _loud(self, index, length=None):
        piece = self.samples[index:index + (length or int(self.WINDOW * self.RATE))]
        return (sum(s * s for s in piece) / len(piece)) ** 0.5 / 32768 > self.HEARD

    def _steady(self, index):
        """Whether each quarter of the window at `index` sounds: a window with a gap in it has too few zero
        crossings for its length."""
        quarter = int(self.WINDOW * self.RATE) // 4
        return all(self._loud(index + part * quarter, quarter) for part in range(4))

    def _sound_after(self, moment):
        """(start, end, frequency) of what was heard after `moment` once it has been followed by a pause, or
        None. Gaps shorter than the pause, such as a stream that ran dry for a moment on a busy machine,
        count as one sound; the frequency comes from the zero crossings of the windows that sound throughout
        (of all that sound where none does)."""
        self._read()
        step = int(self.WINDOW * self.RATE)
        first = max(int((moment - self.begin) * self.RATE), 0)
        loud = [i for i in range(first, len(self.samples) - step + 1, step) if self._loud(i)]
        if not loud or len(self.samples) - loud[-1] < (self.PAUSE + self.WINDOW) * self.RATE:
            return None  # nothing yet, or still sounding
        steady = [i for i in loud if self._steady(i)] or loud
        crossings = sum((a < 0) != (b < 0) for i in steady for a, b in zip(self.samples[i:i + step],
                                                                           self.samples[i + 1:i + step]))
        frequency = crossings / 2 / (len(steady) * self.WINDOW)
        return self.begin + loud[0] / self.RATE, self.begin + (loud[-1] + step) / self.RATE, frequency

    def sound_after(self, moment, deadline=DEADLINE):
        """Waits for a whole sound heard after the monotonic time `moment`; (start, end, frequency in Hz).
        Give a moment before whatever makes the sound, such as the key press that starts the countdown: a
        sound may come at once, and its start may be dated a little early."""
        # Not too often: the analysis takes time that the program under test should have.
        return wait_until("a sound in the null sink", lambda: self._sound_after(moment), deadline, 0.1)


def tones():
    """The pitch in Hz of each alias of the session's sound scheme."""
    pairs = (entry.split("=") for entry in session_variable("ORVANDEL_WINE_TONES").split())
    return {alias: float(hz) for alias, hz in pairs}


LINK_COLOUR = (0, 0, 255)


# An entry of the sound list that every run of the program shows, with the event alias it plays.
FixedSound = collections.namedtuple("FixedSound", "entry alias")


class Texts:
    """The program's texts that the tests look for, and the fixed entries of its sound list, as rules/ holds
    them: printed by the helper program-texts."""

    def __init__(self, output):
        fields, self.fixed_sounds, self.main_texts = {}, [], {}
        for line in output.splitlines():
            name, *values = line.split("\t")
            if name == "fixed-sound":
                self.fixed_sounds.append(FixedSound(*values))
            elif name == "main-text":
                self.main_texts[values[0]] = values[1]
            else:
                fields[name] = values[0]
        self.fields = fields
        self.main_title = fields["main-title"]
        self.settings_title = fields["settings-title"]
        self.notice_title = fields["notice-title"]
        self.expired_title = fields["expired-title"]
        self.expired_notice = fields["expired-notice"]
        self.start_sound = fields["start-sound"]
        self._program_suffix = fields["program-suffix"]

    def count_title(self, seconds):
        """The countdown window's title while `seconds` are left."""
        return f"{seconds}{self._program_suffix}"

    def count_headline(self, seconds):
        """The countdown window's headline while `seconds` are left."""
        return self.fields["count-headline"].replace("{}", str(seconds))

    def spoken(self, name):
        """A caption as a screen reader names its button: without the mark of the access letter."""
        return self.fields[name].replace("&", "", 1)


def helper_output(helper, *arguments, accepted=(0,)):
    """What a helper program prints, run under Wine; fails where it ends with a code not `accepted`."""
    result = subprocess.run(["wine", helper, *arguments], capture_output=True, timeout=DEADLINE)
    if result.returncode not in accepted:
        raise AssertionError(f"{os.path.basename(helper)} {' '.join(arguments)} ended with {result.returncode}")
    return result.stdout.decode("utf-8", "replace")


class Helpers:
    """The helper programs, run under Wine as other programs on the program's desktop: window-texts reads the
    program's windows, program-texts prints its texts. CMake gives each test their paths after the
    program's."""

    def __init__(self, window_texts, program_texts):
        self._window_texts, self._program_texts = window_texts, program_texts

    @functools.cached_property
    def texts(self):
        """Read once: they do not change while the tests run."""
        return Texts(helper_output(self._program_texts))

    def window_texts(self, title):
        """The texts of the child windows of the visible windows titled `title`; none where there is none."""
        return [line.strip() for line in helper_output(self._window_texts, title, accepted=(0, 1)).splitlines()]

    def list_entries(self, title):
        """The entries of the drop-down lists in the visible windows titled `title`, in their order."""
        return helper_output(self._window_texts, "--entries", title).splitlines()



AccessibleObject = collections.namedtuple("AccessibleObject", "depth role name action")


class Accessibility:
    """The program's windows as a screen reader reads them, through the system's accessibility functions:
    the helper accessible-tree, run under Wine as another program on the program's desktop."""

    ROLE_LINK = 30
    ROLE_STATIC_TEXT = 41

    def __init__(self, accessible_tree):
        self._helper = accessible_tree

    def tree(self, title, accepted=(0,)):
        """The objects of the visible windows titled `title`, depth first: client areas stand for their windows.
        With 1 among the exit codes `accepted`, none where there is no such window."""
        lines = helper_output(self._helper, title, accepted=accepted).splitlines()
        return [AccessibleObject(int(depth), int(role), name, action)
                for depth, role, name, action in (line.split("\t") for line in lines)]

    def focused(self, title):
        """The name of the object with the focus in the program, as its focus event names it."""
        return helper_output(self._helper, "--focused", title).rstrip("\n").split("\t")[1]

    def do_default_action(self, title, name):
        """Does the default action of the first object named `name`; returns once the program has taken it."""
        helper_output(self._helper, "--do-default", title, name)


class Timer:
    """The timer's windows as its user works them."""

    def __init__(self, screen, helpers):
        self.screen = screen
        self.helpers = helpers
        self.texts = helpers.texts
        self.main = screen.window(self.texts.main_title)
        screen.wait_focus(self.main)

    def title(self):
        return self.screen.title(self.main)

    def open_settings(self):
        # The link turns red under the pointer; it shows its blue with the pointer away.
        xdotool("mousemove", "0", "0")
        link = wait_until("the blue link", lambda: self.screen.find_colour(self.main, LINK_COLOUR))
        click(*link)
        settings = self.screen.window(self.texts.settings_title)
        self.screen.wait_focus(settings, self.main)
        return settings

    def confirm(self, seconds, last_sound=False):
        """Opens the settings for the first time, types the seconds, picks the last entry of the sound list
        if asked, and confirms with OK; waits for the title to show the seconds. Returns the frame of the
        settings as they opened, and the entries of the sound list where it picked the last."""
        settings = self.screen.frame(self.open_settings())
        entries = None
        # The seconds field has the focus with its text selected.
        type_text(str(seconds))
        if last_sound:
            entries = self.helpers.list_entries(self.texts.settings_title)
            # Past OK and Cancel to the sound list; Down, which stops at the last entry, rather than End,
            # which Wine's own lists do not take while closed. From no selection, as many presses as the list
            # holds entries reach the last, and from any other, too. Enter there is OK.
            press("Tab", "Tab", "Tab", *["Down"] * len(entries), "Return")
        else:
            press("Tab", "Return")
        title = self.texts.count_title(seconds)
        wait_until(f"the title {title}", lambda: self.title() == title)
        wait_until("the settings to close", lambda: not self.screen.windows(self.texts.settings_title))
        self.screen.wait_focus(self.main)
        return settings, entries

    def start(self):
        """Presses S; returns the monotonic time of the press."""
        pressed = time.monotonic()
        press("s")
        return pressed

    def watch_titles(self, last, deadline=DEADLINE):
        """The title changes until the title reads `last`: a list of (monotonic time first seen, title)."""
        seen = [(time.monotonic(), self.title())]

        def reached_last():
            title = self.title()
            if title != seen[-1][1]:
                seen.append((time.monotonic(), title))
            return title == last

        wait_until(f"the title {last}", reached_last, deadline, 0.005)
        return seen


def heard_at_zero(test, exe, helpers, wav_name):
    """Picks the last sound, which is `wav_name` where given, counts down one second and returns the pitch
    heard at zero; `test` checks the list and the moment."""
    screen = Screen()
    texts = helpers.texts
    with Program(exe), Recording() as recording:
        timer = Timer(screen, helpers)
        _, entries = timer.confirm(1, last_sound=True)
        fixed = [sound.entry for sound in texts.fixed_sounds]
        test.assertEqual(entries[:len(fixed)], fixed)
        test.assertEqual(len(entries), len(fixed) + (1 if wav_name else 0), entries)
        if wav_name:
            test.assertTrue(entries[-1].endswith(wav_name), entries[-1])
        pressed = timer.start()
        expired = timer.watch_titles(texts.expired_title)[-1][0]
        start, _, pitch = recording.sound_after(pressed)
        print(f"heard {pitch:.0f} Hz from {start - expired:+.3f} s after the expiry")
        test.assertAlmostEqual(start, expired, delta=1.0)
        return pitch
