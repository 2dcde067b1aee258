#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

// A timer whose interval is its running flag: 0 means no ticks; any other value ticks that many
// milliseconds apart through the message loop, the nested loops of modal windows and message boxes
// included. The k-th tick is due k intervals after the start on a monotonic clock. The system timer repeats
// at the interval by itself while its timeouts fall on the due moments, give or take a few milliseconds;
// when they stray further, it is set once for the time left to the next due moment, so that late timeouts
// do not add up. A tick that comes more than one interval late is not made up for; the ticks keep their
// phase.
class IntervalTimer {
public:
    IntervalTimer() = default;
    ~IntervalTimer();
    IntervalTimer(const IntervalTimer &) = delete;
    IntervalTimer &operator=(const IntervalTimer &) = delete;

    int interval() const { return currentInterval; }
    // Records the new interval first, then starts or stops; throws AppError when the system has no timer
    // left, the interval staying recorded.
    void setInterval(int milliseconds);

    // Called on each tick.
    std::function<void()> onTick;

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void timeout();
    bool arm(int64_t wait);
    HWND receiver();

    HWND window = nullptr;
    int currentInterval = 0;
    int64_t due = 0;
    // The system timer's own interval, as last set.
    int64_t armedWait = 0;
};
