#pragma once

#include <QObject>
#include <functional>
#include <memory>

// A timer that fires once when a given moment of its own monotonic clock has come, so that a series of
// moments counted from one start keeps its pace however punctually each timeout arrives. Behind an
// interface so that tests can drive time themselves instead of waiting for it.
class DueTimer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Milliseconds on the timer's clock.
    virtual qint64 now() const = 0;
    // Fires once at `due` on that clock, at once when it has passed; any earlier start is forgotten.
    virtual void fireAt(qint64 due) = 0;
    virtual void stop() = 0;

signals:
    void timeout();
};

// A timer from the installed factory, or one that runs on the event loop when none is installed.
std::unique_ptr<DueTimer> makeDueTimer();

using DueTimerFactory = std::function<std::unique_ptr<DueTimer>()>;
// Timers made from now on come from `factory`; an empty one brings back the event-loop timers.
void installDueTimerFactory(DueTimerFactory factory);
