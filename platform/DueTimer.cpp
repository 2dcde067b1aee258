/*
 * Supplies one-shot timers whose due moments are counted on their own clock, from the installed
 * factory or on the event loop.
 */
#include "platform/DueTimer.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

namespace {
class EventLoopTimer : public DueTimer {
public:
    EventLoopTimer()
    {
        clock.start();
        timer.setSingleShot(true);
        // Coarse timers may fire up to 5 % early.
        timer.setTimerType(Qt::PreciseTimer);
        connect(&timer, &QTimer::timeout, this, &DueTimer::timeout);
    }
    qint64 now() const override { return clock.elapsed(); }
    // Turns the moment into a delay: due 500 at clock 480 waits 20 ms, due 450 gives 0.
    void fireAt(qint64 due) override { timer.start(int(std::max<qint64>(0, due - now()))); }
    void stop() override { timer.stop(); }

private:
    QElapsedTimer clock;
    QTimer timer;
};

DueTimerFactory &installedFactory()
{
    static DueTimerFactory factory;
    return factory;
}
} // namespace

std::unique_ptr<DueTimer> makeDueTimer()
{
    // An empty function tests false and leads to the event-loop timer.
    if (installedFactory())
        return installedFactory()();
    return std::make_unique<EventLoopTimer>();
}

void installDueTimerFactory(DueTimerFactory factory) { installedFactory() = std::move(factory); }
