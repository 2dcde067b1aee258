#!/usr/bin/env python3
"""Measures the Windows program under Wine against its floor (bench-floor-window.exe, the least Win32 program
that does a tick's work) and prints one table: median and range over interleaved runs, the timer and the
floor taking turns, so that a busy spell of the machine falls on both alike.

Runs inside scripts/wine-session.sh, on its display and in its Wine prefix. What counts is the Wine process
that owns the window (its _NET_WM_PID), all of its threads:
- start-up: from just before `wine program.exe` is launched until its window is mapped, as seen from X,
  and the server requests (below) made by then;
- memory: resident memory (VmRSS) one second after that;
- CPU: the sum of /proc/<pid>/task/*/schedstat over a window of --idle-seconds, scaled to one minute;
- wake-ups: voluntary context switches of all its threads over that window, scaled to one minute;
- server requests: the system write calls of all its threads (syscw of /proc/<pid>/task/*/io) over that
  window, scaled to one minute. Under Wine each request to the wineserver is one write to its request pipe
  (the reply is read back) and each flush of requests to the X server one write to its socket; the program
  writes nothing else while it counts. The wineserver's own counts are no use: it serves every process of
  the prefix, and Wine's services keep it busy.
With --before, an earlier build of the timer (orvandel-timer-before.exe in the folder) takes its turn between
the timer and the floor, and a second table gives its figures, for a change's before and after.
The timer counts from 99999 seconds, set through its settings dialog, the floor from S alone.
The pointer rests away from the window (on the bare screen), on the headline (the floor's one text is where
the timer shows its headline), or on the link, the timer's one text that reacts to the pointer.
"""
import argparse
import os
import sys
import time

import measure

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "windows", "tests", "outside"))
import outside  # noqa: E402

TIMER = "orvandel-timer.exe"
BEFORE = "orvandel-timer-before.exe"
FLOOR = "bench-floor-window.exe"
FLOOR_TITLE = "floor"
# Points in the client area of either window.
HEADLINE = (100, 22)
LINK = (260, 156)
CLIENT_WIDTH, CLIENT_HEIGHT = 415, 206


def writes(pid):
    """The system write calls of all threads of the process."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/io") as io:
            total += next(int(line.split()[1]) for line in io if line.startswith("syscw:"))
    return total


class Costs:
    """CPU, wake-ups and server requests while a process is left alone."""

    def __init__(self, pid, seconds):
        self.pid, self.seconds = pid, seconds

    def over_window(self):
        before = measure.counters(self.pid)[:2], writes(self.pid)
        time.sleep(self.seconds)
        after = measure.counters(self.pid)[:2], writes(self.pid)
        scale = 60 / self.seconds
        cpu_ns, wakeups = ((a - b) * scale for a, b in zip(after[0], before[0]))
        return cpu_ns / 1e6, wakeups, (after[1] - before[1]) * scale


class Window:
    """One of the two programs, started under Wine, its window found on the display."""

    def __init__(self, screen, folder, exe, title):
        self.screen = screen
        launched = time.monotonic()
        self.program = outside.Program(os.path.join(folder, exe))
        self.window = outside.wait_until(f"the window {title}", lambda: self._mapped(title), interval=0.002)
        self.startup_ms = (time.monotonic() - launched) * 1000
        self.pid = screen.process_id(self.window)
        self.startup_requests = writes(self.pid)

    def _mapped(self, title):
        found = self.screen.windows(title)
        return found[0] if len(found) == 1 else None

    def point(self, client_point):
        """A point of the client area on the screen: the frame's borders are alike on all sides but the top,
        which holds the title bar too."""
        left, top, width, height = self.screen.frame(self.window)
        border = (width - CLIENT_WIDTH) // 2
        return left + border + client_point[0], top + height - border - CLIENT_HEIGHT + client_point[1]

    def rest_pointer(self, client_point=None):
        x, y = self.point(client_point) if client_point else (0, 0)
        outside.xdotool("mousemove", str(x), str(y))
        # The moves and whatever they set off settle before the window opens.
        time.sleep(1)

    def close(self):
        self.program.__exit__()


def start_counting(window, is_timer, helpers):
    if is_timer:
        timer = outside.Timer(window.screen, helpers)
        timer.confirm(99999)
        timer.start()
        title = timer.texts.count_title(99998)
        outside.wait_until("the first tick", lambda: timer.title() == title)
    else:
        window.screen.wait_focus(window.window)
        outside.press("s")
        outside.wait_until("the first tick", lambda: window.screen.title(window.window) != FLOOR_TITLE)


def one_run(screen, folder, exe, seconds, helpers):
    is_timer = exe != FLOOR
    window = Window(screen, folder, exe, helpers.texts.main_title if is_timer else FLOOR_TITLE)
    try:
        time.sleep(1)
        figures = {"startup": window.startup_ms, "startup requests": window.startup_requests,
                   "rss": measure.status_kib(window.pid, "VmRSS") / 1024}
        costs = Costs(window.pid, seconds)
        places = [("away", None), ("headline", HEADLINE)] + ([("link", LINK)] if is_timer else [])
        for state in ("stopped", "counting"):
            if state == "counting":
                start_counting(window, is_timer, helpers)
            for place, point in places:
                window.rest_pointer(point)
                figures[state, place] = costs.over_window()
        return figures
    finally:
        window.close()


def startup_only(screen, folder, exe, title):
    window = Window(screen, folder, exe, title)
    window.close()
    return window.startup_ms, window.startup_requests


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--folder", required=True, help=f"where {TIMER}, {FLOOR} and cls.bmp are")
    parser.add_argument("--helpers", required=True,
                        help="where the tests' helper programs window-texts.exe and program-texts.exe are")
    parser.add_argument("--runs", type=int, default=3, help="interleaved runs of both programs")
    parser.add_argument("--startup-runs", type=int, default=10, help="further start-ups of each, interleaved")
    parser.add_argument("--idle-seconds", type=float, default=10, help="each window, scaled to a minute")
    parser.add_argument("--before", action="store_true", help=f"also measure {BEFORE} from the folder")
    arguments = parser.parse_args()

    screen = outside.Screen()
    helpers = outside.Helpers(os.path.join(arguments.helpers, "window-texts.exe"),
                              os.path.join(arguments.helpers, "program-texts.exe"))
    main_title = helpers.texts.main_title
    programs = [TIMER] + ([BEFORE] if arguments.before else []) + [FLOOR]
    runs = {exe: [] for exe in programs}
    for _ in range(arguments.runs):
        for exe in programs:
            runs[exe].append(one_run(screen, arguments.folder, exe, arguments.idle_seconds, helpers))
    starts = {exe: [(run["startup"], run["startup requests"]) for run in runs[exe]] for exe in programs}
    for _ in range(arguments.startup_runs):
        for exe in programs:
            starts[exe].append(startup_only(screen, arguments.folder, exe, FLOOR_TITLE if exe == FLOOR else main_title))
    for exe in programs[:-1]:
        if exe == BEFORE:
            print(f"\n{BEFORE}, the earlier build, in the same turns:\n")
        print_table(runs[exe], runs[FLOOR], starts[exe], starts[FLOOR])


def print_table(timer, floor, startup_timer, startup_floor):
    """startup_timer and startup_floor: (milliseconds, server requests) of each start."""
    table = measure.Table(baseline="floor")
    platform = "Wine"
    within = "≤ 1.2 × floor"

    def column(runs, key, index=None):
        return [run[key] if index is None else run[key][index] for run in runs]

    table.add(platform, "start-up to the window mapped (ms)", [start[0] for start in startup_timer],
              [start[0] for start in startup_floor], within)
    table.add(platform, "server requests until the window is mapped", [start[1] for start in startup_timer],
              [start[1] for start in startup_floor], "", 0)
    table.add(platform, "resident memory, 1 s after (MiB)", column(timer, "rss"), column(floor, "rss"), within)
    for state in ("stopped", "counting"):
        goal = within if state == "counting" else "none"
        if state == "counting":
            table.add(platform, "CPU while counting (ms/min)", column(timer, (state, "away"), 0),
                      column(floor, (state, "away"), 0), within)
        for place, where in (("away", "away"), ("headline", "on the headline")):
            table.add(platform, f"wake-ups while {state}, pointer {where} (/min)", column(timer, (state, place), 1),
                      column(floor, (state, place), 1), goal, 0)
        table.add(platform, f"wake-ups while {state}, pointer on the link (/min)", column(timer, (state, "link"), 1),
                  goal="none" if state == "stopped" else "", digits=0)
        table.add(platform, f"server requests while {state}, pointer away (/min)",
                  column(timer, (state, "away"), 2), column(floor, (state, "away"), 2), goal, 0)
    table.print()


if __name__ == "__main__":
    main()
