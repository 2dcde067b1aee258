#pragma once

#include <cstdint>
#include <functional>
#include <memory>

// A timer that fires once when a given moment of its own monotonic clock has come, so that a series of
// moments counted from one start keeps its pace however punctually each timeout arrives. Behind an
// interface so that tests can drive time themselves instead of waiting for it.
class DueTimer {
public:
    virtual ~DueTimer() = default;

    // Milliseconds on the timer's clock.
    virtual int64_t now() const = 0;
    // Fires once at `due` on that clock, at once when it has passed; any earlier start is forgotten.
    virtual void fireAt(int64_t due) = 0;
    virtual void stop() = 0;

    // Called on the GUI thread, through the message loop.
    std::function<void()> onTimeout;
};

// A timer from the installed factory, or one that runs on the message loop when none is installed.
std::unique_ptr<DueTimer> makeDueTimer();

using DueTimerFactory = std::function<std::unique_ptr<DueTimer>()>;
// Timers made from now on come from `factory`; an empty one brings back the message-loop timers.
void installDueTimerFactory(DueTimerFactory factory);
