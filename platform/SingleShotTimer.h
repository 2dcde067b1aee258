#pragma once

#include <QObject>
#include <functional>
#include <memory>

// A timer that fires once, some milliseconds after it was started. Behind an interface so that tests
// can drive time themselves instead of waiting for it.
class SingleShotTimer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts over: any earlier start is forgotten.
    virtual void start(int milliseconds) = 0;
    virtual void stop() = 0;

signals:
    void timeout();
};

// A timer from the installed factory, or one that runs on the event loop when none is installed.
std::unique_ptr<SingleShotTimer> makeSingleShotTimer();

using SingleShotTimerFactory = std::function<std::unique_ptr<SingleShotTimer>()>;
// Timers made from now on come from `factory`; an empty one brings back the event-loop timers.
void installSingleShotTimerFactory(SingleShotTimerFactory factory);
