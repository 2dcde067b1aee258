#pragma once

#include <QWidget>
#include <functional>

// Shared by the benchmark programs. They talk to bench/measure.py through lines on stdout,
// "<key> <value>", with times on the system's monotonic clock in nanoseconds, as the harness reads it.

long long monotonicNanoseconds();
// Resident memory of this process now, in KiB (VmRSS).
long residentKiB();
void report(const char *key, long long value);

// Calls `then` once, from the event loop, right after `window` has been painted and the paint handed to the
// platform.
void afterNextPaint(QWidget *window, std::function<void()> then);

// The modes every benchmark program has: "paint" reports the first window mapped (on X11) and the first
// paint, and quits; "idle" reports the paint and stays until it is killed. Returns false for any other mode.
bool runCommonMode(const QString &mode, QWidget *window);
