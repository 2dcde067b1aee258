#!/usr/bin/env python3
"""Runs the benchmark programs and prints one table: median and range over repeated runs, per platform.

Baselines: the tick floor (bench-tick-floor, an undecorated Qt window of the countdown window's outer size
whose title and one label change once a second) and an empty Qt window (bench-empty-window); all three take
turns in each run, each in every place of the turn alike.
Start-up: from just before the process is launched to its first window mapped (X11 only, as the program hears
of it) and to the first paint of the countdown window (the program prints the moments on the shared monotonic
clock), and until the process has ended when it quits right after that paint. Hostile pictures: from the
launch to the first paint of the error box, with a cls.bmp that is a 4 GB sparse run-length picture or a FIFO
no one writes into. Memory: resident (VmRSS) and peak resident (VmHWM) memory one second after the first paint.
Idle cost: CPU time (the sum of /proc/<pid>/task/*/schedstat, which counts nanoseconds, where utime+stime of
/proc/<pid>/stat counts 10 ms ticks) and wake-ups (voluntary context switches of all threads, and of the
main thread alone) over a short window, scaled to one minute, stopped and while counting (the floor counts from
its first paint on, as if S had been pressed). Stress: settings dialog openings and ticks
straight through the handler, with resident memory after a first tenth of each and after the rest.
Ticks (--ticks, slow): a real 60-second countdown with the moment of every tick.
Alarm: from the expiring tick to the first audible sample of its alarm, as played into the null sink of a
private PulseAudio server and heard on its monitor by the benchmark program.
"""
import argparse
import math
import os
import shutil
import signal
import statistics
import struct
import subprocess
import tempfile
import time
import wave

PROGRAM = "bench-timer"
ALARM_PROGRAM = "bench-alarm"
BASELINE = "bench-empty-window"
FLOOR = "bench-tick-floor"
STARTUP_PROGRAMS = (PROGRAM, BASELINE, FLOOR)


class Program:
    """A running benchmark program whose stdout lines are "<key> <value>"."""

    def __init__(self, folder, name, arguments, environment):
        self.launched = time.monotonic_ns()
        self.process = subprocess.Popen([os.path.join(folder, name), *arguments], cwd=folder, env=environment,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def read_until(self, key=None):
        """The values reported up to the line with `key`, or up to the end of the output."""
        values = {}
        for line in self.process.stdout:
            name, value = line.split()
            values.setdefault(name, []).append(int(value))
            if name == key:
                return values
        if key:
            raise RuntimeError(f"the program ended before reporting {key}")
        return values

    def finish(self):
        values = self.read_until()
        self.process.wait()
        return values, time.monotonic_ns()

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        self.process.wait()


def status_kib(pid, field):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise RuntimeError(f"no {field} for {pid}")


def counters(pid):
    """CPU nanoseconds and voluntary context switches of all threads, and the main thread's switches."""
    cpu = switches = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/schedstat") as schedstat:
            cpu += int(schedstat.read().split()[0])
        switches += status_kib(f"{pid}/task/{task}", "voluntary_ctxt_switches")
    return cpu, switches, status_kib(f"{pid}/task/{pid}", "voluntary_ctxt_switches")


def startup(folder, name, environment):
    """Milliseconds from the launch to the first map (NaN where the platform maps nothing), to the first paint
    and to the end of the process."""
    program = Program(folder, name, ["paint"], environment)
    values = program.read_until("painted")
    _, ended = program.finish()
    since = lambda moment: (moment - program.launched) / 1e6  # noqa: E731
    mapped = since(values["mapped"][0]) if "mapped" in values else math.nan
    return mapped, since(values["painted"][0]), since(ended)


def error_box(folder, environment):
    """Milliseconds from the launch to the first paint of the error box."""
    program = Program(folder, PROGRAM, ["errorbox"], environment)
    values, _ = program.finish()
    if "error_box" not in values:
        raise RuntimeError("the program showed no error box")
    return (values["error_box"][0] - program.launched) / 1e6


def in_turns(runs, names, measure):
    """Runs `measure(name)` `runs` times for each name, the names taking every place in the turn alike;
    returns each name's list of results."""
    results = {name: [] for name in names}
    for run in range(runs):
        turn = run % len(names)
        for name in names[turn:] + names[:turn]:
            results[name].append(measure(name))
    return results


def idle(folder, name, mode, environment, seconds):
    program = Program(folder, name, [mode], environment)
    program.read_until("painted")
    time.sleep(1)
    pid = program.process.pid
    memory = status_kib(pid, "VmRSS"), status_kib(pid, "VmHWM")
    before = counters(pid)
    time.sleep(seconds)
    after = counters(pid)
    program.stop()
    per_minute = 60 / seconds
    cpu_ms, all_wakeups, main_wakeups = ((a - b) * per_minute for a, b in zip(after, before))
    return memory[0] / 1024, memory[1] / 1024, cpu_ms / 1e6, all_wakeups, main_wakeups


def stress(folder, environment, openings, ticks):
    program = Program(folder, PROGRAM, ["stress", str(openings), str(ticks)], environment)
    values, _ = program.finish()
    one = {key: value[-1] for key, value in values.items()}
    return (one["opening_ns"] / 1e6,
            one["rss_after_openings_kib"] - one["rss_after_first_openings_kib"],
            one["tick_ns"] / 1e3,
            one["rss_after_ticks_kib"] - one["rss_after_first_ticks_kib"])


def tick_accuracy(folder, environment, seconds):
    program = Program(folder, PROGRAM, ["ticks", str(seconds)], environment)
    values, _ = program.finish()
    start = values["start"][0]
    lateness = [(tick - start) / 1e6 - 1000 * (i + 1) for i, tick in enumerate(values["tick"])]
    if len(lateness) != seconds:
        raise RuntimeError(f"{len(lateness)} ticks instead of {seconds}")
    tenth = max(1, seconds // 10)
    drift = statistics.mean(lateness[-tenth:]) - statistics.mean(lateness[:tenth])
    return lateness[-1], max(lateness), min(lateness), drift


def folder_with_wav_files(folder, count):
    """A copy of the program with its picture and `count` empty WAV files beside it."""
    copy = tempfile.mkdtemp(prefix="orvandel-bench-wav-")
    for name in (PROGRAM, "cls.bmp"):
        shutil.copy2(os.path.join(folder, name), copy)
    for i in range(count):
        open(os.path.join(copy, f"sound {i:05d}.wav"), "wb").close()
    return copy


def write_endless_run_length_picture(path):
    """An 8-bit run-length picture of one column whose header claims 2^31 - 1 rows (its sizes those of a
    one-pixel picture), followed by 4 GB of zeros, each pair an end of row: valid to its end, and a sparse
    file of a few KB on disk."""
    rows = 0x7FFFFFFF
    offset = 14 + 40 + 256 * 4
    with open(path, "wb") as picture:
        picture.write(struct.pack("<2sIII", b"BM", offset + 2, 0, offset))
        picture.write(struct.pack("<IiiHHIIiiII", 40, 1, rows, 1, 8, 1, 2, 3780, 3780, 256, 0))
        picture.write(bytes(256 * 4))
        picture.truncate(offset + 2 * rows)


def folder_with_hostile_picture(folder, make_picture):
    """A copy of the program with a cls.bmp made by `make_picture(path)`."""
    copy = tempfile.mkdtemp(prefix="orvandel-bench-picture-")
    shutil.copy2(os.path.join(folder, PROGRAM), copy)
    make_picture(os.path.join(copy, "cls.bmp"))
    return copy


class PrivateSoundServer:
    """A PulseAudio server with one null sink, of this run alone."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="orvandel-bench-pulse-")
        socket = os.path.join(self.folder, "native")
        # No session bus of its own, which would outlive it.
        environment = {**os.environ, "HOME": self.folder, "XDG_RUNTIME_DIR": self.folder,
                       "XDG_CONFIG_HOME": self.folder, "DBUS_SESSION_BUS_ADDRESS": "disabled:"}
        self.process = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--log-level=error",
             "--load=module-null-sink sink_name=nullsink norewinds=1",
             f"--load=module-native-protocol-unix auth-anonymous=1 socket={socket}"], env=environment)
        for _ in range(100):
            if os.path.exists(socket):
                break
            time.sleep(0.05)
        else:
            self.stop()
            raise RuntimeError("the private sound server did not start")
        self.address = f"unix:{socket}"

    def stop(self):
        self.process.terminate()
        self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def write_tone(path, hertz=1000, seconds=0.5, rate=48000):
    """A tone that is loud from its first sample on, so that its start is heard at once."""
    with wave.open(path, "wb") as tone:
        tone.setnchannels(1)
        tone.setsampwidth(2)
        tone.setframerate(rate)
        samples = (int(16000 * math.cos(2 * math.pi * hertz * i / rate)) for i in range(int(rate * seconds)))
        tone.writeframes(b"".join(sample.to_bytes(2, "little", signed=True) for sample in samples))


def alarm_latency(folder, environment):
    program = Program(folder, ALARM_PROGRAM, ["bench-tone.wav"], environment)
    values, _ = program.finish()
    if program.process.returncode == 4:
        return [math.nan]
    if program.process.returncode != 0:
        raise RuntimeError("the benchmark program could not listen to the sound server")
    return [(values["heard"][0] - values["expired"][0]) / 1e6]


def repeated(runs, measure):
    """Runs `measure` `runs` times; returns the list of results of each of its figures."""
    return [list(figure) for figure in zip(*(measure() for _ in range(runs)))]


def summary(values, digits=1):
    values = [value for value in values if not math.isnan(value)]
    if not values:
        return "n/a"
    median = statistics.median(values)
    return f"{median:.{digits}f} [{min(values):.{digits}f}–{max(values):.{digits}f}]"


def ratio(values, baseline):
    values, baseline = ([value for value in figures if not math.isnan(value)] for figures in (values, baseline))
    divisor = statistics.median(baseline) if baseline else 0
    return f"{statistics.median(values) / divisor:.2f}×" if values and divisor else ""


class Table:
    def __init__(self, baseline="baseline: tick floor, unless the row says empty window"):
        self.baseline = baseline
        self.rows = []

    def add(self, platform, measure, timer, baseline=None, goal="", digits=1):
        self.rows.append([measure, platform, summary(timer, digits),
                          summary(baseline, digits) if baseline is not None else "",
                          ratio(timer, baseline) if baseline is not None else "", goal])

    def print(self):
        header = ["measure", "platform", "timer: median [range]", self.baseline, "ratio", "goal"]
        print("| " + " | ".join(header) + " |")
        print("|" + "---|" * len(header))
        for row in self.rows:
            print("| " + " | ".join(row) + " |")


def startup_rows(table, platform, environment, arguments):
    folder = arguments.folder
    wav_folder = folder_with_wav_files(folder, arguments.wav_files)
    try:
        runs = in_turns(arguments.runs, STARTUP_PROGRAMS + ("wav",),
                        lambda name: startup(wav_folder if name == "wav" else folder,
                                             PROGRAM if name == "wav" else name, environment))
    finally:
        shutil.rmtree(wav_folder)
    (mapped, paint, whole), (_, empty_paint, empty_whole), (floor_mapped, floor_paint, floor_whole) = (
        list(zip(*runs[name])) for name in STARTUP_PROGRAMS)
    wav_paint = [figures[1] for figures in runs["wav"]]
    if not all(math.isnan(value) for value in mapped):
        table.add(platform, "start-up to first map (ms)", mapped, floor_mapped, "≤ 1.2 × floor")
    table.add(platform, "start-up to first paint (ms)", paint, floor_paint, "≤ 1.2 × floor")
    table.add(platform, "whole process, quits after first paint (ms)", whole, floor_whole)
    table.add(platform, "start-up to first paint, against the empty window (ms)", paint, empty_paint)
    table.add(platform, "whole process, against the empty window (ms)", whole, empty_whole)
    table.add(platform, f"start-up to first paint with {arguments.wav_files} WAV files (ms)", wav_paint, floor_paint)
    table.add(platform, f"start-up with {arguments.wav_files} WAV files ÷ start-up without them",
              [with_files / without for with_files, without in zip(wav_paint, paint)], goal="≤ 1.5", digits=2)


def hostile_picture_rows(table, platform, environment, arguments):
    pictures = {"a 4 GB sparse run-length cls.bmp": write_endless_run_length_picture, "a FIFO as cls.bmp": os.mkfifo}
    for name, make_picture in pictures.items():
        folder = folder_with_hostile_picture(arguments.folder, make_picture)
        try:
            times = [error_box(folder, environment) for _ in range(arguments.hostile_runs)]
        finally:
            shutil.rmtree(folder)
        table.add(platform, f"start-up to the error box, {name} (ms)", times, goal="≤ 500")


def idle_rows(table, platform, environment, arguments):
    kinds = {"timer stopped": (PROGRAM, "idle"), "timer counting": (PROGRAM, "counting"),
             "empty": (BASELINE, "idle"), "floor stopped": (FLOOR, "idle"), "floor counting": (FLOOR, "counting")}
    runs = in_turns(arguments.idle_runs, tuple(kinds),
                    lambda kind: idle(arguments.folder, *kinds[kind], environment, arguments.idle_seconds))
    stopped, counting, empty, floor_stopped, floor_counting = (list(zip(*runs[kind])) for kind in kinds)
    table.add(platform, "steady resident memory (MiB)", stopped[0], floor_stopped[0], "≤ 1.2 × floor")
    table.add(platform, "steady resident memory, against the empty window (MiB)", stopped[0], empty[0])
    table.add(platform, "peak resident memory (MiB)", stopped[1], floor_stopped[1], "≤ 1.2 × floor")
    table.add(platform, "CPU while stopped (ms/min)", stopped[2], floor_stopped[2])
    table.add(platform, "wake-ups while stopped, all threads (/min)", stopped[3], floor_stopped[3], "none of its own", 0)
    table.add(platform, "wake-ups while stopped, main thread (/min)", stopped[4], floor_stopped[4], "none of its own", 0)
    table.add(platform, "CPU while counting (ms/min)", counting[2], floor_counting[2], "≤ 1.2 × floor", 2)
    table.add(platform, "wake-ups while counting, all threads (/min)", counting[3], floor_counting[3],
              "≤ 1.2 × floor", 0)
    table.add(platform, "wake-ups while counting, main thread (/min)", counting[4], floor_counting[4],
              "≤ 1.2 × floor", 0)


def stress_rows(table, platform, environment, arguments):
    opening, opening_growth, tick, tick_growth = repeated(
        arguments.stress_runs, lambda: stress(arguments.folder, environment, arguments.openings, arguments.ticks))
    table.add(platform, f"settings dialog opening and closing (ms each, {arguments.openings})", opening, digits=2)
    table.add(platform, "resident memory growth over the last 90 % of openings (KiB)", opening_growth,
              goal="none beyond noise", digits=0)
    table.add(platform, f"one tick straight through the handler (µs, {arguments.ticks})", tick, digits=2)
    table.add(platform, "resident memory growth over the last 90 % of ticks (KiB)", tick_growth,
              goal="none beyond noise", digits=0)


def tick_rows(table, platform, environment, arguments):
    seconds = arguments.ticks_seconds
    last, latest, earliest, drift = repeated(arguments.tick_runs,
                                             lambda: tick_accuracy(arguments.folder, environment, seconds))
    table.add(platform, f"tick {seconds} after the start, minus {seconds} 000 ms", last, goal="within 5 ms",
              digits=2)
    table.add(platform, "latest tick, behind its second (ms)", latest, goal="≤ 5", digits=2)
    table.add(platform, "earliest tick, behind its second (ms)", earliest, digits=2)
    table.add(platform, "drift, last tenth of ticks minus first tenth (ms)", drift, goal="none", digits=2)


def alarm_rows(table, platform, environment, arguments):
    server = PrivateSoundServer()
    tone = os.path.join(arguments.folder, "bench-tone.wav")
    write_tone(tone)
    try:
        latency, = repeated(arguments.alarm_runs,
                            lambda: alarm_latency(arguments.folder, {**environment, "PULSE_SERVER": server.address}))
    finally:
        os.remove(tone)
        server.stop()
    heard = [value for value in latency if not math.isnan(value)]
    table.add(platform, "expiring tick to the first audible sample of the alarm (ms)", heard, goal="< 50")
    table.add(platform, "alarms not heard within 5 s", [len(latency) - len(heard)], goal="none", digits=0)


def measure_platform(table, platform, environment, arguments):
    startup_rows(table, platform, environment, arguments)
    if arguments.hostile_runs:
        hostile_picture_rows(table, platform, environment, arguments)
    idle_rows(table, platform, environment, arguments)
    stress_rows(table, platform, environment, arguments)
    if arguments.alarm_runs:
        alarm_rows(table, platform, environment, arguments)
    if arguments.ticks_seconds:
        tick_rows(table, platform, environment, arguments)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--folder", required=True, help="where the benchmark programs and cls.bmp are")
    parser.add_argument("--display", help="X display for the xcb rows (left out without one)")
    parser.add_argument("--runs", type=int, default=15, help="start-up runs per program and platform")
    parser.add_argument("--hostile-runs", type=int, default=5, help="starts per hostile picture (0: none)")
    parser.add_argument("--idle-runs", type=int, default=3)
    parser.add_argument("--idle-seconds", type=float, default=10, help="idle window, scaled to a minute")
    parser.add_argument("--stress-runs", type=int, default=3)
    parser.add_argument("--openings", type=int, default=1000)
    parser.add_argument("--ticks", type=int, default=100000)
    parser.add_argument("--wav-files", type=int, default=10000)
    parser.add_argument("--ticks-seconds", type=int, default=0, help="run the real countdown of this many seconds")
    parser.add_argument("--tick-runs", type=int, default=1)
    parser.add_argument("--alarm-runs", type=int, default=10, help="alarms whose latency is heard (0: none)")
    arguments = parser.parse_args()

    table = Table()
    base = {key: value for key, value in os.environ.items() if key not in ("DISPLAY", "WAYLAND_DISPLAY")}
    # No session bus for any of them, as the timer arranges for itself: the empty window would otherwise have
    # libdbus launch a bus daemon, which outlives it and slows every later run.
    base.setdefault("DBUS_SESSION_BUS_ADDRESS", "disabled:")
    if arguments.display:
        measure_platform(table, "xcb (Xvfb)", {**base, "QT_QPA_PLATFORM": "xcb", "DISPLAY": arguments.display},
                         arguments)
    measure_platform(table, "offscreen", {**base, "QT_QPA_PLATFORM": "offscreen"}, arguments)
    table.print()


if __name__ == "__main__":
    main()
